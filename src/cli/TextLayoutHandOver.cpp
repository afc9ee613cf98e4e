#include "cli/TextLayoutHandOver.h"

#include "cli/CliExitStatus.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace tolvane::cli {

namespace {

// This program's folder, from the system's own record of what runs: neither
// the search path nor argv[0] nor the environment can point elsewhere.
std::string ownFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    const std::string program(path, std::size_t(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

} // namespace

int handOverToTextLayout(char *argv[])
{
    const std::string folder = ownFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "tolvane-cli: cannot start %s: its folder is unknown\n", TextLayoutProgram);
        return Failed;
    }
    // Beside this program in a build folder; in the installed tree's folder
    // of helper programs, which keeps it out of the user's commands.
    const std::string beside = folder + TextLayoutProgram;
    const std::string installed = folder + TextLayoutFolderFromPrograms + '/' + TextLayoutProgram;
    ::execv(beside.c_str(), argv);
    if (errno != ENOENT) {
        const int reason = errno;
        std::fprintf(stderr, "tolvane-cli: cannot start %s: %s\n", beside.c_str(), std::strerror(reason));
        return Failed;
    }
    ::execv(installed.c_str(), argv);
    const int reason = errno;
    if (reason == ENOENT)
        std::fprintf(stderr, "tolvane-cli: cannot start %s or %s: %s\n", beside.c_str(), installed.c_str(),
                     std::strerror(reason));
    else
        std::fprintf(stderr, "tolvane-cli: cannot start %s: %s\n", installed.c_str(), std::strerror(reason));
    return Failed;
}

} // namespace tolvane::cli
