// The reader of video files, through the class and through the real
// tolvane-cli probe, over short videos made by ffmpeg in a temporary folder.

#include "document/FileNames.h"
#include "preview/VideoFileProbe.h"
#include "support/ByteNamedFiles.h"
#include "support/CliRunner.h"
#include "support/TempFiles.h"
#include "support/TestVideos.h"
#include "texts/InterfaceTexts.h"
#include "texts/MessageText.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace tolvane;
using namespace tolvane::test;

namespace {

// How a file is made: ffmpeg's arguments after the common ones, the output
// name last.
struct Recipe {
    const char *name;
    QStringList arguments;
};

const std::vector<Recipe> &recipes()
{
    static const std::vector<Recipe> list = {
        {"film-23976.avi", testPicture("24000/1001", "1") + QStringList{"-c:v", "mpeg4"}},
        {"film-2997.mp4", testPicture("30000/1001", "2") + QStringList{"-c:v", "mpeg4"}},
        // Matroska gives no stream a length of its own.
        {"film-25.mkv", testPicture("25", "1") + QStringList{"-c:v", "mpeg4"}},
        // Stream 0 is the sound (2 s), stream 1 the picture (1 s).
        {"sound-first.mkv",
         sineSound("2") + testPicture("24000/1001", "1")
             + QStringList{"-map", "0:a", "-map", "1:v", "-c:a", "mp2", "-c:v", "mpeg4"}},
        {"sound-only.wav", sineSound("1") + QStringList{"-c:a", "pcm_s16le"}},
        // Stream 0 is the picture (1 s), stream 1 the sound (2 s): Matroska
        // keeps each stream's length in its DURATION tag.
        {"picture-first.mkv",
         testPicture("25", "1") + sineSound("2")
             + QStringList{"-map", "0:v", "-map", "1:a", "-c:v", "mpeg4", "-c:a", "pcm_s16le"}},
        // Frames wider or taller than the program decodes: the size is in
        // the container's header, or known only from the picture itself.
        {"wide.mkv", blackPicture("8200x16", "25", "1") + QStringList{"-c:v", "ffv1"}},
        {"tall.png", blackPicture("16x8200", "25", "1") + QStringList{"-frames:v", "1"}},
    };
    return list;
}

// The videos, made once for the whole suite.
class VideoFileProbeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString ffmpeg = ffmpegProgram();
        if (ffmpeg.isEmpty())
            return;
        folder = std::make_unique<TempFolder>();
        for (const Recipe &recipe : recipes()) {
            if (!makeVideo(ffmpeg, recipe.arguments, path(recipe.name)))
                made = false;
        }
        // Half of an MP4 file: its index comes last, so the half has none.
        const QByteArray whole = TempFolder::read(path("film-2997.mp4"));
        folder->write(QStringLiteral("truncated.mp4"), whole.left(whole.size() / 2));
        folder->write(QStringLiteral("text.avi"), "This is no film.\n");
        QDir().mkdir(path("folder.avi"));
        // A pipe would keep a reader waiting for a writer that never comes.
        ::mkfifo(QFile::encodeName(path("pipe.avi")).constData(), 0644);
        ready = made && whole.size() > 1000;
    }

    static void TearDownTestSuite() { folder.reset(); }

    void SetUp() override
    {
        if (!folder)
            GTEST_SKIP() << "ffmpeg is not installed: no video can be made";
        ASSERT_TRUE(ready) << "ffmpeg could not make the videos";
    }

    static QString path(const char *name) { return folder->path(QString::fromLatin1(name)); }

    static inline std::unique_ptr<TempFolder> folder;
    static inline bool made = true;
    static inline bool ready = false;
};

// What a file reads as: the rate as probe prints it, and the length within
// a tolerance (the sound encoder's last frame depends on ffmpeg's version).
struct Reading {
    const char *name;
    double frameRate;
    const char *printedRate;
    qint64 lengthMs;
    qint64 tolerance;
};

const Reading Readings[] = {
    {"film-23976.avi", 23.976, "23.976", 1001, 0},
    {"film-2997.mp4", 29.97, "29.97", 2002, 0},
    {"film-25.mkv", 25, "25", 1000, 0},
    {"sound-first.mkv", 23.976, "23.976", 2030, 30},
    {"sound-only.wav", 0, "0", 1000, 0},
    {"picture-first.mkv", 25, "25", 1000, 0},
};

} // namespace

TEST_F(VideoFileProbeTest, ReadsTheRateOfTheFirstFilmStreamAndTheLengthOfStreamZero)
{
    const VideoFileProbe probe;
    for (const Reading &reading : Readings) {
        SCOPED_TRACE(reading.name);
        const VideoFacts facts = probe.probe(path(reading.name));
        EXPECT_EQ(facts.frameRate, reading.frameRate);
        EXPECT_NEAR(double(facts.lengthMs), double(reading.lengthMs), double(reading.tolerance));

        const CliRun run = runCli({"probe", path(reading.name)});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        const QList<QByteArray> lines = run.out.split('\n');
        ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
        EXPECT_EQ(lines[0], QByteArray("fps: ") + reading.printedRate);
        ASSERT_TRUE(lines[1].startsWith("duration_ms: ")) << run.out.toStdString();
        EXPECT_NEAR(lines[1].sliced(13).toDouble(), double(reading.lengthMs), double(reading.tolerance));
        EXPECT_TRUE(lines[2].isEmpty());
    }
}

TEST_F(VideoFileProbeTest, AFileThatIsNoVideoReadsAsUnknownAndProbeFails)
{
    const InterfaceTexts texts;
    const QString unreadable = texts.text(TextKey::E18);
    const struct {
        const char *name;
        QString message;
    } cases[] = {
        {"truncated.mp4", unreadable},
        {"text.avi", unreadable},
        {"missing.avi", quoted(path("missing.avi")) + QLatin1Char(' ') + texts.text(TextKey::E26)},
        {"folder.avi",
         texts.text(TextKey::E1) + QLatin1Char(' ') + quoted(path("folder.avi")) + QLatin1Char(' ')
             + texts.text(TextKey::E2)},
        {"pipe.avi",
         texts.text(TextKey::E1) + QLatin1Char(' ') + quoted(path("pipe.avi")) + QLatin1Char(' ')
             + texts.text(TextKey::E2)},
    };
    const VideoFileProbe probe;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const VideoFacts facts = probe.probe(path(c.name));
        EXPECT_EQ(facts.frameRate, 0.0);
        EXPECT_EQ(facts.lengthMs, 0);

        const CliRun run = runCli({"probe", path(c.name)});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(run.err, QStringLiteral("error: ") + c.message + QLatin1Char('\n'));
    }
}

// The size of the picture is read before any frame is decoded; a film
// whose frames are larger than the program decodes, or whose picture
// cannot be read within that size, is refused.
TEST_F(VideoFileProbeTest, APictureLargerThanThePictureLimitIsRefused)
{
    // A picture stream whose frames cannot be decoded within the limit.
    const QByteArray png = TempFolder::read(path("tall.png"));
    folder->write(QStringLiteral("broken.png"), png.left(png.size() / 2));
    const struct {
        const char *name;
        QSize size;
        bool tooLarge;
    } cases[] = {
        {"film-25.mkv", QSize(64, 48), false}, {"sound-only.wav", QSize(), false},
        {"wide.mkv", QSize(8200, 16), true},   {"tall.png", QSize(16, 8200), true},
        {"broken.png", QSize(), true},
    };
    const QString refused
        = QStringLiteral("error: ") + InterfaceTexts().text(TextKey::E89) + QLatin1Char('\n');
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const VideoFacts facts = VideoFileProbe().probe(path(c.name));
        EXPECT_EQ(facts.pictureSize, c.size);
        EXPECT_EQ(facts.pictureTooLarge, c.tooLarge);

        const CliRun run = runCli({"probe", path(c.name)});
        EXPECT_EQ(run.status, c.tooLarge ? 1 : 0);
        EXPECT_EQ(run.err, c.tooLarge ? refused : QString());
    }
}

// A name that is not valid UTF-8 reaches the file by its own bytes.
TEST_F(VideoFileProbeTest, ReadsAFileNamedByBytesThatAreNotUtf8)
{
    const QByteArray name = QFile::encodeName(folder->path(QString())) + "/caf\xE9.avi";
    // Qt cannot reach the name to remove it with the folder.
    struct Removed {
        const QByteArray &name;
        ~Removed() { ::unlink(name.constData()); }
    } removed{name};
    ASSERT_TRUE(writeByteNamed(name, TempFolder::read(path("film-23976.avi"))));

    const VideoFacts facts = VideoFileProbe().probe(decodedFileName(name));
    EXPECT_EQ(facts.frameRate, 23.976);
    EXPECT_EQ(facts.lengthMs, 1001);

    const CliRun run = runCliWithByteArguments({"probe", name});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QByteArrayLiteral("fps: 23.976\nduration_ms: 1001\n"));
}

// probe reads no subtitle, and prints rather than saves.
TEST(CliProbe, RefusesAnOutputFile)
{
    const CliRun run = runCli({"probe", "-o", "out.txt", "film.avi"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("tolvane-cli: probe prints its answer and saves nothing")))
        << run.err.toStdString();
}
