#include "document/SafeFileWrite.h"

#include "document/FileNames.h"
#include "document/RegularFiles.h"

#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane {

namespace {

constexpr int NameAttempts = 100;

QByteArray randomSuffix()
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(".");
    for (int i = 0; i < 6; ++i)
        suffix += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return suffix;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

// Gives the new file a free name beside the target: by linking the unnamed
// file, or by creating an empty one. Returns the name, or empty.
template<typename MakeName> QByteArray freeNameBeside(const QByteArray &target, MakeName make)
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QByteArray name = target + randomSuffix();
        if (make(name))
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

} // namespace

SafeFileWrite::SafeFileWrite(const QString &name)
    : m_target(encodedFileName(finalLinkTarget(name)))
{
}

SafeFileWrite::~SafeFileWrite()
{
    discard();
}

void SafeFileWrite::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_written.isEmpty())
        ::unlink(m_written.constData());
    m_written.clear();
}

bool SafeFileWrite::openNamed(mode_t mode)
{
    int fd = -1;
    m_written = freeNameBeside(m_target, [&fd, mode](const QByteArray &name) {
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        return fd >= 0;
    });
    m_fd = fd;
    return fd >= 0;
}

bool SafeFileWrite::write(const QByteArray &bytes, std::optional<QFileDevice::Permissions> permissions)
{
    discard();
    if (m_target.isEmpty())
        return false;
    struct stat existing { };
    const bool exists = ::stat(m_target.constData(), &existing) == 0;
    // A pipe or a device replaced by a regular file would break whatever
    // used it.
    if (exists && (!S_ISREG(existing.st_mode) || ::access(m_target.constData(), W_OK) != 0))
        return false;

    // Closed to others until it has the permissions it is meant to have.
    const mode_t mode = exists ? 0600 : 0666;
    // An unnamed file can be given its name only through /proc.
    static const bool procLinks = ::access("/proc/self/fd", X_OK) == 0;
    if (procLinks)
        m_fd = ::open(folderOf(m_target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    else
        errno = EOPNOTSUPP;
    const bool named = m_fd < 0;
    if (named && (!(errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) || !openNamed(mode))) {
        discard();
        return false;
    }

    bool ok = true;
    if (permissions)
        ok = ::fchmod(m_fd, permissionMode(*permissions)) == 0;
    else if (exists)
        ok = ::fchmod(m_fd, existing.st_mode & 0777) == 0;
    ok = ok && writeAll(m_fd, bytes) && ::fsync(m_fd) == 0;
    if (ok && named) {
        // A full disk may show up only when the file is closed.
        ok = ::close(m_fd) == 0;
        m_fd = -1;
    }
    if (!ok)
        discard();
    return ok;
}

bool SafeFileWrite::commit()
{
    if (m_fd >= 0) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        m_written = freeNameBeside(m_target, [&self](const QByteArray &name) {
            return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
        });
        const bool closed = ::close(m_fd) == 0;
        m_fd = -1;
        if (m_written.isEmpty() || !closed) {
            discard();
            return false;
        }
    }
    if (m_written.isEmpty() || ::rename(m_written.constData(), m_target.constData()) != 0) {
        discard();
        return false;
    }
    m_written.clear();
    return true;
}

} // namespace tolvane
