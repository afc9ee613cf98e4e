// A video beside the subtitle at load: tolvane-cli verify adopts its frame
// rate as the editor's Open does, over videos made by ffmpeg.

#include "support/CliRunner.h"
#include "support/TempFiles.h"
#include "support/TestVideos.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace tolvane::test;

namespace {

// Frame 1000 starts at 40 s at 25 fps and at 41.708 s at 23.976 fps.
const QByteArray microDvd = "{1000}{1050}Hello\n{2000}{2050}World\n";
const QByteArray subRip = "1\n00:00:40,000 --> 00:00:42,000\nHello\n\n2\n00:01:20,000 --> 00:01:22,000\nWorld\n";

struct Case {
    const char *title;
    const char *subtitle;
    QByteArray text;
    QStringList videos; // made videos copied beside the subtitle as film.<ext>
    QStringList options;
    const char *expectedStart; // the first subtitle's line in the output
    const char *expectedErr;
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.title;
}

class CliVideoRate : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite()
    {
        const QString ffmpeg = ffmpegProgram();
        if (ffmpeg.isEmpty())
            return;
        made = std::make_unique<TempFolder>();
        ready = makeVideo(ffmpeg, testPicture("24000/1001", "1") + QStringList{"-c:v", "mpeg4"},
                          made->path("23976.avi"))
            && makeVideo(ffmpeg, testPicture("25", "1") + QStringList{"-c:v", "mpeg4"}, made->path("25.mkv"));
        made->write("text.avi", "This is no film.\n");
    }

    static void TearDownTestSuite() { made.reset(); }

    void SetUp() override
    {
        if (!made)
            GTEST_SKIP() << "ffmpeg is not installed: no video can be made";
        ASSERT_TRUE(ready) << "ffmpeg could not make the videos";
    }

    static inline std::unique_ptr<TempFolder> made;
    static inline bool ready = false;
};

TEST_P(CliVideoRate, VerifyAdoptsTheRateOfTheVideoBesideTheSubtitle)
{
    const Case &c = GetParam();
    TempFolder dir;
    const QString subtitle = dir.write(QString::fromLatin1(c.subtitle), c.text);
    for (const QString &video : c.videos) {
        const QString extension = video.section(u'.', -1);
        ASSERT_TRUE(QFile::copy(made->path(video), dir.path(QStringLiteral("film.") + extension)));
    }
    const CliRun run = runCli(QStringList{"verify"} + c.options + QStringList{subtitle});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(c.expectedStart)) << run.out.toStdString();
    EXPECT_EQ(run.err, QString::fromUtf8(c.expectedErr));
}

const char *const cannotRead =
    "information: The framerate couldn't be determined automatically!\\nPlease set it manually...\n";

INSTANTIATE_TEST_SUITE_P(
    Videos, CliVideoRate,
    ::testing::Values(
        // The frame numbers stay; their times follow the video's rate.
        Case{"MicroDvdFollowsTheVideo", "film.sub", microDvd, {"23976.avi"}, {"--to", "srt"},
             "00:00:41,708 --> 00:00:43,794", ""},
        // The times stay; the frames of a switch come from the video's rate.
        Case{"SubRipKeepsItsTimes", "film.srt", subRip, {"23976.avi"}, {}, "00:00:40,000 --> 00:00:42,000", ""},
        Case{"SubRipSwitchUsesTheVideoRate", "film.srt", subRip, {"23976.avi"}, {"--to", "sub"}, "{959}{1007}Hello",
             ""},
        // Not a film: the rate in use stays and the user is told.
        Case{"UnreadableVideoKeepsTheRateInUse", "film.sub", microDvd, {"text.avi"}, {"--fps", "30", "--to", "srt"},
             "00:00:33,333 --> 00:00:35,000", cannotRead},
        Case{"NoVideoChangesNothing", "film.sub", microDvd, {}, {"--to", "srt"}, "00:00:40,000 --> 00:00:42,000", ""},
        // The extensions are tried in their order: avi before mkv.
        Case{"TheAviWinsOverTheMkv", "film.sub", microDvd, {"23976.avi", "25.mkv"}, {"--to", "srt"},
             "00:00:41,708 --> 00:00:43,794", ""}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.title); });

} // namespace
