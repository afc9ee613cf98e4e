/*
 * Checks the conversion between the player's font, measured in pixels, and the stored setting,
 * which holds points and a single style code for bold and italic. Converting there and back must
 * give the same font, except for underline.
 */
#include "options/PlayerFontSetting.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tolvane;

TEST(PlayerFontSetting, TheConfigurationKeepsPointsAndTheStyleCode)
{
    // A fresh installation's player font is the dialog's default.
    EXPECT_EQ(playerFontFrom(AppSettings().PlayerFont), PlayerFont());
    EXPECT_EQ(fontSettingFrom(PlayerFont()), AppSettings().PlayerFont);

    PlayerFont font;
    font.family = QStringLiteral("Liberation Serif");
    font.pixelSize = 48;
    font.bold = true;
    font.italic = true;
    font.underline = true;
    font.colour = 65535;
    font.characterSet = 238;
    const FontSetting setting = fontSettingFrom(font);
    EXPECT_EQ(setting, (FontSetting{"Liberation Serif", 36, FontStyleCode::BoldItalic, 65535, 238}));
    // Underline is not kept.
    PlayerFont back = font;
    back.underline = false;
    EXPECT_EQ(playerFontFrom(setting), back);

    struct Sizes {
        int points;
        int pixels;
    };
    for (const Sizes s : {Sizes{3, 4}, Sizes{9, 12}, Sizes{10, 13}, Sizes{26, 35}, Sizes{50, 67}}) {
        // Points become pixels by 96/72, rounded to the nearest: 10 points are 13.33, so 13
        // pixels. Back again, 13 * 72/96 is 9.75, which rounds to 10, so sizes do not drift when
        // saved repeatedly.
        EXPECT_EQ(pixelsFromPoints(s.points), s.pixels) << s.points;
        EXPECT_EQ(pointsFromPixels(s.pixels), s.points) << s.pixels;
    }
    for (const FontStyleCode code :
         {FontStyleCode::Regular, FontStyleCode::Bold, FontStyleCode::BoldItalic, FontStyleCode::Italic}) {
        FontSetting styled = setting;
        styled.Style = code;
        EXPECT_EQ(fontSettingFrom(playerFontFrom(styled)).Style, code);
    }
}
