#pragma once

#include "document/DocumentStore.h"
#include "document/Settings.h"

#include <QString>
#include <QtGlobal>

namespace tolvane {

// How a font's bold and italic are stored in the configuration file.
// Underline and strike-out are not stored.
enum class FontStyleCode : int { Regular = 0, Bold = 1, BoldItalic = 2, Italic = 3 };

inline FontStyleCode fontStyleCodeFor(bool bold, bool italic)
{
    if (bold)
        return italic ? FontStyleCode::BoldItalic : FontStyleCode::Bold;
    return italic ? FontStyleCode::Italic : FontStyleCode::Regular;
}

inline bool isBold(FontStyleCode code)
{
    return code == FontStyleCode::Bold || code == FontStyleCode::BoldItalic;
}

inline bool isItalic(FontStyleCode code)
{
    return code == FontStyleCode::Italic || code == FontStyleCode::BoldItalic;
}

// Qt has no font character sets; the stored number (0..255) is kept so that
// a file written elsewhere keeps its value.
constexpr int DefaultCharacterSet = 0;

// Colours are stored as the number 0x00BBGGRR; negative numbers name system
// colours.
constexpr qint32 WhiteColour = 0xFFFFFF;

struct FontSetting {
    QString Name;
    int Size = 10; // points
    FontStyleCode Style = FontStyleCode::Regular;
    qint32 Colour = 0;
    int CharacterSet = DefaultCharacterSet;

    bool operator==(const FontSetting &) const = default;
};

// Every setting the configuration file keeps between runs, with the values
// of a fresh installation. Some of them belong to the video preview and the
// file-type registration: they are read, kept and written back unchanged
// until those parts use them.
struct AppSettings {
    QString LastAccessedFolder; // the current folder when the settings are saved
    QString CurrentLanguage = QStringLiteral("English");
    bool WordWrap = true;
    // Its colour is the document's TextColour.
    FontSetting EditorFont{QStringLiteral("Arial"), 10, FontStyleCode::Regular, DefaultTextColour,
                           DefaultCharacterSet};
    bool AutomaticSave = true;
    int AutomaticSaveMinutes = 5;
    bool AutoSaveWritesSavCopy = true; // otherwise auto-save does a normal save
    bool BackupSave = true;
    bool Maximized = false;
    // The file types registered at start, each followed by ";" ("srt;sub;");
    // registering at load is on exactly when this is not empty.
    QString RegisterAtLoad;
    bool CommaInSubRip = true;
    // 26 points is a character height of 35 pixels on a 96 dpi screen.
    FontSetting PlayerFont{QStringLiteral("Arial"), 26, FontStyleCode::Regular, WhiteColour,
                           DefaultCharacterSet};
    int PlayerBrightness = 2000;  // track-bar position, 0..10000
    int PlayerContrast = 10000;   // track-bar position, 0..20000
    int PlayerVolumePosition = 6; // track-bar position, 0..12
    int PlayerStep = 5;
    bool AdvancedRepair = true;
    QString SegmentText = QStringLiteral("CD");
    FallbackEncoding EncodingFallback;

    bool operator==(const AppSettings &) const = default;
};

// The part of the settings the engine's operations read.
inline void fillEngineSettings(const AppSettings &app, Settings &engine)
{
    engine.CommaInSubRip = app.CommaInSubRip;
    engine.AdvancedRepair = app.AdvancedRepair;
    engine.BackupSave = app.BackupSave;
    engine.EncodingFallback = app.EncodingFallback;
}

} // namespace tolvane
