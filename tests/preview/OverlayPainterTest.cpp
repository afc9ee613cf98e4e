// The subtitle drawn over a picture: where its lines stand, its outline,
// and the area that is repainted when it changes or goes.

#include "preview/OverlayPainter.h"

#include "support/GuiApplication.h"
#include "support/OverlayPixels.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::boundsOf;

namespace {

// A grey canvas, so that the black outline shows as well as the white text.
const QColor Canvas(128, 128, 128);
const QSize CanvasSize(640, 360);

class OverlayPainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureGuiApplication(); }

    void SetUp() override
    {
        overlay.setFont(overlayFontFor(PlayerFont{}, 1920, 1920));
        image.fill(Canvas);
    }

    QRect draw(const QStringList &lines)
    {
        const QRect area = overlay.place(lines, image.size());
        QPainter painter(&image);
        overlay.paint(painter);
        return area;
    }

    OverlayPainter overlay;
    QImage image{CanvasSize, QImage::Format_RGB32};
};

bool isText(QRgb pixel)
{
    return qGray(pixel) > 200;
}

bool isChanged(QRgb pixel)
{
    return QColor(pixel) != Canvas;
}

} // namespace

TEST_F(OverlayPainterTest, FontFollowsTheWindowsShareOfTheScreen)
{
    struct Case {
        int pixelSize;
        int window;
        int screen;
        int points;
        int outline;
    } cases[] = {
        {35, 1920, 1920, 26, 2}, // the player font's 26 points as they are
        {35, 960, 1920, 13, 1},
        {35, 3840, 1920, 52, 5},
        {35, 10, 1920, 1, 0}, // never below one point
        {67, 1920, 1920, 50, 5},
    };
    for (const Case &c : cases) {
        PlayerFont font;
        font.pixelSize = c.pixelSize;
        const OverlayFont overlayFont = overlayFontFor(font, c.window, c.screen);
        EXPECT_EQ(overlayFont.size, c.points) << c.pixelSize << " " << c.window;
        EXPECT_EQ(overlayFont.font.pixelSize(), pixelsFromPoints(c.points));
        EXPECT_EQ(overlayFont.outlineWidth(), c.outline);
    }
    PlayerFont coloured;
    coloured.colour = 0x0080FF; // 0x00BBGGRR
    EXPECT_EQ(overlayFontFor(coloured, 1, 1).colour, QColor(0xFF, 0x80, 0x00));
}

// A single line stands one line height above the bottom edge; of two lines
// the last touches it. Capitals end on the baseline.
TEST_F(OverlayPainterTest, LinesCentredAndStandingOnTheBottom)
{
    const QFontMetrics metrics(overlay.font().font);
    struct Case {
        QStringList lines;
        int lastBaseline;
    } cases[] = {
        {{QStringLiteral("HELLO WORLD")}, CanvasSize.height() - 2 * metrics.height() + metrics.ascent()},
        {{QStringLiteral("HELLO"), QStringLiteral("WIDE WORLD HERE")},
         CanvasSize.height() - metrics.height() + metrics.ascent()},
    };
    for (const Case &c : cases) {
        image.fill(Canvas);
        draw(c.lines);
        const QRect text = boundsOf(image, isText);
        ASSERT_TRUE(text.isValid()) << c.lines.join(u'|').toStdString();
        EXPECT_NEAR(text.left() + text.right(), CanvasSize.width() - 1, 3) << c.lines.join(u'|').toStdString();
        EXPECT_NEAR(text.bottom(), c.lastBaseline - 1, 1) << c.lines.join(u'|').toStdString();
        // The last line is centred on its own.
        const QRect lastLine = boundsOf(image, isText, QRect(0, c.lastBaseline - metrics.ascent(), CanvasSize.width(),
                                                             metrics.ascent()));
        EXPECT_NEAR(lastLine.left() + lastLine.right(), CanvasSize.width() - 1, 3) << c.lines.join(u'|').toStdString();
    }
}

// The outline is the outline width wide on every side, and the area given
// back holds all the text drew, its outline included.
TEST_F(OverlayPainterTest, OutlineAroundTheTextInsideTheTextArea)
{
    PlayerFont big;
    big.pixelSize = 67; // 50 points: a 5-pixel outline
    overlay.setFont(overlayFontFor(big, 1, 1));
    const QRect area = draw({QStringLiteral("HELLO"), QString(), QStringLiteral("WORLD")});
    const QRect text = boundsOf(image, isText);
    const QRect drawn = boundsOf(image, isChanged);
    EXPECT_NEAR(text.left() - drawn.left(), 5, 1);
    EXPECT_NEAR(drawn.right() - text.right(), 5, 1);
    EXPECT_NEAR(text.top() - drawn.top(), 5, 1);
    EXPECT_EQ(area.left(), 0);
    EXPECT_EQ(area.right(), CanvasSize.width() - 1);
    EXPECT_EQ(area.bottom(), CanvasSize.height() - 1);
    EXPECT_EQ(area.top(), overlay.overlayTop());
    EXPECT_TRUE(area.contains(drawn)) << area.top() << " " << drawn.top();
}

// Repainting the area the wipe gives back, with nothing drawn over it,
// leaves the picture as it was before the text.
TEST_F(OverlayPainterTest, WipeTakesAllTheTextAway)
{
    draw({QStringLiteral("Gone"), QStringLiteral("gone, gjy")});
    ASSERT_TRUE(boundsOf(image, isChanged).isValid());
    const QRect area = overlay.wipe();
    EXPECT_TRUE(overlay.isEmpty());
    {
        QPainter painter(&image);
        painter.fillRect(area, Canvas);
        overlay.paint(painter);
    }
    EXPECT_FALSE(boundsOf(image, isChanged).isValid());
    // Nothing on the picture: nothing more to wipe.
    EXPECT_TRUE(overlay.wipe().isEmpty());
}
