/*
 * Drives SingleInstance through real local sockets in a temporary folder: one object plays the
 * program that already runs, while second starts, raw peers and forked children connect to it. The
 * running side accepts, answers and emits its signals on the test thread, so that thread has to
 * keep its event loop turning; blocking second starts therefore get a thread of their own, and
 * most checks wait through qWaitFor. RunningInstance writes the signals down in order, and the
 * tests compare that list with what was sent. The later tests leave connections aside and check
 * how socketPath() chooses a place from XDG_RUNTIME_DIR and TMPDIR. Parts that need a second user
 * are skipped unless the tests run as root.
 */
#include "app/SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using tolvane::SingleInstance;

namespace {

// Serves as uid and as gid of "another user". Changing to it or giving it a folder needs root, so
// the tests check getuid() before they rely on it.
constexpr uid_t NobodyUid = 65534;

// The running instance as the window sees it: every signal, in order.
class RunningInstance {
public:
    explicit RunningInstance(const QString &socketPath)
        : instance(socketPath)
    {
        // The list is extended before the count is raised, in both handlers, so a test that waits
        // for handled finds the matching entries in events.
        QObject::connect(&instance, &SingleInstance::activationRequested, [this] {
            events << QStringLiteral("activate");
            ++handled;
        });
        // onFile runs before the event is recorded. While it blocks, events still ends with
        // "activate"; the file entry follows only when it returns.
        QObject::connect(&instance, &SingleInstance::fileHandedOver, [this](const QString &path) {
            if (onFile)
                onFile();
            events << QStringLiteral("file:") + path;
            ++handled;
        });
    }

    SingleInstance instance;
    QStringList events;
    // Counts signals of both kinds. A test that waits on it for several hand-overs must reset it
    // together with events, or the count of the case before ends the wait at once.
    std::atomic<int> handled = 0;
    // Optional hook for a file's arrival; it is tested before the call because calling an empty
    // std::function throws.
    std::function<void()> onFile;
};

// Starts as Primary, the role no caller of startSecond() expects, so a result that was never
// written cannot pass for a hand-over.
struct SecondStart {
    SingleInstance::Role role = SingleInstance::Role::Primary;
};

// A second start blocks until it is answered, so it runs on a thread of its
// own while this thread serves the running instance, as two processes would.
SecondStart startSecond(const QString &socketPath, const QStringList &arguments)
{
    SecondStart result;
    // The lambda holds references to result and to both parameters. That is sound only because
    // this function does not return before the thread has ended.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        // Created inside the thread, since Qt's socket objects have to be used in the thread they
        // belong to.
        SingleInstance second(socketPath);
        result.role = second.start(arguments);
    }));
    QEventLoop loop;
    // Connected before the thread starts, so even a very quick end is noticed: the quit is queued
    // to this thread and delivered once the loop runs.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // Limits only how long events are served here. wait() below still blocks until the thread has
    // ended, which also makes result ready to read.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    return result;
}

// A socket file with nobody behind it, as an instance that was killed leaves.
bool makeDeadSocketFile(const QString &path)
{
    // bind() creates the file and close() does not remove it. As listen() is never called, a later
    // connect to the path is refused. The path must be free beforehand, because bind() fails on an
    // existing file.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // sun_path is a fixed array. A name that would fill it completely is refused too, which leaves
    // room for the closing zero that the zeroed address already holds.
    const QByteArray encoded = QFile::encodeName(path);
    if (fd < 0 || encoded.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::copy(encoded.begin(), encoded.end(), address.sun_path);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Connections of the running instance still open.
int connectedSockets(const SingleInstance &instance)
{
    // Searches the whole object tree below the instance, so it sees the sockets parented there.
    // One that is closed but still waiting for its deletion is found as well, hence the filter on
    // the state.
    const QList<QLocalSocket *> sockets = instance.findChildren<QLocalSocket *>();
    return int(std::count_if(sockets.begin(), sockets.end(), [](const QLocalSocket *socket) {
        return socket->state() == QLocalSocket::ConnectedState;
    }));
}

// Each test gets a fresh object and with it a fresh folder, so no socket file carries over. The
// folder goes after the test's local instances have been destroyed.
class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Inside the tests this name hides the system call, which therefore has to be written as
    // ::socket.
    QString socket() const { return folder.path() + QStringLiteral("/running.socket"); }
};

} // namespace

// One running instance serves the whole table, so each case also shows that the connection before
// it left the instance able to answer.
TEST_F(SingleInstanceTest, SecondStartHandsItsFirstArgumentToTheRunningInstance)
{
    ASSERT_TRUE(folder.isValid());
    RunningInstance running(socket());
    ASSERT_EQ(running.instance.start({}), SingleInstance::Role::Primary);
    ASSERT_TRUE(running.instance.isListening());

    // These inputs look for a cut at 1000 characters. The emoji is two UTF-16 units: after 999
    // letters it takes places 1000 and 1001, so a cut at 1000 would split it. longestPath is 1 +
    // 2047 * 2 = 4095 bytes, 4096 with the zero.
    const QString thousand = QString(1000, u'x');
    const QString emoji = QStringLiteral("\U0001F3AC");
    // PATH_MAX bytes with the closing zero; letters of two bytes each.
    const QString longestPath = QStringLiteral("/") + QString(2047, u'\u017E');
    struct Case {
        const char *name;
        QStringList arguments;
        QStringList events;
    };
    // "activate" comes first in every case, and a file event follows only for a first argument
    // that is not empty. Further arguments leave no trace.
    const Case cases[] = {
        {"path beyond ASCII",
         {QStringLiteral("/home/ana/Filmy/Žluťoučký kůň.srt")},
         {QStringLiteral("activate"), QStringLiteral("file:/home/ana/Filmy/Žluťoučký kůň.srt")}},
        {"only the first argument",
         {QStringLiteral("/a.srt"), QStringLiteral("/b.srt")},
         {QStringLiteral("activate"), QStringLiteral("file:/a.srt")}},
        {"no argument only activates", {}, {QStringLiteral("activate")}},
        {"empty argument only activates", {QString()}, {QStringLiteral("activate")}},
        {"switch in capitals is a path",
         {QStringLiteral("/INSTALL")},
         {QStringLiteral("activate"), QStringLiteral("file:/INSTALL")}},
        {"exactly 1000 characters",
         {thousand},
         {QStringLiteral("activate"), QStringLiteral("file:") + thousand}},
        {"more than 1000 characters, whole",
         {thousand + QStringLiteral("tail.srt")},
         {QStringLiteral("activate"), QStringLiteral("file:") + thousand + QStringLiteral("tail.srt")}},
        {"a pair across the 1000th character, whole",
         {QString(999, u'x') + emoji},
         {QStringLiteral("activate"), QStringLiteral("file:") + QString(999, u'x') + emoji}},
        {"as long as a path may be",
         {longestPath},
         {QStringLiteral("activate"), QStringLiteral("file:") + longestPath}},
        {"leading byte-order mark kept",
         {QStringLiteral("\uFEFF.srt")},
         {QStringLiteral("activate"), QStringLiteral("file:\uFEFF.srt")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both are reset before the second start begins; afterwards its signals could already have
        // been counted.
        running.events.clear();
        running.handled = 0;
        const SecondStart second = startSecond(socket(), c.arguments);
        EXPECT_EQ(second.role, SingleInstance::Role::Secondary);
        // The window hears of it from its event loop once the second start
        // has been answered.
        EXPECT_TRUE(QTest::qWaitFor([&] { return running.handled >= c.events.size(); }, 5000));
        // The whole list is compared, so a wrong order or an extra event fails as well as a
        // missing one.
        EXPECT_EQ(running.events, c.events);
    }
    EXPECT_TRUE(running.instance.isListening());
}

TEST_F(SingleInstanceTest, NamesThatAreNotUtf8ArriveWithTheirBytes)
{
    ASSERT_TRUE(folder.isValid());
    RunningInstance running(socket());
    ASSERT_EQ(running.instance.start({}), SingleInstance::Role::Primary);

    // Each byte that is not UTF-8 is held as U+DC00 + byte.
    const QChar e(char16_t(0xDCE9));
    // 0xDCE9 is 0xDC00 + 0xE9, the Latin-1 byte of the letter é. On its own it is half a surrogate
    // pair, which a plain conversion to UTF-8 would not preserve.
    const QString latin1 = QStringLiteral("/home/ana/caf") + e + QStringLiteral(".srt");
    // The text %41 must arrive as these three characters and not as the letter A, and the percent
    // sign before the held byte must not merge with it.
    const QString withPercent = QStringLiteral("/tmp/100%") + e + QStringLiteral("-\u00E9 %41 \U0001F3AC.srt");
    // Each held byte takes three characters on the wire.
    const QString manyHeld = QStringLiteral("/") + QString(4000, e);
    // manyHeld is a name of 4001 bytes but takes more than 12000 characters on the wire, so a size
    // limit has to allow for the longer form.
    struct Case {
        const char *name;
        QString argument;
        QString arrives;
    };
    const Case cases[] = {
        {"Latin-1 letter", latin1, latin1},
        {"percent signs and real letters beside it", withPercent, withPercent},
        {"every byte of a long name", manyHeld, manyHeld},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        running.events.clear();
        running.handled = 0;
        EXPECT_EQ(startSecond(socket(), {c.argument}).role, SingleInstance::Role::Secondary);
        // Every case here has a path, so two signals are due: the activation and the file.
        EXPECT_TRUE(QTest::qWaitFor([&] { return running.handled >= 2; }, 5000));
        EXPECT_EQ(running.events, QStringList({QStringLiteral("activate"), QStringLiteral("file:") + c.arrives}));
    }
}

// The handler for the file blocks in a nested event loop for longer than the second start's
// time-out. The test passes only if the peer is answered and its connection closed before that
// handler is called.
TEST_F(SingleInstanceTest, SecondStartNeverWaitsForADialogOfTheWindow)
{
    RunningInstance running(socket());
    ASSERT_EQ(running.instance.start({}), SingleInstance::Role::Primary);

    // The frame comes with the connection (the program's own second start)
    // or only after the running instance has taken the connection (a
    // slower peer): either way it arrives through the socket's own
    // notification, which must be over before the window's dialog runs.
    struct Case {
        const char *name;
        std::function<bool()> secondStart; // false when it saw no answer
    };
    const Case cases[] = {
        {"second start",
         [this] {
             SingleInstance second(socket());
             return second.start({QStringLiteral("/film.srt")}) == SingleInstance::Role::Secondary;
         }},
        {"frame after the connection was taken",
         [this] {
             QLocalSocket peer;
             peer.connectToServer(socket());
             if (!peer.waitForConnected(2000))
                 return false;
             // Gives the running instance time to accept the still silent connection, so that the
             // frame comes with a later notification of the socket.
             QThread::msleep(300);
             peer.write(SingleInstance::encodeMessage(QStringLiteral("/film.srt")));
             // This thread runs no event loop, so writing and reading move on only inside the
             // waitFor calls.
             peer.waitForBytesWritten(2000);
             peer.waitForReadyRead(SingleInstance::DefaultTimeoutMs + 5000);
             // Looks at the buffer and not at the result of the wait, since the answer can already
             // have been read in while the write was waited for.
             return peer.bytesAvailable() > 0;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        running.events.clear();
        // Atomic because the dialog's timer reads it while the other thread may be setting it.
        // answered needs no such care: it is read only after the thread has been joined.
        std::atomic<bool> secondEnded = false;
        bool answered = false;
        bool endedWhileDialogShown = false;
        // Stays at -1 if the handler never runs, so the comparison with 0 fails in that case too.
        int connectedWhileDialogShown = -1;
        bool dialogClosed = false;
        // The handler refers to variables of this loop pass, so it must be replaced or cleared
        // before another file arrives after the pass has ended.
        running.onFile = [&] {
            // Counted before the nested loop starts, as that loop would let the instance finish
            // work it had left open.
            connectedWhileDialogShown = connectedSockets(running.instance);
            // A modal question runs its own event loop inside the handler;
            // its user answers only after the second start's whole time-out.
            QEventLoop dialog;
            QElapsedTimer shown;
            shown.start();
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
                // Written anew on every tick, so the value that remains is the one from the tick
                // that closes the dialog.
                endedWhileDialogShown = secondEnded;
                if (shown.elapsed() > SingleInstance::DefaultTimeoutMs + 1000)
                    dialog.quit();
            });
            poll.start(50);
            dialog.exec();
            dialogClosed = true;
        };
        std::unique_ptr<QThread> thread(QThread::create([&] {
            answered = c.secondStart();
            secondEnded = true;
        }));
        thread->start();
        // The whole dialog runs inside this wait, and the condition is looked at again only when
        // the handler has returned. By then the file event has been recorded as well.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialogClosed; }, 3 * SingleInstance::DefaultTimeoutMs));
        thread->wait();
        // Answered and let go before the dialog, not dropped when its time
        // was up.
        EXPECT_TRUE(answered);
        // A second start that times out also ends as Secondary, so its role alone proves no
        // answer. That no connection was open before the dialog is what shows that the peer was
        // let go in time.
        EXPECT_EQ(connectedWhileDialogShown, 0);
        EXPECT_TRUE(endedWhileDialogShown);
        EXPECT_EQ(running.events, (QStringList{QStringLiteral("activate"), QStringLiteral("file:/film.srt")}));
        // Whatever the connection left to delete goes now.
        QCoreApplication::processEvents();
        // Deferred deletions are not delivered by processEvents() when no event loop is running,
        // so they are sent explicitly, with nullptr for all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The running instance still serves the next start.
    running.onFile = nullptr;
    running.events.clear();
    const SecondStart next = startSecond(socket(), {QStringLiteral("/next.srt")});
    EXPECT_EQ(next.role, SingleInstance::Role::Secondary);
    // Waits for the size of the list, because handled still holds the signals of the cases above.
    EXPECT_TRUE(QTest::qWaitFor([&] { return running.events.size() == 2; }, 5000));
    EXPECT_EQ(running.events, (QStringList{QStringLiteral("activate"), QStringLiteral("file:/next.srt")}));
}

// A start that gets no answer still ends as Secondary: it neither takes over the socket nor
// listens itself. It can run on the test thread, as there is nobody to serve meanwhile.
TEST_F(SingleInstanceTest, SecondStartGivesUpWaitingForAHungInstance)
{
    // Listening, but never serving its event loop: the connection is taken
    // by the system and nobody ever answers.
    QLocalServer hung;
    ASSERT_TRUE(hung.listen(socket()));
    SingleInstance second(socket());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(second.start({QStringLiteral("/film.srt")}), SingleInstance::Role::Secondary);
    // The lower bound shows that the time-out was really waited for, with 50 ms of slack for
    // timers; the upper one shows that the wait ends.
    EXPECT_GE(clock.elapsed(), SingleInstance::DefaultTimeoutMs - 50);
    EXPECT_LT(clock.elapsed(), SingleInstance::DefaultTimeoutMs + 5000);
    EXPECT_FALSE(second.isListening());
}

// The file exists but refuses connections, so start() has to replace it and listen there, where an
// answering instance would have made it Secondary.
TEST_F(SingleInstanceTest, SocketLeftByADeadInstanceIsTakenOver)
{
    ASSERT_TRUE(makeDeadSocketFile(socket()));
    ASSERT_TRUE(QFile::exists(socket()));
    RunningInstance running(socket());
    ASSERT_EQ(running.instance.start({QStringLiteral("/own.srt")}), SingleInstance::Role::Primary);
    ASSERT_TRUE(running.instance.isListening());
    // Starting as the running instance hands nothing to anyone.
    EXPECT_TRUE(running.events.isEmpty());

    const SecondStart second = startSecond(socket(), {QStringLiteral("/next.srt")});
    EXPECT_EQ(second.role, SingleInstance::Role::Secondary);
    EXPECT_EQ(running.events, (QStringList{QStringLiteral("activate"), QStringLiteral("file:/next.srt")}));
}

// Unlike the dead socket above, an instance that ends in order removes its file, so the next one
// finds the path free.
TEST_F(SingleInstanceTest, NextStartRunsAfterTheRunningInstanceEnded)
{
    {
        SingleInstance first(socket());
        ASSERT_EQ(first.start({}), SingleInstance::Role::Primary);
    }
    EXPECT_FALSE(QFile::exists(socket()));
    SingleInstance next(socket());
    EXPECT_EQ(next.start({}), SingleInstance::Role::Primary);
    EXPECT_TRUE(next.isListening());
}

// Being Primary does not imply listening. With an empty path, or one whose folder is missing,
// start() still lets the program run, only without a way for later starts to reach it.
TEST_F(SingleInstanceTest, WithoutAUsableSocketTheInstanceRunsAlone)
{
    for (const QString &path : {QString(), folder.path() + QStringLiteral("/missing/running.socket")}) {
        SCOPED_TRACE(path.toStdString());
        SingleInstance alone(path);
        EXPECT_EQ(alone.start({QStringLiteral("/film.srt")}), SingleInstance::Role::Primary);
        EXPECT_FALSE(alone.isListening());
    }
}

TEST_F(SingleInstanceTest, MalformedHandOversAreDroppedUnanswered)
{
    RunningInstance running(socket());
    ASSERT_EQ(running.instance.start({}), SingleInstance::Role::Primary);

    // Overwrites bytes 6 to 9, highest first: a length of 2 becomes 00 00 00 02. The frame needs
    // at least these 10 header bytes; it is passed by value, so the caller's copy stays as it was.
    const auto withLength = [](QByteArray frame, quint32 length) {
        // The length follows magic (4 bytes) and version (2), big-endian.
        for (int i = 0; i < 4; ++i)
            frame[6 + i] = char(length >> (24 - 8 * i));
        return frame;
    };
    const QByteArray valid = SingleInstance::encodeMessage(QStringLiteral("/film.srt"));
    // "file://" and three characters for each byte of the longest name.
    const qsizetype maxPayload = 7 + 3 * SingleInstance::MaxHandOverBytes;
    // Flipping a bit gives a different byte whatever the magic is, so this frame differs from the
    // valid one in nothing else.
    QByteArray badMagic = valid;
    badMagic[0] = char(badMagic[0] ^ 0x20);
    QByteArray badVersion = valid;
    // Bytes 4 and 5 hold the version, so this changes the number and leaves the length after it
    // alone.
    badVersion[5] = char(badVersion[5] + 1);
    struct Case {
        const char *name;
        QByteArray bytes;
        bool answered;
    };
    // The valid frame is the control: it proves that this way of sending can get an answer at all.
    // valid.left(10) is the bare header, so the oversized length has to be refused before any
    // payload arrives. In the UTF-8 case C3 opens a two-byte letter, but 28 cannot continue it.
    // The zero character needs the explicit size 4, or the string would end at it.
    const Case cases[] = {
        {"well-formed control", valid, true},
        {"wrong magic", badMagic, false},
        {"unknown protocol version", badVersion, false},
        {"longer than any name", SingleInstance::encodeMessage(QString(maxPayload + 1, u'x')), false},
        {"announced size beyond the limit", withLength(valid.left(10), quint32(maxPayload + 1)), false},
        {"bytes after the message", valid + "x", false},
        {"invalid UTF-8", withLength(valid.left(10), 2) + "\xC3\x28", false},
        {"zero character inside", SingleInstance::encodeMessage(QString::fromUtf8(QByteArray("/a\0b", 4))),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        running.events.clear();
        QLocalSocket peer;
        peer.connectToServer(socket());
        ASSERT_TRUE(peer.waitForConnected(2000));
        peer.write(c.bytes);
        // Collected during the wait, because the valid frame's connection ends disconnected too;
        // only the answer tells the cases apart.
        QByteArray answer;
        // Dropped at once, never left waiting for the rest of a frame.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            answer += peer.readAll();
            return peer.state() == QLocalSocket::UnconnectedState;
        }, 3000));
        EXPECT_EQ(!answer.isEmpty(), c.answered);
        // A refused frame must not even activate the window.
        EXPECT_EQ(!running.events.isEmpty(), c.answered);
    }
}

TEST_F(SingleInstanceTest, SilentPeerIsDisconnected)
{
    RunningInstance running(socket());
    ASSERT_EQ(running.instance.start({}), SingleInstance::Role::Primary);
    QLocalSocket peer;
    peer.connectToServer(socket());
    ASSERT_TRUE(peer.waitForConnected(2000));
    // Seven bytes are the magic, the version and one byte of the length. Nothing in them is wrong
    // yet, so only the running instance's time limit can end this connection.
    peer.write(SingleInstance::encodeMessage(QStringLiteral("/film.srt")).left(7));
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer.state() == QLocalSocket::UnconnectedState; },
                                SingleInstance::DefaultTimeoutMs + 5000));
    EXPECT_TRUE(running.events.isEmpty());
}

// Runs the same peer twice, first as this user and then as another, so that the user is the only
// difference between being answered and being dropped.
TEST_F(SingleInstanceTest, OnlyTheSameUserMayHandOver)
{
    RunningInstance running(socket());
    ASSERT_EQ(running.instance.start({}), SingleInstance::Role::Primary);
    // Open the way to the socket for everyone, so that only the credential
    // check stands between another user and the window.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    // Connecting needs write permission on the socket file and search permission on its folder;
    // without both, the other user would fail before the credentials are looked at.
    ASSERT_EQ(::chmod(QFile::encodeName(socket()).constData(), 0777), 0);

    // The frame and the path are built before the fork, since the child must not allocate memory.
    const QByteArray frame = SingleInstance::encodeMessage(QStringLiteral("/film.srt"));
    const QByteArray path = QFile::encodeName(socket());
    // Used as exit codes of the child, so a failed setup is told apart from a connection that was
    // made and then dropped.
    enum Outcome { Closed = 0, Answered = 1, NoConnection = 2, NoUserChange = 3 };
    // A peer in a child process: only system calls between fork and exit.
    const auto peerAs = [&](bool otherUser) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The group has to change first: once the root user is given up, setgid() would no
            // longer be permitted.
            if (otherUser && (::setgid(NobodyUid) != 0 || ::setuid(NobodyUid) != 0))
                ::_exit(NoUserChange);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::copy(path.begin(), path.end(), address.sun_path);
            if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
                ::_exit(NoConnection);
            // If the instance has already closed the connection, MSG_NOSIGNAL makes send() fail
            // instead of killing the child with SIGPIPE, and the outcome is still Closed.
            if (::send(fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL) != frame.size())
                ::_exit(Closed);
            // Blocks until an answer comes or the other end closes; end of file and errors both
            // count as Closed.
            char answer[8];
            ::_exit(::read(fd, answer, sizeof answer) > 0 ? Answered : Closed);
        }
        // The child is polled with WNOHANG because the running instance lives on this thread and
        // must go on serving. A child that overstays is killed and reaped, and gives -1, which
        // matches no Outcome.
        int status = -1;
        if (!QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000)) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    EXPECT_EQ(peerAs(false), Answered);
    EXPECT_EQ(running.events, (QStringList{QStringLiteral("activate"), QStringLiteral("file:/film.srt")}));
    if (::getuid() != 0)
        GTEST_SKIP() << "another user's peer needs root to start";
    running.events.clear();
    // Closed and not NoConnection: the other user did reach the socket and was turned away
    // afterwards.
    EXPECT_EQ(peerAs(true), Closed);
    EXPECT_TRUE(running.events.isEmpty());
}

namespace {

// Lowers this process's limit of open files for one scope, so that no new
// descriptor can be had until it ends.
class NoFreeDescriptors {
public:
    NoFreeDescriptors()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_old);
        // dup() returns the lowest free number, so all numbers below it are in use. If that is 12,
        // a limit of 12 permits only 0 to 11 and the next open fails, while open descriptors keep
        // working. Descriptor 0 must be open; otherwise dup() gives -1 and the limit stays as it
        // is.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit lowered = m_old;
        lowered.rlim_cur = rlim_t(lowestFree);
        m_set = lowestFree > 0 && ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    // Only the soft limit was lowered, so it may be raised again without special rights.
    ~NoFreeDescriptors() { ::setrlimit(RLIMIT_NOFILE, &m_old); }
    bool isSet() const { return m_set; }

private:
    rlimit m_old{};
    bool m_set = false;
};

// A peer in another process that connects and goes, leaving its connection
// queued for the running instance. True once it is queued.
bool queueConnectionFromChild(const QString &path)
{
    // Encoded before the fork, so that the child is left with system calls alone.
    const QByteArray encoded = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child == 0) {
        // The child is not short of descriptors itself.
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::copy(encoded.begin(), encoded.end(), address.sun_path);
        ::_exit(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 ? 0 : 1);
    }
    // A blocking wait is fine here: the system completes the connect from the listening socket's
    // queue, without the instance accepting it. The connection stays queued after the child has
    // gone. A failed fork gives -1 and counts as false.
    int status = -1;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
        && WEXITSTATUS(status) == 0;
}

} // namespace

TEST_F(SingleInstanceTest, RunningInstanceOutlivesAConnectionItCannotAccept)
{
    RunningInstance running(socket());
    ASSERT_EQ(running.instance.start({}), SingleInstance::Role::Primary);
    {
        // Out of file descriptors, as with a low "ulimit -n" and many
        // connections: accepting fails while a peer waits.
        NoFreeDescriptors exhausted;
        ASSERT_TRUE(exhausted.isSet());
        ASSERT_TRUE(queueConnectionFromChild(socket()));
        // Turns the event loop so that accepting is tried and fails. The result is ignored,
        // because what counts is the state after the scope, when descriptors are free again.
        QTest::qWaitFor([&] { return !running.instance.isListening(); }, 500);
    }
    EXPECT_TRUE(running.instance.isListening());
    // Listening alone would not do: later starts find the instance through this file.
    EXPECT_TRUE(QFile::exists(socket()));
    const SecondStart next = startSecond(socket(), {QStringLiteral("/next.srt")});
    EXPECT_EQ(next.role, SingleInstance::Role::Secondary);
    // The queued peer sent nothing, so both signals can only come from the next start.
    EXPECT_TRUE(QTest::qWaitFor([&] { return running.handled >= 2; }, 5000));
    EXPECT_EQ(running.events, (QStringList{QStringLiteral("activate"), QStringLiteral("file:/next.srt")}));
}

TEST_F(SingleInstanceTest, IdleConnectionsAreKeptFewAndNeverStopAHandOver)
{
    RunningInstance running(socket());
    ASSERT_EQ(running.instance.start({}), SingleInstance::Role::Primary);
    // Keeps the peers alive and their ends open, so every disconnect counted below was made by the
    // running instance.
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(socket());
        // The running instance takes connections meanwhile, as it would.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return idle.back()->state() == QLocalSocket::ConnectedState; }, 2000));
    }
    // Looks at the limit from the peers' side: all connections beyond MaxConnections must have
    // been closed. The check after it looks at the same limit from the instance's side.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::count_if(
                       idle.begin(), idle.end(),
                       [](const auto &peer) { return peer->state() == QLocalSocket::UnconnectedState; })
                >= 200 - SingleInstance::MaxConnections;
        },
        5000));
    EXPECT_LE(connectedSockets(running.instance), SingleInstance::MaxConnections);

    // Idle peers may still hold up to MaxConnections places here, and the hand-over has to get
    // through all the same.
    const SecondStart next = startSecond(socket(), {QStringLiteral("/next.srt")});
    EXPECT_EQ(next.role, SingleInstance::Role::Secondary);
    EXPECT_TRUE(QTest::qWaitFor([&] { return running.handled >= 2; }, 5000));
    EXPECT_EQ(running.events, (QStringList{QStringLiteral("activate"), QStringLiteral("file:/next.srt")}));
}

TEST_F(SingleInstanceTest, OnlyAnOwnSocketAtThePathIsReplaced)
{
    // The socket file is made closed to everyone else.
    {
        SingleInstance first(socket());
        ASSERT_EQ(first.start({}), SingleInstance::Role::Primary);
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(socket()).constData(), &info), 0);
        // 0077 selects the rights of group and others: 0700 leaves 0 and passes, 0755 leaves 0055
        // and fails.
        EXPECT_EQ(info.st_mode & 0077, mode_t(0));
    }
    struct Case {
        const char *name;
        // make() puts something in the socket's place and intact() tells afterwards whether it is
        // still there unchanged.
        std::function<bool()> make;
        std::function<bool()> intact;
    };
    const QByteArray encoded = QFile::encodeName(socket());
    // The link is the subtle case: its target is a dead socket of this user, which could be
    // replaced if it stood at the path itself. Only looking at the link without following it keeps
    // it from being removed.
    const Case cases[] = {
        {"a file",
         [&] {
             QFile file(socket());
             return file.open(QIODevice::WriteOnly) && file.write("mine") == 4;
         },
         [&] {
             QFile file(socket());
             return file.open(QIODevice::ReadOnly) && file.readAll() == "mine";
         }},
        {"a folder", [&] { return ::mkdir(encoded.constData(), 0700) == 0; },
         [&] { return QFileInfo(socket()).isDir(); }},
        {"a link to a dead socket",
         [&] {
             return makeDeadSocketFile(socket() + QStringLiteral(".real"))
                 && ::symlink(QFile::encodeName(socket() + QStringLiteral(".real")).constData(),
                              encoded.constData())
                 == 0;
         },
         [&] { return QFileInfo(socket()).isSymLink(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make());
        {
            // In a scope of its own, so that intact() also covers the destructor, which must not
            // remove something the instance did not create.
            SingleInstance alone(socket());
            EXPECT_EQ(alone.start({QStringLiteral("/film.srt")}), SingleInstance::Role::Primary);
            EXPECT_FALSE(alone.isListening());
        }
        EXPECT_TRUE(c.intact());
        // Frees the path for the next case. rmdir() fails for the file and the link, and then
        // remove() takes them; it deletes the link and not its target, which goes separately.
        ASSERT_TRUE(QDir().rmdir(socket()) || QFile::remove(socket()));
        QFile::remove(socket() + QStringLiteral(".real"));
    }
}

// A descriptor whose peer cannot be determined counts as a stranger. Both ends of the socket pair
// belong to this process and pass, while a pipe has no peer credentials and -1 is no descriptor.
TEST(SingleInstancePeer, CredentialCheckFailsClosed)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(SingleInstance::peerIsSameUser(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    EXPECT_FALSE(SingleInstance::peerIsSameUser(pipeEnds[0]));
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    EXPECT_FALSE(SingleInstance::peerIsSameUser(-1));
}

TEST(SingleInstanceSwitch, OnlyTheExactSwitchesAreMaintenance)
{
    EXPECT_TRUE(SingleInstance::isMaintenanceSwitch(QStringLiteral("/install")));
    EXPECT_TRUE(SingleInstance::isMaintenanceSwitch(QStringLiteral("/uninstall")));
    // Near misses in case, slash, blanks and length. They stay ordinary arguments, as the first
    // test shows by handing over "/INSTALL" as a path.
    for (const char *other : {"/INSTALL", "/Uninstall", "install", "/install ", "/installx", "", "-install"})
        EXPECT_FALSE(SingleInstance::isMaintenanceSwitch(QString::fromUtf8(other))) << other;
}

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnvironment {
public:
    // The old state is read in the initializers, before the body changes the variable. Only the
    // pointer to the name is kept, so it must outlive the object, as a literal does.
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        // A null value removes the variable, while an empty one that is not null sets it to
        // nothing.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        // Keeps a variable that was unset apart from one that was set but empty, as the bytes
        // alone would not make this plain.
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_old;
};

QString userPart()
{
    // Names both the private folder and the socket file. For uid 1000 the fallback is
    // tolvane-1000/tolvane-1000.socket below the temporary folder.
    return QStringLiteral("tolvane-%1").arg(::getuid());
}

mode_t modeOf(const QString &path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    // Drops the file type but keeps the sticky and set-id bits, so 01777 is not mistaken for 0777.
    // If lstat() fails, the zeroed struct gives 0, which no test expects.
    return info.st_mode & 07777;
}

} // namespace

TEST(SingleInstancePath, RuntimeFolderFirstThenAPrivateTempFolder)
{
    QTemporaryDir runtime;
    QTemporaryDir temp;
    ASSERT_TRUE(runtime.isValid() && temp.isValid());
    const QString fallbackFolder = temp.path() + QLatin1Char('/') + userPart();
    const QString fallback = fallbackFolder + QLatin1Char('/') + userPart() + QStringLiteral(".socket");
    // Points the fallback into a folder of this test. It is declared after the folders, so the old
    // value is back before they are deleted.
    ScopedEnvironment tmpdir("TMPDIR", QFile::encodeName(temp.path()));

    struct Case {
        const char *name;
        QByteArray runtimeDir;
        QString expected;
    };
    // Only an absolute path to an existing folder is used; unset, relative and missing ones all
    // lead to the same fallback.
    const Case cases[] = {
        {"runtime folder", QFile::encodeName(runtime.path()),
         runtime.path() + QLatin1Char('/') + userPart() + QStringLiteral(".socket")},
        {"no runtime folder", QByteArray(), fallback},
        {"relative runtime folder", "run/user", fallback},
        {"runtime folder that does not exist", QFile::encodeName(runtime.path() + QStringLiteral("/gone")), fallback},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment xdg("XDG_RUNTIME_DIR", c.runtimeDir);
        EXPECT_EQ(SingleInstance::socketPath(), c.expected);
    }
    // The test never makes this folder: socketPath() created it, closed to others from the start.
    EXPECT_EQ(modeOf(fallbackFolder), mode_t(0700));
}

TEST(SingleInstancePath, RuntimeFolderMustBeThisUsersAndClosedToOthers)
{
    // Anyone who can enter a shared runtime folder could plant a listener
    // there and receive the names of the files handed over.
    QTemporaryDir runtime;
    QTemporaryDir temp;
    ASSERT_TRUE(runtime.isValid() && temp.isValid());
    ScopedEnvironment tmpdir("TMPDIR", QFile::encodeName(temp.path()));
    const QString fallbackFolder = temp.path() + QLatin1Char('/') + userPart();
    const QString fallback = fallbackFolder + QLatin1Char('/') + userPart() + QStringLiteral(".socket");
    const QString inRuntime = runtime.path() + QLatin1Char('/') + userPart() + QStringLiteral(".socket");
    const QByteArray encoded = QFile::encodeName(runtime.path());
    ScopedEnvironment xdg("XDG_RUNTIME_DIR", encoded);

    struct Case {
        mode_t mode;
        // 0750 lets the group in, 0705 everyone else, and 01777 is a shared folder with the sticky
        // bit, which still lets others create files. One right for others is enough to refuse the
        // folder.
        bool used;
    } cases[] = {{0700, true}, {0750, false}, {0705, false}, {0777, false}, {01777, false}};
    for (const Case &c : cases) {
        // The trace shows the mode in decimal: 0750 appears as 488.
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(::chmod(encoded.constData(), c.mode), 0);
        EXPECT_EQ(SingleInstance::socketPath(), c.used ? inRuntime : fallback);
        EXPECT_EQ(modeOf(runtime.path()), c.mode) << "the runtime folder is not the program's to change";
    }
    // Back to the accepted mode, so that the owner is the only thing wrong in the last check.
    ASSERT_EQ(::chmod(encoded.constData(), 0700), 0);

    if (::getuid() != 0)
        GTEST_SKIP() << "a folder of another user needs root to make";
    ASSERT_EQ(::chown(encoded.constData(), NobodyUid, NobodyUid), 0);
    EXPECT_EQ(SingleInstance::socketPath(), fallback);
}

TEST(SingleInstancePath, APlaceTakenByAnythingButAnOwnSocketIsPassedOver)
{
    QTemporaryDir runtime;
    QTemporaryDir temp;
    ASSERT_TRUE(runtime.isValid() && temp.isValid());
    ScopedEnvironment xdg("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    ScopedEnvironment tmpdir("TMPDIR", QFile::encodeName(temp.path()));
    const QString name = QLatin1Char('/') + userPart() + QStringLiteral(".socket");
    const QString inRuntime = runtime.path() + name;
    const QString fallback = temp.path() + QLatin1Char('/') + userPart() + name;

    // A dead socket of this user does not block the place, since start() can take it over.
    ASSERT_TRUE(makeDeadSocketFile(inRuntime));
    EXPECT_EQ(SingleInstance::socketPath(), inRuntime);
    ASSERT_TRUE(QFile::remove(inRuntime));
    ASSERT_TRUE(QDir().mkdir(inRuntime));
    EXPECT_EQ(SingleInstance::socketPath(), fallback);
    // mkdir() makes no parent folders; it works because the call just before has already created
    // the private one.
    ASSERT_TRUE(QDir().mkdir(fallback));
    // With both places taken the path is empty, and an instance given an empty path runs alone.
    EXPECT_TRUE(SingleInstance::socketPath().isEmpty());
    EXPECT_TRUE(QFileInfo(inRuntime).isDir());
    EXPECT_TRUE(QFileInfo(fallback).isDir());
}

TEST(SingleInstancePath, FallbackFolderMustBeThisUsersOwn)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Unset, so that only the fallback folder can decide the result.
    ScopedEnvironment xdg("XDG_RUNTIME_DIR", QByteArray());
    ScopedEnvironment tmpdir("TMPDIR", QFile::encodeName(temp.path()));
    const QString folder = temp.path() + QLatin1Char('/') + userPart();
    const QByteArray encoded = QFile::encodeName(folder);

    // Ours but too open: tightened.
    ASSERT_EQ(::mkdir(encoded.constData(), 0755), 0);
    // mkdir() applies the umask, which could already have cut 0755 down to 0700; chmod() sets the
    // mode exactly.
    ASSERT_EQ(::chmod(encoded.constData(), 0755), 0);
    EXPECT_FALSE(SingleInstance::socketPath().isEmpty());
    EXPECT_EQ(modeOf(folder), mode_t(0700));
    // Succeeds only on an empty folder, so it also shows that socketPath() chooses a name without
    // creating the socket.
    ASSERT_EQ(::rmdir(encoded.constData()), 0);

    // A link planted under that name, even one to a folder of ours.
    ASSERT_EQ(::symlink(QFile::encodeName(temp.path()).constData(), encoded.constData()), 0);
    // The link's target belongs to this user and would pass the check itself, so the link has to
    // be recognised as one and not followed.
    EXPECT_TRUE(SingleInstance::socketPath().isEmpty());
    ASSERT_EQ(::unlink(encoded.constData()), 0);

    // A plain file under that name.
    ASSERT_TRUE(QFile(folder).open(QIODevice::WriteOnly));
    EXPECT_TRUE(SingleInstance::socketPath().isEmpty());
    ASSERT_TRUE(QFile::remove(folder));

    if (::getuid() != 0)
        GTEST_SKIP() << "a folder of another user needs root to make";
    ASSERT_EQ(::mkdir(encoded.constData(), 0700), 0);
    // Made with the right mode before it is given away, so the refusal can only come from the
    // owner.
    ASSERT_EQ(::chown(encoded.constData(), NobodyUid, NobodyUid), 0);
    EXPECT_TRUE(SingleInstance::socketPath().isEmpty());
}
