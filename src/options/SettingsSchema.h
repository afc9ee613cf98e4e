#pragma once

#include "document/Settings.h"
#include "options/AppSettings.h"
#include "texts/TextKey.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <span>
#include <variant>

namespace tolvane {

// How a setting is written in the configuration file and read back.
enum class SettingType {
    Text,      // taken as it is
    Language,  // taken as it is; an empty one is written as English
    Flag,      // written 1 or 0; read as a number (0 is false) or True/False
    Number,    // a decimal number, clamped to the row's range
    FontName,  // taken only when a font of that name is installed
    FontStyle, // FontStyleCode, clamped to 0..3; one that cannot be read is regular
    Volume,    // the volume bar's position, kept times 833
    TypeList,  // the file types to register at load, each followed by ";"
    Encoding,  // the fallback encoding's name, or "automatic"
};

template <typename T>
using SettingField = T &(*)(AppSettings &);
template <typename T>
using EngineField = T &(*)(Settings &);

using AnySettingField = std::variant<SettingField<QString>, SettingField<bool>, SettingField<int>,
                                     SettingField<FontStyleCode>, SettingField<FallbackEncoding>>;
// The engine's copy of a setting, of the same type; most have none.
using AnyEngineField = std::variant<std::monostate, EngineField<bool>, EngineField<FallbackEncoding>>;
// A text default is an encoding's name for an Encoding row.
using SettingDefault = std::variant<QStringView, bool, int>;

// One setting: its line in the configuration file, its value in
// AppSettings and in the engine, and the control of the options dialog that
// shows it. A new setting is one more row; the file, the engine's settings
// and the dialog follow from it.
struct SettingRow {
    QStringView key; // the file's key; the rows are in the file's order
    SettingType type;
    AnySettingField field;
    SettingDefault defaultValue;
    int low = 0; // a Number's range
    int high = 0;
    AnyEngineField engine = std::monostate{};
    // The options dialog's control by its object name; nullptr where the
    // dialog does not show the setting. The five parts of the editor's font
    // share the font button.
    const char *control = nullptr;
    std::optional<TextKey> caption = std::nullopt;
    const char16_t *captionSuffix = u"";
    // Where the caption goes when not on the control itself (a text box's
    // or a list's label).
    const char *captionControl = nullptr;
};

// The rows, in the order of the configuration file.
std::span<const SettingRow> settingRows();

// The index of the row of the key, or -1.
int settingIndex(QStringView key);

// What reading needs of the machine, and what it found for the caller.
struct SettingsReading {
    // Whether a font of the name is installed (compared without regard to
    // case); without it no font name is taken.
    std::function<bool(const QString &)> fontInstalled;
    // The types named by the list to register at load, in order; filled
    // only when the file gives a list.
    QStringList typesToRegister;
};

// The setting as the file writes it.
QString settingText(const SettingRow &row, const AppSettings &settings);

// Takes a value of the file with the row's checks; a value that cannot be
// read keeps the setting.
void readSetting(const SettingRow &row, QStringView text, AppSettings &settings, SettingsReading &reading);

// Takes a text in the form settingText gives (one this program made, such as
// a control's value) without the file's checks.
void takeSettingText(const SettingRow &row, QStringView text, AppSettings &settings);

// The row's setting of a fresh installation.
void setDefault(const SettingRow &row, AppSettings &settings);

void copySetting(const SettingRow &row, const AppSettings &from, AppSettings &to);

bool sameSetting(const SettingRow &row, const AppSettings &a, const AppSettings &b);

} // namespace tolvane
