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

// Every setting the configuration file keeps between runs. Some of them
// belong to the video preview and the file-type registration: they are read,
// kept and written back unchanged until those parts use them. Each is one row
// of the settings schema (options/SettingsSchema.cpp), which gives its key,
// its range and its value of a fresh installation.
struct AppSettings {
    // The values of a fresh installation, from the schema; a field that has
    // no row is zero or empty.
    AppSettings();

    QString LastAccessedFolder; // the current folder when the settings are saved
    QString CurrentLanguage;
    bool WordWrap{};
    // Its colour is the document's TextColour.
    FontSetting EditorFont;
    bool AutomaticSave{};
    int AutomaticSaveMinutes{};
    bool AutoSaveWritesSavCopy{}; // otherwise auto-save does a normal save
    bool BackupSave{};
    bool Maximized{};
    // The file types registered at start, each followed by ";" ("srt;sub;");
    // registering at load is on exactly when this is not empty.
    QString RegisterAtLoad;
    bool CommaInSubRip{};
    FontSetting PlayerFont;
    int PlayerBrightness{};     // track-bar position, 0..10000
    int PlayerContrast{};       // track-bar position, 0..20000
    int PlayerVolumePosition{}; // track-bar position, 0..12
    int PlayerStep{};
    bool AdvancedRepair{};
    QString SegmentText;
    FallbackEncoding EncodingFallback;
    // The bound of the history of changes: its steps, and the memory they
    // take together.
    int UndoSteps = 200;
    int UndoMemoryMB = 64;

    bool operator==(const AppSettings &) const = default;
};

// The part of the settings the engine's operations read: the schema's rows
// that name an engine field.
void fillEngineSettings(const AppSettings &app, Settings &engine);

} // namespace tolvane
