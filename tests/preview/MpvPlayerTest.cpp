// The film player over a short film made by ffmpeg: red for the first second,
// blue for the second. Sound goes to the null output, so the tests run on a
// machine with no sound card, and every wait is bounded.

#include "preview/MpvPlayer.h"
#include "support/GuiApplication.h"
#include "support/TempFiles.h"
#include "support/TestVideos.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace tolvane;
using namespace tolvane::test;

namespace {

constexpr int WaitMs = 10000;

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

bool isBlack(QRgb pixel)
{
    return qRed(pixel) < 30 && qGreen(pixel) < 30 && qBlue(pixel) < 30;
}

QRgb centre(const QImage &image)
{
    return image.pixel(image.width() / 2, image.height() / 2);
}

class MpvPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ensureGuiApplication();
        MpvPlayer::setSilent(true);
        const QString ffmpeg = ffmpegProgram();
        if (ffmpeg.isEmpty())
            return;
        folder = std::make_unique<TempFolder>();
        ready = makeVideo(ffmpeg,
                          {"-f", "lavfi", "-i", "color=c=red:size=64x48:rate=25:duration=1", "-f", "lavfi", "-i",
                           "color=c=blue:size=64x48:rate=25:duration=1", "-f", "lavfi", "-i",
                           "sine=duration=2", "-filter_complex", "[0:v][1:v]concat=n=2:v=1:a=0[v]", "-map",
                           "[v]", "-map", "2:a", "-c:v", "mpeg4", "-q:v", "2", "-g", "12", "-c:a", "mp2"},
                          path("colours.mkv"))
              && makeVideo(ffmpeg, sineSound("1") + QStringList{"-c:a", "pcm_s16le"}, path("sound.wav"));
        folder->write(QStringLiteral("text.avi"), "This is no film.\n");
        // A picture track and no frame that can be decoded: a Matroska film
        // cut short, a raw picture stream of a header alone.
        folder->write(QStringLiteral("cut.mkv"), TempFolder::read(path("colours.mkv")).left(1000));
        folder->write(QStringLiteral("empty.y4m"), "YUV4MPEG2 W64 H48 F25:1 Ip A1:1 C420jpeg\n");
        ready = ready
            && makeVideo(ffmpeg, blackPicture("8200x16", "25", "1") + QStringList{"-c:v", "ffv1"},
                         path("wide.mkv"));
    }

    static void TearDownTestSuite() { folder.reset(); }

    void SetUp() override
    {
        if (!folder)
            GTEST_SKIP() << "ffmpeg is not installed: no film can be made";
        ASSERT_TRUE(ready) << "ffmpeg could not make the films";
    }

    static QString path(const char *name) { return folder->path(QString::fromLatin1(name)); }

    // The player with the film open, paused at its start.
    std::unique_ptr<MpvPlayer> openFilm()
    {
        auto player = std::make_unique<MpvPlayer>();
        EXPECT_TRUE(player->open(path("colours.mkv")));
        return player;
    }

    static inline std::unique_ptr<TempFolder> folder;
    static inline bool ready = false;
};

TEST_F(MpvPlayerTest, OpensPausedAtTheStartShowingTheFirstFrame)
{
    MpvPlayer player;
    bool loaded = false;
    QObject::connect(&player, &MpvPlayer::fileLoaded, [&] { loaded = true; });
    ASSERT_TRUE(player.open(path("colours.mkv")));
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(player.isOpen());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.positionMs(), 0);
    EXPECT_NEAR(double(player.lengthMs()), 2000.0, 50.0);
    EXPECT_EQ(player.videoSize(), QSize(64, 48));
    ASSERT_EQ(player.frame().size(), QSize(64, 48));
    EXPECT_TRUE(isRed(centre(player.frame())));
}

TEST_F(MpvPlayerTest, PlayAdvancesPauseHoldsStopGoesBackToTheStart)
{
    auto player = openFilm();
    player->play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->positionMs() > 300; }, WaitMs));

    player->pause();
    EXPECT_FALSE(player->isPlaying());
    // Let a frame that was on its way arrive, then the time stands.
    QTest::qWait(100);
    const qint64 held = player->positionMs();
    QTest::qWait(200);
    EXPECT_EQ(player->positionMs(), held);

    player->stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->positionMs(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return isRed(centre(player->frame())); }, WaitMs));
}

TEST_F(MpvPlayerTest, SeekLandsOnTheExactMomentAndShowsItsFrame)
{
    auto player = openFilm();
    // The first blue frame; the key frame before it (every 12 frames, at
    // 960 ms) is still red, so only an exact seek shows blue.
    player->seek(1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return isBlue(centre(player->frame())); }, WaitMs));
    EXPECT_EQ(player->positionMs(), 1000);
    EXPECT_FALSE(player->isPlaying());

    // Playing on from there.
    player->play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->positionMs() > 1100; }, WaitMs));
    player->seek(200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return isRed(centre(player->frame())); }, WaitMs));
}

TEST_F(MpvPlayerTest, TheEndKeepsTheLastFrameShown)
{
    auto player = openFilm();
    bool ended = false;
    QObject::connect(player.get(), &MpvPlayer::endReached, [&] { ended = true; });
    player->seek(1800);
    player->play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, WaitMs));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(isBlue(centre(player->frame())));
    EXPECT_GE(player->positionMs(), 1900);
}

TEST_F(MpvPlayerTest, AspectModesAtTheWidgetsSize)
{
    auto player = openFilm();
    // A picture twice as wide as the film: bars beside it in letter box,
    // the film out of shape when stretched.
    player->setRenderSize(QSize(128, 48));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->frame().size() == QSize(128, 48); }, WaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return isBlack(player->frame().pixel(4, 24)); }, WaitMs));
    EXPECT_TRUE(isRed(centre(player->frame())));

    player->setAspect(MpvPlayer::Aspect::Stretched);
    EXPECT_TRUE(QTest::qWaitFor([&] { return isRed(player->frame().pixel(4, 24)); }, WaitMs));

    // A tall picture: letter box puts bars above, crop fills it.
    player->setAspect(MpvPlayer::Aspect::LetterBox);
    player->setRenderSize(QSize(64, 128));
    EXPECT_TRUE(QTest::qWaitFor([&] { return isBlack(player->frame().pixel(32, 4)); }, WaitMs));
    player->setAspect(MpvPlayer::Aspect::Crop);
    EXPECT_TRUE(QTest::qWaitFor([&] { return isRed(player->frame().pixel(32, 4)); }, WaitMs));
}

TEST_F(MpvPlayerTest, BrightnessLightensThePicture)
{
    auto player = openFilm();
    const int before = qGreen(centre(player->frame()));
    player->setBrightness(50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return qGreen(centre(player->frame())) > before + 60; }, WaitMs))
        << qGreen(centre(player->frame()));
    player->setBrightness(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return isRed(centre(player->frame())); }, WaitMs));
}

TEST_F(MpvPlayerTest, AFileWithoutAPictureFailsWithRenderFailed)
{
    for (const char *name : {"text.avi", "sound.wav", "missing.avi"}) {
        SCOPED_TRACE(name);
        MpvPlayer player;
        QString message;
        QObject::connect(&player, &MpvPlayer::renderFailed, [&](const QString &text) { message = text; });
        EXPECT_FALSE(player.open(path(name)));
        EXPECT_FALSE(message.isEmpty());
        EXPECT_FALSE(player.isOpen());
        player.play();
        EXPECT_FALSE(player.isPlaying());
    }
}

// The open gives up as soon as mpv reaches the end of a film that showed no
// frame, instead of waiting out its time limit.
TEST_F(MpvPlayerTest, AFilmWithoutADecodableFrameFailsAtItsEnd)
{
    for (const char *name : {"cut.mkv", "empty.y4m"}) {
        SCOPED_TRACE(name);
        MpvPlayer player;
        QString message;
        QObject::connect(&player, &MpvPlayer::renderFailed, [&](const QString &text) { message = text; });
        EXPECT_FALSE(player.open(path(name)));
        EXPECT_EQ(message, QStringLiteral("the film ended before a frame could be shown"));
        EXPECT_FALSE(player.pictureTooLarge());
    }
}

// Frames larger than the program decodes are refused before mpv reads them.
TEST_F(MpvPlayerTest, APictureTooLargeIsRefusedBeforeDecoding)
{
    MpvPlayer player;
    QString message;
    QObject::connect(&player, &MpvPlayer::renderFailed, [&](const QString &text) { message = text; });
    EXPECT_FALSE(player.open(path("wide.mkv")));
    EXPECT_TRUE(player.pictureTooLarge());
    EXPECT_EQ(message, QStringLiteral("the picture is larger than the program decodes"));
}

TEST_F(MpvPlayerTest, RenderStillShowsTheFrameAtTheMomentAndWidth)
{
    struct Case {
        qint64 ms;
        int width;
        QSize size;
        bool blue;
    };
    for (const Case &c : {Case{500, 0, QSize(64, 48), false}, Case{1000, 32, QSize(32, 24), true},
                          Case{0, 128, QSize(128, 96), false}}) {
        SCOPED_TRACE(c.ms);
        const MpvPlayer::Still still = MpvPlayer::renderStill(path("colours.mkv"), c.ms, c.width);
        ASSERT_EQ(still.refusal, MpvPlayer::Still::Refusal::None) << qPrintable(still.reason);
        ASSERT_EQ(still.image.size(), c.size);
        EXPECT_EQ(still.filmSize, QSize(64, 48));
        EXPECT_TRUE(c.blue ? isBlue(centre(still.image)) : isRed(centre(still.image)));
    }
}

TEST_F(MpvPlayerTest, RenderStillRefusesAMomentPastTheEndAndAFileThatIsNoFilm)
{
    using Refusal = MpvPlayer::Still::Refusal;
    struct Case {
        const char *name;
        qint64 ms;
        int width;
        Refusal refusal;
    };
    for (const Case &c :
         {Case{"colours.mkv", 5000, 0, Refusal::PastEnd}, Case{"text.avi", 0, 0, Refusal::Unreadable},
          Case{"sound.wav", 0, 0, Refusal::Unreadable}, Case{"wide.mkv", 0, 100, Refusal::PictureTooLarge},
          // one pixel wide, the 64x48 film is one pixel high
          Case{"colours.mkv", 0, 1, Refusal::None}}) {
        SCOPED_TRACE(c.name);
        const MpvPlayer::Still still = MpvPlayer::renderStill(path(c.name), c.ms, c.width);
        EXPECT_EQ(still.refusal, c.refusal);
        EXPECT_EQ(still.image.isNull(), c.refusal != Refusal::None);
        if (c.refusal == Refusal::Unreadable) {
            EXPECT_FALSE(still.reason.isEmpty());
        }
    }
}

} // namespace
