#include "app/SingleInstance.h"

#include "app/UserSocketListener.h"
#include "document/FileNames.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QStringDecoder>
#include <QTimer>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace tolvane {

namespace {

// A hand-over frame: magic, protocol version, payload length, UTF-8 payload.
constexpr quint32 FrameMagic = 0x544c5648; // "TLVH"
constexpr quint16 ProtocolVersion = 1;
constexpr qint64 HeaderSize = 4 + 2 + 4;
// A name's byte not UTF-8 takes three (as %XX), any other byte one.
constexpr quint32 MaxPayloadBytes = 7 + 3 * SingleInstance::MaxHandOverBytes;
// The answer of the running instance once the window has dealt with a frame.
constexpr quint32 AcknowledgementMagic = 0x544c5641; // "TLVA"
constexpr qint64 AcknowledgementSize = 4;
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;

// Size of the whole frame announced by header, or nullopt when the header
// cannot start a hand-over.
std::optional<qint64> frameSize(const QByteArray &header)
{
    QDataStream in(header);
    in.setVersion(StreamVersion);
    quint32 magic = 0;
    quint16 version = 0;
    quint32 length = 0;
    in >> magic >> version >> length;
    if (in.status() != QDataStream::Ok || magic != FrameMagic || version != ProtocolVersion
        || length > MaxPayloadBytes)
        return std::nullopt;
    return HeaderSize + length;
}

// A name holding bytes that are not UTF-8 (see FileNames.h) goes over the
// wire, which carries UTF-8 only, as a file URL: those bytes and "%" as
// %XX, everything else as it is. Handed-over names are absolute, so the
// prefix never starts a name of its own.
const QString HeldBytesPrefix = QStringLiteral("file://");

QString heldBytesHandOver(const QString &name)
{
    QString text = HeldBytesPrefix;
    for (qsizetype i = 0; i < name.size();) {
        const qsizetype length
            = name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate() ? 2 : 1;
        QString piece = name.sliced(i, length);
        const QByteArray bytes = encodedFileName(piece);
        // One byte above ASCII is always a held one: real letters take more.
        if (piece == QLatin1String("%") || (bytes.size() == 1 && uchar(bytes[0]) >= 0x80))
            piece = QString::fromLatin1(bytes.toPercentEncoding());
        text += piece;
        i += length;
    }
    return text;
}

QString handedOverFileName(const QString &text)
{
    if (!text.startsWith(HeldBytesPrefix))
        return text;
    return decodedFileName(QByteArray::fromPercentEncoding(text.sliced(HeldBytesPrefix.size()).toUtf8()));
}

QString userName()
{
    return QStringLiteral("tolvane-%1").arg(::getuid());
}

// A runtime folder is only used when it is an absolute path to a folder, as
// the base-directory rules ask, and one that is this user's own and closed
// to everyone else: in a shared folder another user could listen under our
// name. Anything else is ignored like an unset value.
QString runtimeFolder()
{
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return {};
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::getuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return {};
    return folder;
}

// <temp>/tolvane-<uid>, made 0700. The temp folder is shared by everyone, so
// a folder of that name that someone else made (or a link) is refused.
QString privateTempFolder()
{
    const QString folder = QDir::tempPath() + QLatin1Char('/') + userName();
    const QByteArray encoded = QFile::encodeName(folder);
    if (::mkdir(encoded.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return {};
    struct stat info {};
    if (::lstat(encoded.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::getuid())
        return {};
    if ((info.st_mode & 07777) != S_IRWXU && ::chmod(encoded.constData(), S_IRWXU) != 0)
        return {};
    return folder;
}

void dropConnection(QLocalSocket *socket)
{
    socket->abort();
    socket->deleteLater();
}

} // namespace

SingleInstance::SingleInstance(QObject *parent)
    : SingleInstance(socketPath(), parent)
{
}

SingleInstance::SingleInstance(const QString &socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(socketPath)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath()
{
    const QString name = QLatin1Char('/') + userName() + QStringLiteral(".socket");
    QString folder = runtimeFolder();
    if (!folder.isEmpty() && UserSocketListener::isFreeFor(folder + name))
        return folder + name;
    folder = privateTempFolder();
    if (!folder.isEmpty() && UserSocketListener::isFreeFor(folder + name))
        return folder + name;
    return {};
}

bool SingleInstance::isMaintenanceSwitch(const QString &arg)
{
    return arg == u"/install" || arg == u"/uninstall";
}

SingleInstance::Role SingleInstance::start(const QStringList &arguments)
{
    if (m_listener || m_socketPath.isEmpty())
        return Role::Primary;

    // Two instances started together (several files opened at once) must
    // not both find nobody and both listen: the later listen would silently
    // take the name over. The lock makes look-up and listen one step; when
    // it cannot be had in time, going on unlocked is still better than not
    // starting.
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    lock.tryLock(DefaultTimeoutMs);

    if (handOver(lock, handOverText(arguments)))
        return Role::Secondary;
    listen();
    return Role::Primary;
}

bool SingleInstance::isListening() const
{
    return m_listener && m_listener->isListening();
}

QString SingleInstance::handOverText(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return {};
    const QString &name = arguments.first();
    // No command line holds a longer name; one that could not go whole
    // would name another file, so it only brings the window to the front.
    if (encodedFileName(name).size() > MaxHandOverBytes)
        return {};
    return holdsUndecodableBytes(name) ? heldBytesHandOver(name) : name;
}

QByteArray SingleInstance::encodeMessage(const QString &text)
{
    const QByteArray payload = text.toUtf8();
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << FrameMagic << ProtocolVersion << quint32(payload.size());
    out.writeRawData(payload.constData(), int(payload.size()));
    return frame;
}

std::optional<QString> SingleInstance::decodeMessage(const QByteArray &frame)
{
    const std::optional<qint64> size = frameSize(frame.left(HeaderSize));
    if (!size || frame.size() != *size)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder(QByteArrayView(frame).sliced(HeaderSize));
    if (decoder.hasError() || text.contains(QChar(u'\0')))
        return std::nullopt;
    return text;
}

bool SingleInstance::peerIsSameUser(qintptr socketDescriptor)
{
    if (socketDescriptor < 0)
        return false;
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof credentials)
        return false;
    return credentials.uid == ::getuid();
}

// True when a running instance answered the connection; what it does with
// the text after that no longer changes this instance's role.
bool SingleInstance::handOver(QLockFile &lock, const QString &text)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(DefaultTimeoutMs))
        return false;
    lock.unlock();

    const QDeadlineTimer deadline(DefaultTimeoutMs);
    socket.write(encodeMessage(text));
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return true;
    while (socket.bytesAvailable() < AcknowledgementSize
           && socket.waitForReadyRead(int(deadline.remainingTime()))) {
    }
    return true;
}

bool SingleInstance::listen()
{
    // Only reached when nobody answered: a socket left by an instance that
    // died is in the way and goes; anything else there stays.
    auto *listener = new UserSocketListener(this);
    if (!listener->listen(m_socketPath)) {
        // Like a failed marker on other systems: run alone.
        delete listener;
        return false;
    }
    m_listener = listener;
    connect(m_listener, &UserSocketListener::newConnection, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::accept(QLocalSocket *socket)
{
    socket->setParent(this);
    if (!peerIsSameUser(socket->socketDescriptor())) {
        dropConnection(socket);
        return;
    }
    if (m_connections.size() >= MaxConnections)
        dropConnection(m_connections.takeFirst());
    m_connections.append(socket);
    connect(socket, &QObject::destroyed, this, [this, socket] { m_connections.removeOne(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
    // A peer that never completes its message is not kept long.
    QTimer::singleShot(PeerTimeoutMs, socket, [socket] { socket->abort(); });
    readMessage(socket);
}

void SingleInstance::readMessage(QLocalSocket *socket)
{
    const qint64 available = socket->bytesAvailable();
    if (available < HeaderSize)
        return;
    const std::optional<qint64> size = frameSize(socket->peek(HeaderSize));
    if (!size || available > *size) {
        dropConnection(socket);
        return;
    }
    if (available < *size)
        return;
    const std::optional<QString> text = decodeMessage(socket->readAll());
    if (!text) {
        dropConnection(socket);
        return;
    }
    deliver(socket, *text);
}

void SingleInstance::deliver(QLocalSocket *socket, const QString &text)
{
    // The second start is answered and the connection let go before the
    // window sees the file: the window may hold a question open for as long
    // as its user likes, and neither the peer nor this socket may wait on
    // it (a socket freed inside the question's event loop would be used
    // again once it closes).
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    QByteArray answer;
    QDataStream out(&answer, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << AcknowledgementMagic;
    socket->write(answer);
    socket->disconnectFromServer();

    QMetaObject::invokeMethod(
        this,
        [this, path = handedOverFileName(text)] {
            emit activationRequested();
            if (!path.isEmpty())
                emit fileHandedOver(path);
        },
        Qt::QueuedConnection);
}

} // namespace tolvane
