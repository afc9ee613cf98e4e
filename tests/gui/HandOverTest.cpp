// A second start of the real program hands its file to a window of this
// process, as it does on the desktop.

#include "MainFormFixture.h"
#include "VideoWindowFixture.h"

#include "app/SingleInstance.h"
#include "app/WindowHandOver.h"
#include "preview/VideoPlayerForm.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace tolvane::test {
namespace {

// Where the program looks for its running instance when given runtimeFolder.
QString socketPathIn(const QString &runtimeFolder)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder));
    const QString path = SingleInstance::socketPath();
    if (wasSet)
        qputenv("XDG_RUNTIME_DIR", saved);
    else
        qunsetenv("XDG_RUNTIME_DIR");
    return path;
}

// The second start is the program itself, given a runtime folder of the
// test's own.
void prepareSecondStart(QProcess &process, const QString &runtimeFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

// The running instance listens where the program looks for it; Fixture is
// the window the test drives.
template <typename Fixture>
class HandOverFixture : public Fixture {
protected:
    HandOverFixture()
        : running(std::make_unique<SingleInstance>(socketPathIn(runtime.path())))
    {
    }

    void SetUp() override
    {
        Fixture::SetUp();
        if (Fixture::IsSkipped())
            return;
        ASSERT_TRUE(runtime.isValid());
        ASSERT_EQ(running->start({}), SingleInstance::Role::Primary);
        ASSERT_TRUE(running->isListening());
    }

    // Starts the program a second time in folder with the given arguments.
    std::unique_ptr<QProcess> startProgram(const QString &workingFolder, const QStringList &arguments,
                                           const QString &program = QStringLiteral(TOLVANE_APP_PATH))
    {
        auto process = std::make_unique<QProcess>();
        prepareSecondStart(*process, runtime.path());
        process->setWorkingDirectory(workingFolder);
        process->start(program, arguments);
        return process;
    }

    // Runs a second start to its end while this thread serves the window.
    bool handOver(const QString &workingFolder, const QStringList &arguments,
                  const QString &program = QStringLiteral(TOLVANE_APP_PATH))
    {
        const std::unique_ptr<QProcess> process = startProgram(workingFolder, arguments, program);
        const bool ended = QTest::qWaitFor([&] { return process->state() == QProcess::NotRunning; }, 60000);
        if (!ended)
            process->kill();
        process->waitForFinished(5000);
        // What the window does comes from its event loop right after.
        QCoreApplication::processEvents();
        return ended;
    }

    QTemporaryDir runtime;
    std::unique_ptr<SingleInstance> running;
};

using HandOverTest = HandOverFixture<MainFormFixture>;

// With the real reader of films, and films made by ffmpeg.
class VideoHandOverTest : public HandOverFixture<VideoWindowFixture> {
protected:
    static void SetUpTestSuite()
    {
        makeFilms([](const QString &ffmpeg, const TempFolder &into) {
            return makeVideo(ffmpeg, testPicture("25", "6") + QStringList{"-c:v", "mpeg4"}, into.path("25.avi"))
                && makeVideo(ffmpeg, testPicture("24000/1001", "2") + QStringList{"-c:v", "mpeg4"},
                             into.path("23976.avi"));
        });
    }

    // A copy of a made film in the documents' folder.
    void film(const char *made, const char *name)
    {
        EXPECT_TRUE(QFile::copy(films->path(QString::fromLatin1(made)), folder.path(QString::fromLatin1(name))));
    }
};

TEST_F(HandOverTest, RelativePathIsTakenInTheFolderOfTheSecondStart)
{
    connectSingleInstance(*running, *form);
    ASSERT_TRUE(QDir().mkpath(folder.path(QStringLiteral("other/dir"))));
    const QString there = folder.write(QStringLiteral("other/dir/film2.sub"), MicroDvdSample);
    // A file of the same name where this process runs must not be taken.
    ASSERT_NE(QDir::currentPath(), folder.path(QStringLiteral("other/dir")));

    ASSERT_TRUE(handOver(folder.path(QStringLiteral("other/dir")), {QStringLiteral("film2.sub")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return store->DocumentLoaded; }, 5000));
    EXPECT_EQ(store->OpenFileName, there);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(HandOverTest, NameThatIsNotUtf8IsHandedOverWithItsBytes)
{
    connectSingleInstance(*running, *form);
    const QByteArray there = QFile::encodeName(folder.path(QString())) + "/caf\xE9.sub";
    const int fd = ::open(there.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, MicroDvdSample.constData(), size_t(MicroDvdSample.size())), MicroDvdSample.size());
    ::close(fd);

    // The shell passes the raw bytes; QProcess would send UTF-8.
    ASSERT_TRUE(handOver(folder.path(QString()),
                         {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf '%b' \"$1\")\""),
                          QStringLiteral(TOLVANE_APP_PATH), QStringLiteral("caf\\0351.sub")},
                         QStringLiteral("/bin/sh")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return store->DocumentLoaded; }, 5000)) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(store->OpenFileName, folder.path(QString()) + QStringLiteral("/caf") + QChar(char16_t(0xDCE9))
                                       + QStringLiteral(".sub"));
    ::unlink(there.constData());
}

TEST_F(HandOverTest, LongNameIsHandedOverWholeNeverCut)
{
    connectSingleInstance(*running, *form);
    // A folder deep enough that the name's first 1000 characters are the
    // name of another file in it.
    QString deep = folder.path(QString());
    for (int i = 0; i < 4; ++i)
        deep += QLatin1Char('/') + QString(200, u'd');
    ASSERT_TRUE(QDir().mkpath(deep));
    const qsizetype cut = 1000 - deep.size() - 1;
    ASSERT_GT(cut, 0);
    ASSERT_LT(cut, 240);
    const QString prefix = deep + QLatin1Char('/') + QString(cut, u's');
    const QString whole = prefix + QStringLiteral("_right.sub");
    ASSERT_EQ(whole.left(1000), prefix);
    const QByteArray other = "{1}{25}Another file\r\n";
    for (const auto &[name, content] : {std::pair{prefix, other}, std::pair{whole, MicroDvdSample}}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    ASSERT_TRUE(handOver(deep, {whole.sliced(deep.size() + 1)}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return store->DocumentLoaded; }, 5000))
        << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(store->OpenFileName, whole);
    EXPECT_EQ(TempFolder::read(prefix), other);
}

// Qt takes its own options (-platform, -style, -reverse, ...) out of the
// command line; a name after "--" is a file name, whatever it looks like.
TEST_F(HandOverTest, NameAfterDoubleDashIsAFileEvenWhenItLooksLikeAQtOption)
{
    connectSingleInstance(*running, *form);
    for (const char *name :
         {"-reverse", "--reverse", "-platform", "-style=fusion", "-qmljsdebugger=port:1"}) {
        SCOPED_TRACE(name);
        const QString path = folder.write(QString::fromLatin1(name), MicroDvdSample);
        ASSERT_TRUE(handOver(folder.path(QString()), {QStringLiteral("--"), QString::fromLatin1(name)}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return store->OpenFileName == path; }, 5000))
            << dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(u'|').toStdString();
        dialogs.shown.clear();
    }
}

// Before "--" Qt's options work as in any Qt program.
TEST_F(HandOverTest, QtOptionsBeforeDoubleDashStillWork)
{
    connectSingleInstance(*running, *form);
    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    QProcess process;
    prepareSecondStart(process, runtime.path());
    QProcessEnvironment environment = process.processEnvironment();
    // Without the option the program could not start on this platform.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path(QString()));
    process.start(QStringLiteral(TOLVANE_APP_PATH),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--"),
                   QStringLiteral("film.sub")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return store->DocumentLoaded; }, 5000))
        << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(store->OpenFileName, path);
}

TEST_F(HandOverTest, MaximisedWindowComesBackMaximised)
{
    connectSingleInstance(*running, *form);
    form->showMaximized();
    form->showMinimized();
    ASSERT_TRUE(form->isMinimized());

    ASSERT_TRUE(handOver(folder.path(QString()), {}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isMinimized(); }, 5000));
    EXPECT_TRUE(form->isMaximized());
    EXPECT_FALSE(store->DocumentLoaded);
    form->hide();
}

TEST_F(VideoHandOverTest, AHandedOverFileStopsTheFilmAndClosesThePreview)
{
    connectSingleInstance(*running, *form);
    film("23976.avi", "earlier.avi");
    film("25.avi", "big.avi");
    film("23976.avi", "m23.avi");
    const QString m23 = folder.write(QStringLiteral("m23.sub"), "{72}{100}First\r\n{1223}{1250}Last\r\n");
    // A MicroDVD document read at the rate of its film, then a SubRip one
    // with a film of another rate: the rate in use is not the one the last
    // frame numbers were read with.
    ASSERT_TRUE(open(folder.write(QStringLiteral("earlier.sub"), MicroDvdSample)));
    form->CloseFileMenuClick();
    ASSERT_TRUE(openActive(SubRipSample, "big.srt"));
    ASSERT_EQ(store->FrameRate, 25.0);
    click(form->sbVideoPreview);
    TVideoPlayerForm &preview = form->videoPlayer();
    ASSERT_TRUE(preview.isVisible());
    click(preview.btnPlay);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.tbMoviePosition->value() > 0; }, WaitMs));

    ASSERT_TRUE(handOver(folder.path(QString()), {QStringLiteral("m23.sub")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->OpenFileName == m23; }, 5000));
    EXPECT_FALSE(preview.isVisible());
    EXPECT_FALSE(preview.isPlaying());
    EXPECT_FALSE(form->sbVideoPreview->isChecked());
    EXPECT_EQ(store->MoviePath, folder.path(QStringLiteral("m23.avi")));
    EXPECT_NEAR(store->FrameRate, 23.976, 0.001);
    // The frame numbers are read at the new film's rate, and the point boxes
    // show the new document's first and last frames.
    EXPECT_EQ(store->RecordStart[1], 3003);
    EXPECT_EQ(store->RecordStart[2], 51009);
    EXPECT_EQ(form->timingPanels()->eFirstPoint->text(), QStringLiteral("72"));
    EXPECT_EQ(form->timingPanels()->eSecondPoint->text(), QStringLiteral("1223"));
    EXPECT_EQ(form->timingPanels()->eSecondLine->text(), QStringLiteral("2"));
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join(u'|'));

    // Shown again, it plays the new document's film.
    click(form->sbVideoPreview);
    ASSERT_TRUE(preview.isVisible());
    click(preview.btnPlay);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview.tbMoviePosition->value() > 0; }, WaitMs));
    EXPECT_LT(preview.player().lengthMs(), 3000);
    preview.close();
}

// The window's own boxes, answered by a person who takes longer than the
// second start's time-out.
TEST(HandOverWithMessageBoxes, QuestionHeldPastTheTimeOutKeepsTheEdits)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    SingleInstance running(socketPathIn(runtime.path()));
    ASSERT_EQ(running.start({}), SingleInstance::Role::Primary);

    auto store = std::make_unique<DocumentStore>();
    AppSettings settings;
    InterfaceTexts texts;
    TempFolder folder;
    TMainForm form(*store, settings, texts);
    connectSingleInstance(running, form);
    const QString film = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    const QString other = folder.write(QStringLiteral("other.sub"), SubRipSample);
    store->OpenFileName = film;
    ASSERT_TRUE(form.openNamedFile());
    form.show();
    QTextCursor cursor = form.reManualEditZone->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("!"));
    const QString edited = form.editorZone().text();
    ASSERT_TRUE(store->isChanged());

    QProcess second;
    prepareSecondStart(second, runtime.path());

    QString question;
    int connectedWhileAsking = -1;
    bool secondEndedBeforeTheAnswer = false;
    QElapsedTimer boxShown;
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (!boxShown.isValid()) {
            boxShown.start();
            question = box->text();
            const QList<QLocalSocket *> sockets = running.findChildren<QLocalSocket *>();
            connectedWhileAsking = int(std::count_if(sockets.begin(), sockets.end(), [](QLocalSocket *socket) {
                return socket->state() == QLocalSocket::ConnectedState;
            }));
        }
        if (boxShown.elapsed() < SingleInstance::DefaultTimeoutMs + 1000)
            return;
        secondEndedBeforeTheAnswer = second.state() == QProcess::NotRunning;
        person.stop();
        box->button(QMessageBox::Cancel)->click();
    });
    person.start(50);

    second.start(QStringLiteral(TOLVANE_APP_PATH), {other});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !person.isActive(); }, 3 * SingleInstance::DefaultTimeoutMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 5000));
    // The deleted connections of the hand-over are gone by now.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(question, QStringLiteral("Save changes in \"film.sub\"?"));
    // The second start was answered and let go before the question.
    EXPECT_EQ(connectedWhileAsking, 0);
    EXPECT_TRUE(secondEndedBeforeTheAnswer);
    EXPECT_EQ(store->OpenFileName, film);
    EXPECT_EQ(form.editorZone().text(), edited);
    EXPECT_TRUE(store->isChanged());
    EXPECT_FALSE(form.modalState().active);
    EXPECT_TRUE(running.isListening());
    form.hide();
}

// A name is shown as it is, never read as markup.
TEST(HandOverWithMessageBoxes, NameInTheBoxIsPlainText)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    SingleInstance running(socketPathIn(runtime.path()));
    ASSERT_EQ(running.start({}), SingleInstance::Role::Primary);
    auto store = std::make_unique<DocumentStore>();
    AppSettings settings;
    InterfaceTexts texts;
    TempFolder folder;
    TMainForm form(*store, settings, texts);
    connectSingleInstance(running, form);
    form.show();

    const QString name = QStringLiteral("x<font size=6 color=red>Your subtitle was deleted<br>");
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        person.stop();
        format = box->textFormat();
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    person.start(50);
    QProcess second;
    prepareSecondStart(second, runtime.path());
    second.setWorkingDirectory(folder.path(QString()));
    second.start(QStringLiteral(TOLVANE_APP_PATH), {name});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !person.isActive(); }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 5000));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_TRUE(shown.contains(folder.path(QString()) + QLatin1Char('/') + name)) << shown.toStdString();
    form.hide();
}

} // namespace
} // namespace tolvane::test
