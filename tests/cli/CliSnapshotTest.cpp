// tolvane-cli snapshot: a frame of a film made by ffmpeg with the subtitle
// the preview shows over it, checked on the pixels of the written PNG.

#include "options/AppSettings.h"
#include "options/PlayerFontSetting.h"
#include "preview/OverlayPainter.h"
#include "support/CliRunner.h"
#include "support/GuiApplication.h"
#include "support/OverlayPixels.h"
#include "support/TempFiles.h"
#include "support/TestVideos.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace tolvane;
using namespace tolvane::test;

namespace {

// Each subtitle shows one second after its own times: the first from 1.5 s
// to 2.5 s of the film, the second from 3 s to 4 s.
const QByteArray TwoSubtitles = "1\r\n00:00:00,500 --> 00:00:01,500\r\nHELLO WORLD\r\n\r\n"
                                "2\r\n00:00:02,000 --> 00:00:03,000\r\nHELLO\r\n<i>WIDE</i> WORLD\r\n\r\n";
constexpr int FilmWidth = 640;
constexpr int FilmHeight = 360;

bool isText(QRgb pixel)
{
    return qGray(pixel) > 128;
}

class CliSnapshot : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ensureGuiApplication();
        const QString ffmpeg = ffmpegProgram();
        if (ffmpeg.isEmpty())
            return;
        made = std::make_unique<TempFolder>();
        ready = makeVideo(ffmpeg, blackPicture("640x360", "25", "6") + QStringList{"-c:v", "mpeg4"},
                          made->path("film.mkv"));
        subtitle = made->write("subtitle.srt", TwoSubtitles);
    }

    static void TearDownTestSuite() { made.reset(); }

    void SetUp() override
    {
        if (!made)
            GTEST_SKIP() << "ffmpeg is not installed: no video can be made";
        ASSERT_TRUE(ready) << "ffmpeg could not make the video";
    }

    static CliRun snapshot(const QStringList &options, const QString &output, const QString &video)
    {
        return runCli(QStringList{"snapshot"} + options + QStringList{"-o", output, subtitle, video});
    }

    static QString film() { return made->path("film.mkv"); }

    static inline std::unique_ptr<TempFolder> made;
    static inline bool ready = false;
    static inline QString subtitle;
};

struct Frame {
    const char *at;
    int width;    // 0: the film's own
    int lines;    // of the subtitle on screen, 0 for none
};

void PrintTo(const Frame &f, std::ostream *out)
{
    *out << f.at << " " << f.width;
}

class CliSnapshotFrames : public CliSnapshot, public ::testing::WithParamInterface<Frame> {};

} // namespace

// The text is centred; a single line stands one line height above the
// bottom edge, the last of two lines touches it (capitals end on the
// baseline); between two subtitles the frame is clean.
TEST_P(CliSnapshotFrames, SubtitleOnScreenAtThatMoment)
{
    const Frame f = GetParam();
    TempFolder dir;
    const QString output = dir.path("still.png");
    const QStringList options = QStringList{"--at", f.at}
        + (f.width > 0 ? QStringList{"--width", QString::number(f.width)} : QStringList{});
    const CliRun run = snapshot(options, output, film());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    const QImage still(output);
    ASSERT_FALSE(still.isNull());
    const int width = f.width > 0 ? f.width : FilmWidth;
    ASSERT_EQ(still.width(), width);
    ASSERT_EQ(still.height(), FilmHeight * width / FilmWidth);
    const QRect text = boundsOf(still, isText);
    if (f.lines == 0) {
        EXPECT_FALSE(boundsOf(still, [](QRgb pixel) { return qGray(pixel) > 48; }).isValid()) << f.at;
        return;
    }
    ASSERT_TRUE(text.isValid());
    const OverlayFont font = overlayFontFor(playerFontFrom(AppSettings().PlayerFont), width, FilmWidth);
    const QFontMetrics metrics(font.font);
    const int b = f.lines == 1 ? 2 : 1;
    EXPECT_NEAR(text.left() + text.right(), width - 1, 3);
    EXPECT_NEAR(text.bottom(), still.height() - b * metrics.height() + metrics.ascent() - 1, 1);
    EXPECT_NEAR(text.top(), still.height() - b * metrics.height() * f.lines + metrics.ascent() - metrics.capHeight(),
                2);
}

INSTANTIATE_TEST_SUITE_P(Moments, CliSnapshotFrames,
                         ::testing::Values(Frame{"00:00:02,000", 0, 1}, Frame{"00:00:03,500", 0, 2},
                                           Frame{"00:00:03,500", 320, 2}, Frame{"00:00:02,700", 0, 0},
                                           Frame{"00:00:01,499", 0, 0}, Frame{"00:00:05,000", 0, 0}));

TEST_F(CliSnapshot, FilmThatCannotBeShownOrMomentPastItsEnd)
{
    TempFolder dir;
    const QString output = dir.path("still.png");
    const QString notAFilm = dir.write("text.mkv", "This is no film.\n");
    const QString missing = dir.path("missing.mkv");
    const QString folder = dir.path("folder.mkv");
    ASSERT_TRUE(QDir().mkdir(folder));
    struct Case {
        const char *at;
        QString video;
        QString err;
    } cases[] = {
        {"00:00:09,000", film(), "error: This moment is past the end of the video file!\n"},
        {"00:00:01,000", notAFilm, "error: Invalid video file or codec not found!\n"},
        {"00:00:01,000", missing, "error: \"" + missing + "\" doesn't exist!\n"},
        {"00:00:01,000", folder, "error: Can't open \"" + folder + "\" for reading!\n"},
    };
    for (const Case &c : cases) {
        const CliRun run = snapshot({"--at", c.at}, output, c.video);
        EXPECT_EQ(run.status, 1) << c.video.toStdString();
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(QFile::exists(output));
    }
}

// The still never replaces the subtitle or the film it is made of.
TEST_F(CliSnapshot, NeverWritesOverItsSources)
{
    TempFolder dir;
    const QString ownSubtitle = dir.write("subtitle.srt", TwoSubtitles);
    const CliRun run = runCli({"snapshot", "--at", "00:00:02,000", "-o", ownSubtitle, ownSubtitle, film()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.endsWith(QStringLiteral(" lead to the same file!\n"))) << run.err.toStdString();
    EXPECT_EQ(TempFolder::read(ownSubtitle), TwoSubtitles);
}

// A name already taken is replaced only after Yes to the overwrite
// question, as every other command's -o: without --yes the file stays.
TEST_F(CliSnapshot, AnExistingFileIsReplacedOnlyWhenTheQuestionIsAnsweredYes)
{
    TempFolder dir;
    const QByteArray earlier = "an earlier picture";
    const QString output = dir.write("still.png", earlier);

    const CliRun asked = snapshot({"--at", "00:00:02,000"}, output, film());
    EXPECT_EQ(asked.status, 1);
    EXPECT_EQ(asked.err, QStringLiteral("question: This file already exists! Overwrite?\n"));
    EXPECT_EQ(TempFolder::read(output), earlier);

    const CliRun answered = snapshot({"--at", "00:00:02,000", "--yes"}, output, film());
    EXPECT_EQ(answered.status, 0) << answered.err.toStdString();
    EXPECT_FALSE(QImage(output).isNull());
}

// A pipe or a device node in the still's place stays what it is, as with
// every other command's -o, even after Yes to the overwrite question.
TEST_F(CliSnapshot, NeverReplacesAPipeOrADevice)
{
    TempFolder dir;
    const QString pipe = dir.path("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(pipe, dir.path("to-pipe.png")));
    QStringList targets{pipe, dir.path("to-pipe.png")};
    // A character device like /dev/null; only the superuser may make one.
    const QString device = dir.path("null.png");
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        targets << device;
    const auto typeOf = [](const QString &path) {
        struct stat info {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
    };
    for (const QString &target : targets) {
        SCOPED_TRACE(target.toStdString());
        const CliRun run = snapshot({"--at", "00:00:02,000", "--yes"}, target, film());
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.endsWith("error: Can't write in \"" + target + "\"!\n")) << run.err.toStdString();
        EXPECT_EQ(typeOf(pipe), mode_t(S_IFIFO));
        if (targets.size() > 2) {
            EXPECT_EQ(typeOf(device), mode_t(S_IFCHR));
        }
        EXPECT_EQ(QDir(dir.path(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(),
                  targets.size())
            << "nothing left beside them";
    }
}

// Films whose frames are larger than the program decodes are refused before
// a frame is decoded, and a still whose height at the chosen width would be
// 0 or over 10000 pixels is refused saying so; nothing is written.
TEST_F(CliSnapshot, APictureTooLargeOrAStillOutOfSizeIsRefusedSayingWhy)
{
    TempFolder dir;
    const QString ffmpeg = ffmpegProgram();
    const QString flat = dir.path("flat.mkv");
    const QString tall = dir.path("tall.mkv");
    const QString wide = dir.path("wide.mkv");
    ASSERT_TRUE(makeVideo(ffmpeg, blackPicture("1000x64", "25", "1") + QStringList{"-c:v", "ffv1"}, flat));
    ASSERT_TRUE(makeVideo(ffmpeg, blackPicture("2x4000", "25", "1") + QStringList{"-c:v", "ffv1"}, tall));
    ASSERT_TRUE(makeVideo(ffmpeg, blackPicture("8200x16", "25", "1") + QStringList{"-c:v", "ffv1"}, wide));
    const QString tooLarge = QStringLiteral(
        "error: The picture of this video file is wider or taller than 8192 pixels, or it can't be read!\n");
    const QString outOfSize = QStringLiteral(
        "error: The still can't be made at this size; each side must be from 1 to 10000 pixels: ");
    const struct {
        QString video;
        const char *width;
        QString err;
    } cases[] = {
        {wide, nullptr, tooLarge},
        {wide, "100", tooLarge},
        {flat, "1", outOfSize + "1x0\n"},
        {tall, "60", outOfSize + "60x120000\n"},
        {tall, "10000", outOfSize + "10000x20000000\n"},
    };
    const QString output = dir.path("still.png");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.video.toStdString() + " " + (c.width ? c.width : ""));
        const QStringList width = c.width ? QStringList{"--width", c.width} : QStringList{};
        const CliRun run = snapshot(QStringList{"--at", "00:00:00,500"} + width, output, c.video);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(QFile::exists(output));
    }
    // A width that keeps both sides in range makes the still.
    const CliRun run = snapshot({"--at", "00:00:00,500", "--width", "2"}, output, tall);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QImage(output).size(), QSize(2, 4000));
}

// The frames of a MicroDVD subtitle count at the rate of the film it is
// drawn over, as in the preview once that film is open, whatever the film
// is named.
TEST_F(CliSnapshot, MicroDvdFramesCountAtTheFilmsRate)
{
    TempFolder dir;
    const QString other = dir.path("another-name.mkv");
    ASSERT_TRUE(makeVideo(ffmpegProgram(),
                          blackPicture("320x180", "24000/1001", "13") + QStringList{"-c:v", "mpeg4"}, other));
    const QString subtitle = dir.write("a.sub", "{250}{260}Far record\r\n");
    // At 23.976 fps on screen from 11.427 s to 11.844 s; at 25 fps it would
    // be from 11.0 s to 11.4 s.
    const struct {
        const char *at;
        bool shown;
    } cases[] = {{"00:00:11,200", false}, {"00:00:11,600", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.at);
        const QString output = dir.path(QStringLiteral("still-%1.png").arg(c.shown));
        const CliRun run = runCli({"snapshot", "--at", c.at, "-o", output, subtitle, other});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        const QImage still(output);
        ASSERT_EQ(still.size(), QSize(320, 180));
        EXPECT_EQ(boundsOf(still, isText).isValid(), c.shown);
    }
}

TEST_F(CliSnapshot, WrongUsage)
{
    const QStringList cases[] = {
        {"snapshot", "-o", "x.png", subtitle, film()},                          // no --at
        {"snapshot", "--at", "00:00:01,000", subtitle, film()},                 // no -o
        {"snapshot", "--at", "00:00:01,000", "-o", "x.png", subtitle},          // no VIDEO
        {"snapshot", "--at", "1 s", "-o", "x.png", subtitle, film()},           // not a time
        {"snapshot", "--at", "00:00:01,000", "--width", "0", "-o", "x.png", subtitle, film()},
    };
    for (const QStringList &arguments : cases) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tolvane-cli: "))) << run.err.toStdString();
    }
}
