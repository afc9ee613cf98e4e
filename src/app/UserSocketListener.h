#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <sys/types.h>

class QLocalSocket;
class QSocketNotifier;

namespace tolvane {

// A local socket that only this user can reach, listening for the whole run.
//
// QLocalServer closes for good, deleting its socket file, the first time a
// connection cannot be accepted (the process out of file descriptors), and
// removes whatever file is at its path before listening. This one waits and
// accepts again; it replaces at its path only a socket of this user, and at
// the end removes the socket only while it is still the one it made.
class UserSocketListener : public QObject {
    Q_OBJECT

public:
    // How long accepting pauses after the system refused a connection for
    // want of resources (milliseconds).
    static constexpr int AcceptRetryMs = 100;

    explicit UserSocketListener(QObject *parent = nullptr);
    ~UserSocketListener() override;

    // Listens at path, after removing a socket of this user found there
    // (the caller knows nobody answers on it). False when anything else is
    // in the way or the socket cannot be made.
    bool listen(const QString &path);
    bool isListening() const { return m_descriptor >= 0; }

    // True when nothing is at path, or only a socket of this user: the
    // place where listen() may make its socket.
    static bool isFreeFor(const QString &path);

signals:
    // A connection, a child of this listener until the receiver takes it.
    void newConnection(QLocalSocket *socket);

private:
    void acceptPending();
    void close();

    int m_descriptor = -1;
    QByteArray m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace tolvane
