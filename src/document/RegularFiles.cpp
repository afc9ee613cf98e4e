#include "document/RegularFiles.h"

#include "document/FileNames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int MaxLinksFollowed = 40;

} // namespace

QString finalLinkTarget(const QString &path)
{
    QString current = path;
    for (int i = 0; i < MaxLinksFollowed; ++i) {
        const QString next = linkTarget(current);
        if (next.isEmpty())
            return current;
        current = next;
    }
    return current;
}

FileNameKind fileNameKind(const QString &path)
{
    struct stat info {};
    if (::stat(encodedFileName(path).constData(), &info) != 0)
        return errno == ENOENT ? FileNameKind::Missing : FileNameKind::Other;
    return S_ISREG(info.st_mode) ? FileNameKind::Regular : FileNameKind::Other;
}

int openRegularFileForReading(const QString &path)
{
    const int fd = ::open(encodedFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    // Reads of a regular file never block; the flag only kept the open
    // itself from waiting.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace tolvane
