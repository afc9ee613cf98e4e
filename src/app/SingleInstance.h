#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QLocalSocket;
class QLockFile;

namespace tolvane {

class UserSocketListener;

// Keeps one running editor per user. The first instance listens on a local
// socket in the user's runtime folder; a later one connects to it, hands over
// its file path and waits until the running instance has taken it, then ends
// without a window. It never waits for what the window then does with it.
//
// The folder is the user's own (0700) and the server allows only its owner;
// on top of that every peer's credentials are checked, so nothing another
// user sends ever reaches the window.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role { Primary, Secondary };

    // A handed-over name goes whole, never cut: its bytes may be as many as
    // the system passes in one argument (32 pages) made absolute with a
    // working folder (PATH_MAX).
    static constexpr qsizetype MaxHandOverBytes = 32 * 4096 + 4096;
    // At most this many connections are kept open; a new one beyond them
    // closes the oldest, so that idle peers can never use up the process's
    // file descriptors.
    static constexpr int MaxConnections = 16;
    // How long a second start waits for the connection and then for the
    // running instance's acknowledgement (milliseconds).
    static constexpr int DefaultTimeoutMs = 10000;
    // How long the running side waits for a peer's whole message: the
    // program's own second start sends it with the connection.
    static constexpr int PeerTimeoutMs = 3000;

    // Uses socketPath().
    explicit SingleInstance(QObject *parent = nullptr);
    // Uses the given socket (tests run several instances in one process).
    explicit SingleInstance(const QString &socketPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket of this user's running instance:
    // $XDG_RUNTIME_DIR/tolvane-<uid>.socket, or, without a usable runtime
    // folder, <temp>/tolvane-<uid>/tolvane-<uid>.socket with that folder made
    // (or tightened to) 0700. A place taken by anything but a socket of
    // this user (a folder, a file) is passed over and left as it is. Empty
    // when neither place can be used: then no instance can be shared.
    static QString socketPath();

    // "/install" and "/uninstall", exactly so: the program does its
    // maintenance work before any instance is looked for.
    static bool isMaintenanceSwitch(const QString &arg);

    // arguments: the command-line arguments after the program name.
    // Secondary: a running instance answered and was given the first
    // argument (or an empty message, which only brings it to the front);
    // the caller ends. Primary: no instance answered, this one now serves
    // the later ones (or runs alone when the socket cannot be set up).
    Role start(const QStringList &arguments);

    bool isListening() const;

    // The wire form of a hand-over and its strict reading: nullopt for any
    // frame that is not exactly one well-formed message.
    static QByteArray encodeMessage(const QString &text);
    static std::optional<QString> decodeMessage(const QByteArray &frame);
    // What a second start sends for its arguments: the whole first one. A
    // name holding bytes that are not UTF-8 is sent in a form that keeps
    // them, and the running instance hands the very same name to the
    // window.
    static QString handOverText(const QStringList &arguments);
    // True only when the peer of a connected local socket runs as this
    // process's user.
    static bool peerIsSameUser(qintptr socketDescriptor);

signals:
    // Both come from the event loop after the second start has been
    // answered and its connection closed.
    // Every hand-over, first: the window comes to the front (restored when
    // minimised).
    void activationRequested();
    // A hand-over that names a file. The receiver decides whether it opens
    // it or, busy with a dialog, ignores it.
    void fileHandedOver(const QString &path);

private:
    bool handOver(QLockFile &lock, const QString &text);
    bool listen();
    void accept(QLocalSocket *socket);
    void readMessage(QLocalSocket *socket);
    void deliver(QLocalSocket *socket, const QString &text);

    QString m_socketPath;
    UserSocketListener *m_listener = nullptr;
    QList<QLocalSocket *> m_connections;
};

} // namespace tolvane
