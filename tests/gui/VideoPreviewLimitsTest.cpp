// The preview given films it must not decode: frames larger than the
// program decodes, chosen with the preview's own folder button.

#include "VideoWindowFixture.h"

#include "preview/VideoPlayerForm.h"

namespace tolvane::test {
namespace {

class VideoPreviewLimitsTest : public VideoWindowFixture {
protected:
    static void SetUpTestSuite()
    {
        makeFilms([](const QString &ffmpeg, const TempFolder &into) {
            return makeVideo(ffmpeg, blackPicture("8200x16", "25", "1") + QStringList{"-c:v", "ffv1"},
                             into.path("wide.mkv"));
        });
    }
};

TEST_F(VideoPreviewLimitsTest, AFilmWithFramesTooLargeIsRefusedSayingSo)
{
    ASSERT_TRUE(openActive(MicroDvdSample));
    click(form->sbVideoPreview);
    TVideoPlayerForm &preview = form->videoPlayer();
    ASSERT_TRUE(preview.isVisible());
    files.opens.append(films->path(QStringLiteral("wide.mkv")));
    click(preview.btnOpenMovie);
    EXPECT_EQ(
        dialogs.texts(),
        QStringList{QStringLiteral(
            "The picture of this video file is wider or taller than 8192 pixels, or it can't be read!")});
    EXPECT_EQ(store->MoviePath, QStringLiteral("Error"));
    EXPECT_FALSE(preview.player().isOpen());
}

} // namespace
} // namespace tolvane::test
