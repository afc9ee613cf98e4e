// The subtitle over the film from tick to tick, painted on an image as the
// picture paints it: what each tick repaints, and what the picture shows.

#include "preview/SubtitleOverlay.h"

#include "document/DocumentStore.h"
#include "support/GuiApplication.h"
#include "support/OverlayPixels.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace tolvane;
using tolvane::test::boundsOf;

namespace {

// On screen from 2 to 3 s and from 4 to 5 s of film time.
std::unique_ptr<DocumentStore> twoRecords()
{
    auto store = std::make_unique<DocumentStore>();
    store->Base = TimingBase::Times;
    store->RecordStart[1] = 1000;
    store->RecordEnd[1] = 2000;
    store->RecordText[1] = QStringLiteral("FIRST");
    store->RecordStart[2] = 3000;
    store->RecordEnd[2] = 4000;
    store->RecordText[2] = QStringLiteral("SECOND|<b>TWO</b> LINES");
    store->RecordCount = 2;
    return store;
}

bool isText(QRgb pixel)
{
    return qGray(pixel) > 200;
}

class SubtitleOverlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureGuiApplication(); }

    void SetUp() override { overlay.shown(*store, PlayerFont{}, picture.width(), 1280); }

    // A tick at film time t; the part it asks for is repainted as the
    // picture does: the film (black) and then the overlay.
    QRect tickAt(qint64 t)
    {
        const SubtitleOverlay::Tick tick = overlay.tick(*store, OverlayTickInput{.filmMs = t}, picture.size());
        if (!tick.repaint.isEmpty()) {
            QPainter painter(&picture);
            painter.setClipRect(tick.repaint);
            painter.fillRect(tick.repaint, Qt::black);
            overlay.paint(painter);
        }
        return tick.repaint;
    }

    std::unique_ptr<DocumentStore> store = twoRecords();
    SubtitleOverlay overlay;
    QImage picture{640, 360, QImage::Format_RGB32};
};

} // namespace

TEST_F(SubtitleOverlayTest, RepaintsOnlyTheTextAreaAndOnlyOnAChange)
{
    picture.fill(Qt::black);
    EXPECT_TRUE(tickAt(1500).isEmpty());
    const QRect first = tickAt(2100);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_LT(first.height(), picture.height() / 2);
    const QRect text = boundsOf(picture, isText);
    ASSERT_TRUE(text.isValid());
    EXPECT_TRUE(first.contains(text));
    EXPECT_EQ(overlay.state().ShownRecord, 1);

    // The same record: nothing to repaint.
    EXPECT_TRUE(tickAt(2500).isEmpty());
    // The gap: the text goes, the picture is clean.
    EXPECT_EQ(tickAt(3100), first);
    EXPECT_FALSE(boundsOf(picture, isText).isValid());
    // The second record: two lines, tags not drawn; the first starts where
    // a single line does, the last goes down to the bottom edge.
    const QRect second = tickAt(4100);
    EXPECT_EQ(second.top(), first.top());
    EXPECT_GT(boundsOf(picture, isText).bottom(), text.bottom());
    EXPECT_EQ(overlay.state().ShownRecord, 2);
    // Past the last: clean again.
    EXPECT_FALSE(tickAt(5100).isEmpty());
    EXPECT_FALSE(boundsOf(picture, isText).isValid());
}

// Resizing the window sets the font for the new width; the next tick draws
// the current subtitle again at that size.
TEST_F(SubtitleOverlayTest, ResizeRedrawsAtTheNewSizeOnTheNextTick)
{
    picture.fill(Qt::black);
    tickAt(2100);
    const int smallHeight = boundsOf(picture, isText).height();
    ASSERT_TRUE(tickAt(2200).isEmpty());

    picture = QImage(1280, 720, QImage::Format_RGB32);
    picture.fill(Qt::black);
    overlay.setFont(PlayerFont{}, picture.width(), 1280);
    EXPECT_EQ(overlay.state().ShownRecord, 0);
    EXPECT_FALSE(tickAt(2300).isEmpty());
    const QRect text = boundsOf(picture, isText);
    EXPECT_EQ(overlay.state().ShownRecord, 1);
    EXPECT_GT(text.height(), smallHeight * 3 / 2);
    EXPECT_NEAR(text.left() + text.right(), picture.width() - 1, 3);
}

// A rewrite of the text from the records while the preview shows: the
// picture shows the corrected text on the next tick.
TEST_F(SubtitleOverlayTest, RewrittenTextDrawnOnTheNextTick)
{
    picture.fill(Qt::black);
    tickAt(2100);
    const QRect before = boundsOf(picture, isText);
    store->RecordText[1] = QStringLiteral("FIRST, CORRECTED");
    overlay.rebuildLines(*store);
    EXPECT_FALSE(tickAt(2200).isEmpty());
    const QRect after = boundsOf(picture, isText);
    EXPECT_GT(after.width(), before.width());
    EXPECT_NEAR(after.left() + after.right(), picture.width() - 1, 3);
}

// Stop, Play or another video: the whole picture is repainted without the
// text, and the next tick draws it again.
TEST_F(SubtitleOverlayTest, ForgottenAfterAFullRepaint)
{
    picture.fill(Qt::black);
    tickAt(2100);
    overlay.forgetShown();
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        overlay.paint(painter);
    }
    EXPECT_FALSE(boundsOf(picture, isText).isValid());
    EXPECT_FALSE(tickAt(2100).isEmpty());
    EXPECT_TRUE(boundsOf(picture, isText).isValid());

    overlay.closed();
    EXPECT_FALSE(overlay.hasLines());
}
