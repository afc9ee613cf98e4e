#include "cli/CliStart.h"

#include "cli/LargePageHeap.h"
#include "document/FileNames.h"

#include <fcntl.h>
#include <unistd.h>

namespace tolvane::cli {

namespace {

// A standard stream that was closed would be the next file the program
// opens, and text meant for it would land in that file. It is held by
// /dev/null instead: opened for reading, so that writes to standard output
// still fail and are reported; for writing on standard error.
void holdClosedStandardStreams()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1)
            continue;
        const int held = ::open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

} // namespace

void prepareProcess()
{
    reserveLargePageHeap();
    holdClosedStandardStreams();
}

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(decodedFileName(QByteArray(argv[i])));
    return arguments;
}

} // namespace tolvane::cli
