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
    const std::string program = folder + TextLayoutProgram;
    if (!folder.empty())
        ::execv(program.c_str(), argv);
    const int reason = errno;
    std::fprintf(stderr, "tolvane-cli: cannot start %s: %s\n", folder.empty() ? TextLayoutProgram : program.c_str(),
                 folder.empty() ? "its folder is unknown" : std::strerror(reason));
    return Failed;
}

} // namespace tolvane::cli
