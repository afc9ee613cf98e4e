#pragma once

#include <QString>
#include <QtGlobal>

namespace tolvane {

// The font in which subtitles are drawn over the film and measured by smart
// wrap by width. Sizes are character heights in pixels; the configuration
// file keeps points, converted at 96 pixels per inch.
struct PlayerFont {
    QString family = QStringLiteral("Arial");
    int pixelSize = 35;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    qint32 colour = 0xFFFFFF; // 0x00BBGGRR, white
    int characterSet = 0;     // kept for the configuration file only

    bool operator==(const PlayerFont &) const = default;
};

constexpr int ScreenPixelsPerInch = 96;

// Points to pixels and back, rounding halves away from zero as the screen
// conversion does: 26 points are 35 pixels, 35 pixels 26 points.
constexpr int pixelsFromPoints(int points)
{
    const int product = points * ScreenPixelsPerInch;
    return product >= 0 ? (product + 36) / 72 : -((-product + 36) / 72);
}

constexpr int pointsFromPixels(int pixels)
{
    const int product = pixels * 72;
    return product >= 0 ? (product + ScreenPixelsPerInch / 2) / ScreenPixelsPerInch
                        : -((-product + ScreenPixelsPerInch / 2) / ScreenPixelsPerInch);
}

static_assert(pixelsFromPoints(26) == 35 && pointsFromPixels(35) == 26);

} // namespace tolvane
