#include "app/UserSocketListener.h"

#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tolvane {

namespace {

// A socket file made by this user. Anything else at the path (a folder, a
// file, a link, another user's socket) is not the program's to remove.
bool isOwnSocket(const struct stat &info)
{
    return S_ISSOCK(info.st_mode) && info.st_uid == ::getuid();
}

// Runs while the process has no descriptor left. The sanitizer's check of a
// call through an object's dynamic type opens a pipe of its own to read the
// object, fails there and reports a sound object as corrupt; the call itself
// needs no descriptor.
__attribute__((no_sanitize("vptr"))) void setEnabled(QSocketNotifier *notifier, bool enabled)
{
    notifier->setEnabled(enabled);
}

} // namespace

UserSocketListener::UserSocketListener(QObject *parent)
    : QObject(parent)
{
}

UserSocketListener::~UserSocketListener()
{
    close();
}

bool UserSocketListener::isFreeFor(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT;
    return isOwnSocket(info);
}

bool UserSocketListener::listen(const QString &path)
{
    if (isListening())
        return false;
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || encoded.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::copy(encoded.begin(), encoded.end(), address.sun_path);

    struct stat info {};
    if (::lstat(encoded.constData(), &info) == 0) {
        if (!isOwnSocket(info) || ::unlink(encoded.constData()) != 0)
            return false;
    }

    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return false;
    // The socket file takes the mode of the socket, so it is never open to
    // others, not even for a moment.
    if (::fchmod(descriptor, S_IRUSR | S_IWUSR) != 0
        || ::bind(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(descriptor);
        return false;
    }
    if (::listen(descriptor, SOMAXCONN) != 0 || ::lstat(encoded.constData(), &info) != 0) {
        ::unlink(encoded.constData());
        ::close(descriptor);
        return false;
    }
    m_descriptor = descriptor;
    m_path = encoded;
    m_device = info.st_dev;
    m_inode = info.st_ino;
    m_notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UserSocketListener::acceptPending);
    return true;
}

void UserSocketListener::acceptPending()
{
    for (;;) {
        const int connection = ::accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            // Out of descriptors or memory: the connection stays queued, and
            // the notifier would fire again at once. Wait, then try again;
            // the connections that time out meanwhile give descriptors back.
            setEnabled(m_notifier, false);
            QTimer::singleShot(AcceptRetryMs, m_notifier,
                               [notifier = m_notifier] { setEnabled(notifier, true); });
            return;
        }
        auto *socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(connection)) {
            ::close(connection);
            delete socket;
            continue;
        }
        emit newConnection(socket);
    }
}

void UserSocketListener::close()
{
    if (!isListening())
        return;
    delete m_notifier;
    m_notifier = nullptr;
    // Another instance may have taken the name meanwhile; its socket stays.
    struct stat info {};
    if (::lstat(m_path.constData(), &info) == 0 && info.st_dev == m_device && info.st_ino == m_inode)
        ::unlink(m_path.constData());
    ::close(m_descriptor);
    m_descriptor = -1;
}

} // namespace tolvane
