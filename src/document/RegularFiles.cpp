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

// Where a name that leads to nothing yet would be created: the end of its
// links, in its folder's real name.
QString placeOf(const QString &name)
{
    const QString end = finalLinkTarget(absoluteFileName(name));
    const qsizetype slash = end.lastIndexOf(u'/');
    const QString folder = canonicalFileName(slash > 0 ? end.left(slash) : QStringLiteral("/"));
    return folder.isEmpty() ? end : (folder == QLatin1String("/") ? QString() : folder) + end.sliced(slash);
}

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

bool namesLeadToOneFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat first {};
    struct stat second {};
    const bool firstThere = ::stat(encodedFileName(a).constData(), &first) == 0;
    const bool secondThere = ::stat(encodedFileName(b).constData(), &second) == 0;
    if (firstThere && secondThere)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return firstThere == secondThere && placeOf(a) == placeOf(b);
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
