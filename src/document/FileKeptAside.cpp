/*
 * Gives a file a second name beside it, by hard link or else by copy, so that its old content
 * outlives a replacement. The constructor makes that name, restore() moves it back over the file,
 * and the destructor unlinks it if still held. The constructor reads errno to choose between
 * another name, the copy and giving up.
 */
#include "document/FileKeptAside.h"

#include "document/FileNames.h"

#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane {

namespace {

constexpr int NameAttempts = 100;

QByteArray freeName(const QByteArray &path)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = path + ".kept.";
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

bool copyAll(int from, int to)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += w;
        }
    }
}

// A copy of the file under name, with the file's permission bits; for file
// systems that cannot give a file a second name.
bool copyTo(const QByteArray &path, const QByteArray &name)
{
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; fstat then turns away
    // what is not a regular file.
    const int from = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (from < 0)
        return false;
    struct stat info { };
    if (::fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(from);
        errno = EINVAL;
        return false;
    }
    // O_EXCL makes a taken name fail with EEXIST, which sends the constructor to another name;
    // only the owner has access until fchmod.
    const int to = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (to < 0) {
        ::close(from);
        return false;
    }
    const bool ok = copyAll(from, to) && ::fchmod(to, info.st_mode & 07777) == 0 && ::fsync(to) == 0;
    ::close(from);
    if (::close(to) != 0 || !ok) {
        ::unlink(name.constData());
        // Set after the cleanup calls, which may change errno, so that the constructor does not
        // take this for a taken name.
        errno = EIO;
        return false;
    }
    return true;
}

} // namespace

FileKeptAside::FileKeptAside(const QString &path)
    : m_path(encodedFileName(path))
{
    // A second name for the same file costs nothing and keeps it whole.
    bool linkable = true;
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QByteArray name = freeName(m_path);
        const bool made = linkable ? ::link(m_path.constData(), name.constData()) == 0
                                   : copyTo(m_path, name);
        if (made) {
            m_aside = name;
            return;
        }
        if (errno == EEXIST)
            continue;
        if (!linkable)
            return;
        // The first failure other than a taken name switches to copying and gives the attempt
        // back: from attempt 0 the counter goes to -1, and the loop returns it to 0.
        linkable = false;
        --attempt;
    }
}

FileKeptAside::~FileKeptAside()
{
    if (!m_aside.isEmpty())
        ::unlink(m_aside.constData());
}

bool FileKeptAside::restore()
{
    // After a failed rename m_aside stays set, so restore() can be tried again.
    if (m_aside.isEmpty() || ::rename(m_aside.constData(), m_path.constData()) != 0)
        return false;
    m_aside.clear();
    return true;
}

} // namespace tolvane
