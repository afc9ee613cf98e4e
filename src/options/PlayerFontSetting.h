#pragma once

#include "document/PlayerFont.h"
#include "options/AppSettings.h"

namespace tolvane {

// The player font as the configuration file keeps it (size in points,
// underline and strike-out not kept) and back.
inline FontSetting fontSettingFrom(const PlayerFont &font)
{
    return {font.family, pointsFromPixels(font.pixelSize), fontStyleCodeFor(font.bold, font.italic), font.colour,
            font.characterSet};
}

inline PlayerFont playerFontFrom(const FontSetting &setting)
{
    PlayerFont font;
    font.family = setting.Name;
    font.pixelSize = pixelsFromPoints(setting.Size);
    font.bold = isBold(setting.Style);
    font.italic = isItalic(setting.Style);
    font.colour = setting.Colour;
    font.characterSet = setting.CharacterSet;
    return font;
}

} // namespace tolvane
