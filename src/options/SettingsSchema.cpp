/*
 * A single table, Rows, describes how each stored setting is kept: its key, its kind, the
 * AppSettings member that holds it, its default and its limits. The functions below take a row and
 * work through its field accessor, so the conversion rules live in one place. Text read from
 * outside passes through readSetting, which filters and limits it; settingText turns the value
 * back into text. The AppSettings constructor fills a new object from the defaults, which matters
 * because readSetting often leaves the present value alone when it cannot use the text.
 * fillEngineSettings then carries over the rows that also name a member of the engine's Settings.
 */
#include "options/SettingsSchema.h"

#include "document/DocumentStore.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace tolvane {

namespace {

constexpr int MaxColour = 16777215;

// The volume bar holds 0..12; the file keeps the position times 833.
constexpr int VolumeStep = 833;
constexpr int MaxVolumePosition = 12;

using T = SettingType;

// The field's return type has to agree with the row's type: QString for Text, Language, FontName
// and TypeList, bool for Flag, int for Number and Volume, and FontStyleCode and FallbackEncoding
// for their own kinds. std::get throws on a mismatch, at run time. Defaults are stored without
// being checked against low and high, so keep them within the range. With two equal keys,
// settingIndex would find only the first.
constexpr SettingRow Rows[] = {
    {.key = u"Last_accessed_folder",
     .type = T::Text,
     .field = [](AppSettings &s) -> QString & { return s.LastAccessedFolder; },
     .defaultValue = u""},
    {.key = u"Language",
     .type = T::Language,
     .field = [](AppSettings &s) -> QString & { return s.CurrentLanguage; },
     .defaultValue = u"English"},
    {.key = u"Wordwrap",
     .type = T::Flag,
     .field = [](AppSettings &s) -> bool & { return s.WordWrap; },
     .defaultValue = true,
     .control = "cbWordWrap",
     .caption = TextKey::C6},
    // The editor's font; its colour is the document's text colour.
    {.key = u"Font_name",
     .type = T::FontName,
     .field = [](AppSettings &s) -> QString & { return s.EditorFont.Name; },
     .defaultValue = u"Arial",
     .control = "btnChooseFont",
     .caption = TextKey::B16},
    {.key = u"Font_size",
     .type = T::Number,
     .field = [](AppSettings &s) -> int & { return s.EditorFont.Size; },
     .defaultValue = 10,
     .low = 3,
     .high = 33,
     .control = "btnChooseFont"},
    {.key = u"Font_style",
     .type = T::FontStyle,
     .field = [](AppSettings &s) -> FontStyleCode & { return s.EditorFont.Style; },
     .defaultValue = 0,
     .control = "btnChooseFont"},
    {.key = u"Font_colour",
     .type = T::Number,
     .field = [](AppSettings &s) -> int & { return s.EditorFont.Colour; },
     .defaultValue = DefaultTextColour,
     .low = -MaxColour,
     .high = MaxColour,
     .control = "btnChooseFont"},
    {.key = u"Regional_setting",
     .type = T::Number,
     .field = [](AppSettings &s) -> int & { return s.EditorFont.CharacterSet; },
     .defaultValue = DefaultCharacterSet,
     .low = 0,
     .high = 255,
     .control = "btnChooseFont"},
    {.key = u"Automatic_save",
     .type = T::Flag,
     .field = [](AppSettings &s) -> bool & { return s.AutomaticSave; },
     .defaultValue = true,
     .control = "cbAutomaticSave",
     .caption = TextKey::C8},
    {.key = u"Automatic_save_time",
     .type = T::Number,
     .field = [](AppSettings &s) -> int & { return s.AutomaticSaveMinutes; },
     .defaultValue = 5,
     .low = 1,
     .high = 99,
     .control = "eMinutes",
     .caption = TextKey::L20,
     .captionControl = "MinutesLabel"},
    // 1: auto-save writes a .sav copy; 0: it does a normal save.
    {.key = u"Save_type",
     .type = T::Flag,
     .field = [](AppSettings &s) -> bool & { return s.AutoSaveWritesSavCopy; },
     .defaultValue = true,
     .control = "rbSaveSav",
     .caption = TextKey::R9},
    {.key = u"Backup_save",
     .type = T::Flag,
     .field = [](AppSettings &s) -> bool & { return s.BackupSave; },
     .defaultValue = true,
     .engine = [](Settings &e) -> bool & { return e.BackupSave; },
     .control = "cbSaveBackup",
     .caption = TextKey::C9},
    {.key = u"Maximized",
     .type = T::Flag,
     .field = [](AppSettings &s) -> bool & { return s.Maximized; },
     .defaultValue = false},
    {.key = u"Register_these_extensions_at_load",
     .type = T::TypeList,
     .field = [](AppSettings &s) -> QString & { return s.RegisterAtLoad; },
     .defaultValue = u"",
     .control = "cbAutomaticallyRegister",
     .caption = TextKey::C7},
    {.key = u"Comma_in_SubRip",
     .type = T::Flag,
     .field = [](AppSettings &s) -> bool & { return s.CommaInSubRip; },
     .defaultValue = true,
     .engine = [](Settings &e) -> bool & { return e.CommaInSubRip; },
     .control = "rbComma",
     .caption = TextKey::R11,
     .captionSuffix = u" (hh:mm:ss,zzz)"},
    // 26 points is a character height of 35 pixels on a 96 dpi screen.
    {.key = u"Player_font_name",
     .type = T::FontName,
     .field = [](AppSettings &s) -> QString & { return s.PlayerFont.Name; },
     .defaultValue = u"Arial"},
    {.key = u"Player_font_size",
     .type = T::Number,
     .field = [](AppSettings &s) -> int & { return s.PlayerFont.Size; },
     .defaultValue = 26,
     .low = 3,
     .high = 50},
    {.key = u"Player_font_style",
     .type = T::FontStyle,
     .field = [](AppSettings &s) -> FontStyleCode & { return s.PlayerFont.Style; },
     .defaultValue = 0},
    {.key = u"Player_font_colour",
     .type = T::Number,
     .field = [](AppSettings &s) -> int & { return s.PlayerFont.Colour; },
     .defaultValue = WhiteColour,
     .low = -MaxColour,
     .high = MaxColour},
    {.key = u"Player_regional_setting",
     .type = T::Number,
     .field = [](AppSettings &s) -> int & { return s.PlayerFont.CharacterSet; },
     .defaultValue = DefaultCharacterSet,
     .low = 0,
     .high = 255},
    {.key = u"Player_brightness",
     .type = T::Number,
     .field = [](AppSettings &s) -> int & { return s.PlayerBrightness; },
     .defaultValue = 2000,
     .low = 0,
     .high = 10000},
    {.key = u"Player_contrast",
     .type = T::Number,
     .field = [](AppSettings &s) -> int & { return s.PlayerContrast; },
     .defaultValue = 10000,
     .low = 0,
     .high = 20000},
    {.key = u"Player_volume",
     .type = T::Volume,
     .field = [](AppSettings &s) -> int & { return s.PlayerVolumePosition; },
     .defaultValue = 6,
     .low = 0,
     .high = MaxVolumePosition},
    {.key = u"Player_step",
     .type = T::Number,
     .field = [](AppSettings &s) -> int & { return s.PlayerStep; },
     .defaultValue = 5,
     .low = 1,
     .high = 99},
    {.key = u"Advanced_automatic_repair",
     .type = T::Flag,
     .field = [](AppSettings &s) -> bool & { return s.AdvancedRepair; },
     .defaultValue = true,
     .engine = [](Settings &e) -> bool & { return e.AdvancedRepair; },
     .control = "cbAdvancedAutomaticRepair",
     .caption = TextKey::C10},
    {.key = u"Segment_text",
     .type = T::Text,
     .field = [](AppSettings &s) -> QString & { return s.SegmentText; },
     .defaultValue = u"CD"},
    {.key = u"Fallback_encoding",
     .type = T::Encoding,
     .field = [](AppSettings &s) -> FallbackEncoding & { return s.EncodingFallback; },
     .defaultValue = u"Windows-1250",
     .engine = [](Settings &e) -> FallbackEncoding & { return e.EncodingFallback; },
     .control = "cbFallbackEncoding", .caption = TextKey::NonUnicodeReadAs, .captionControl = "FallbackEncodingLabel"},
    {.key = u"Undo_steps", .type = T::Number, .field = [](AppSettings &s) -> int & { return s.UndoSteps; },
     .defaultValue = 200, .low = 1, .high = 9999, .control = "eUndoSteps", .caption = TextKey::UndoStepsLabel,
     .captionControl = "UndoStepsLabel"},
    {.key = u"Undo_memory_MB", .type = T::Number, .field = [](AppSettings &s) -> int & { return s.UndoMemoryMB; },
     .defaultValue = 64, .low = 1, .high = 4096, .control = "eUndoMemory", .caption = TextKey::UndoMemoryLabel,
     .captionControl = "UndoMemoryLabel"},
};

// A decimal number with an optional sign that fits an int.
std::optional<int> readInteger(QStringView text)
{
    // Index of the first digit: 1 after a sign, otherwise 0.
    qsizetype i = 0;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        ++i;
    // Rejects both an empty text and a lone sign, which would otherwise come out as 0.
    if (i == text.size())
        return std::nullopt;
    // 64 bits leave room for one digit beyond the int range, so the limit can be tested after each
    // step without the sum overflowing, however long the text is.
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        // One more than the largest int is let through here because the smallest int has that
        // magnitude: "-2147483648" is valid.
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    // Catches the same magnitude without a minus: "2147483648" passes the loop but does not fit an
    // int.
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

// Accepts a number or the words True and False in any letter case. Anything else gives no value,
// which lets readSetting keep the setting as it is.
std::optional<bool> readBoolean(QStringView text)
{
    // Any number other than zero counts as true, so "2" and "-1" do as well as "1".
    if (const auto number = readInteger(text))
        return *number != 0;
    if (text.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// The comparison is case-sensitive; typesNamed lowers its input before asking.
bool isRegistrableType(const QString &token)
{
    return token == u"txt" || token == u"sub" || token == u"srt" || token == u"ssa";
}

// A separator ends a token only when the token is a known type; any other
// token runs on into the next one ("abc;srt" is the one token "abcsrt").
QStringList typesNamed(QStringView list)
{
    // Order and repeats are kept: "srt,sub;srt" gives srt, sub, srt.
    QStringList types;
    QString token;
    const auto endToken = [&] {
        // An empty token is no known type either, so a run of separators such as "; " adds nothing
        // to the list.
        if (isRegistrableType(token)) {
            types.append(token);
            token.clear();
        }
    };
    for (const QChar c : list.toString().toLower()) {
        if (c == u' ' || c == u',' || c == u';')
            endToken();
        else
            token.append(c);
    }
    // The last token need not be followed by a separator. If it is unknown here, it is dropped,
    // together with whatever ran into it: "srt;abc;sub" gives only srt.
    endToken();
    return types;
}

// Every type gets a trailing semicolon, so srt and ssa become "srt;ssa;", a form that typesNamed
// reads back to the same list. No types give an empty string.
QString rememberedTypes(const QStringList &types)
{
    QString remembered;
    for (const QString &type : types)
        remembered += type + u';';
    return remembered;
}

// Field must be the alternative the row's variant really holds; std::get throws
// std::bad_variant_access otherwise. The result is a reference into settings, so assigning to it
// changes the setting.
template <typename Field>
auto &fieldOf(const SettingRow &row, AppSettings &settings)
{
    return std::get<Field>(row.field)(settings);
}

} // namespace

// The span refers to the static table, so it stays valid for the whole run of the program.
std::span<const SettingRow> settingRows()
{
    return Rows;
}

// The key must match exactly, including letter case. The result is the row's position in
// settingRows(), or -1 for an unknown key, which has to be tested before it is used as an index.
int settingIndex(QStringView key)
{
    const auto row = std::find_if(std::begin(Rows), std::end(Rows), [key](const SettingRow &r) { return r.key == key; });
    return row == std::end(Rows) ? -1 : int(row - std::begin(Rows));
}

QString settingText(const SettingRow &row, const AppSettings &settings)
{
    // The fields are reached through a mutable object; none is changed.
    AppSettings &s = const_cast<AppSettings &>(settings);
    switch (row.type) {
    case T::Text:
    case T::FontName:
    case T::TypeList:
        return fieldOf<SettingField<QString>>(row, s);
    // An empty language is given out as English, while the member itself stays empty.
    case T::Language: {
        const QString &language = fieldOf<SettingField<QString>>(row, s);
        return language.isEmpty() ? QStringLiteral("English") : language;
    }
    case T::Flag:
        return fieldOf<SettingField<bool>>(row, s) ? QStringLiteral("1") : QStringLiteral("0");
    case T::Number:
        return QString::number(fieldOf<SettingField<int>>(row, s));
    case T::FontStyle:
        return QString::number(int(fieldOf<SettingField<FontStyleCode>>(row, s)));
    // The member holds the bar's position and the text the scaled value: position 6 is written as
    // "4998". readSetting divides by the same step, so the two must change together.
    case T::Volume:
        return QString::number(fieldOf<SettingField<int>>(row, s) * VolumeStep);
    case T::Encoding:
        return fallbackEncodingName(fieldOf<SettingField<FallbackEncoding>>(row, s));
    }
    return {};
}

// Works on top of the values already in settings: for several kinds, text that cannot be used
// leaves the member untouched. The object should therefore hold its defaults, or the settings in
// force, beforehand.
void readSetting(const SettingRow &row, QStringView text, AppSettings &settings, SettingsReading &reading)
{
    switch (row.type) {
    case T::Text:
    case T::Language:
        fieldOf<SettingField<QString>>(row, settings) = text.toString();
        break;
    case T::FontName:
        // A name is taken only if the fontInstalled callback is set and accepts it; without a
        // callback, the font in force stays.
        if (!text.isEmpty() && reading.fontInstalled && reading.fontInstalled(text.toString()))
            fieldOf<SettingField<QString>>(row, settings) = text.toString();
        break;
    case T::TypeList:
        // An empty list leaves the one in force.
        if (!text.isEmpty()) {
            // The list goes to the caller through reading, and its normalised form into the
            // setting. "SRT, ssa" is remembered as "srt;ssa;". A text that is not empty but names
            // no known type, such as "abc", empties both.
            reading.typesToRegister = typesNamed(text);
            fieldOf<SettingField<QString>>(row, settings) = rememberedTypes(reading.typesToRegister);
        }
        break;
    case T::Flag:
        if (const auto value = readBoolean(text))
            fieldOf<SettingField<bool>>(row, settings) = *value;
        break;
    case T::Number:
        // A readable number is pulled into the row's range: a Font_size of "50" becomes 33. One
        // too large for an int counts as unreadable, so it keeps the old value instead of becoming
        // the upper limit.
        if (const auto value = readInteger(text))
            fieldOf<SettingField<int>>(row, settings) = std::clamp(*value, row.low, row.high);
        break;
    case T::FontStyle: {
        // Unlike the other numbers, a style that cannot be read is regular.
        const auto value = readInteger(text);
        // Codes run from 0 to 3: "7" becomes 3, "abc" becomes 0.
        fieldOf<SettingField<FontStyleCode>>(row, settings) = FontStyleCode(value ? std::clamp(*value, 0, 3) : 0);
        break;
    }
    case T::Volume:
        // Integer division rounds down to a bar position: "5000" gives 6, and "20000" gives 24,
        // which is cut to the row's high of 12. Negative values end at 0.
        if (const auto value = readInteger(text))
            fieldOf<SettingField<int>>(row, settings)
                = std::min(std::clamp(*value / VolumeStep, 0, 10000), row.high);
        break;
    case T::Encoding:
        if (const auto fallback = fallbackEncodingNamed(text))
            fieldOf<SettingField<FallbackEncoding>>(row, settings) = *fallback;
        break;
    }
}

// Expects text in the form settingText produces and does none of readSetting's range, font or list
// checks. Only "1" sets a flag, and a number that cannot be parsed becomes 0. An unknown encoding
// name keeps the present one.
void takeSettingText(const SettingRow &row, QStringView text, AppSettings &settings)
{
    std::visit(
        [&](auto field) {
            // The accessor returns a reference, so the assignments below write straight into
            // settings. The member's C++ type picks the branch; only the last one, shared by int
            // and FontStyleCode, needs row.type to tell a volume from a plain number.
            auto &value = field(settings);
            using Value = std::remove_reference_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, QString>)
                value = text.toString();
            else if constexpr (std::is_same_v<Value, bool>)
                value = text == u"1";
            else if constexpr (std::is_same_v<Value, FallbackEncoding>)
                value = fallbackEncodingNamed(text).value_or(value);
            else
                value = Value(row.type == T::Volume ? text.toInt() / VolumeStep : text.toInt());
        },
        row.field);
}

// The default's alternative must suit the member: a QStringView for QString and FallbackEncoding,
// a bool for flags, an int for the rest. A volume default is already a bar position (6), so it is
// not divided by VolumeStep.
void setDefault(const SettingRow &row, AppSettings &settings)
{
    std::visit(
        [&](auto field) {
            auto &value = field(settings);
            using Value = std::remove_reference_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, QString>)
                value = std::get<QStringView>(row.defaultValue).toString();
            else if constexpr (std::is_same_v<Value, bool>)
                value = std::get<bool>(row.defaultValue);
            else if constexpr (std::is_same_v<Value, FallbackEncoding>)
                value = fallbackEncodingNamed(std::get<QStringView>(row.defaultValue)).value_or(FallbackEncoding{});
            else
                value = Value(std::get<int>(row.defaultValue));
        },
        row.field);
}

// Copies the member itself, without passing through text, so nothing is limited or normalised on
// the way. The const_cast is there because accessors take a mutable object; from is only read.
void copySetting(const SettingRow &row, const AppSettings &from, AppSettings &to)
{
    std::visit([&](auto field) { field(to) = field(const_cast<AppSettings &>(from)); }, row.field);
}

// Compares the stored members, not their texts: an empty language differs from "English" here
// although settingText gives the same text for both.
bool sameSetting(const SettingRow &row, const AppSettings &a, const AppSettings &b)
{
    return std::visit(
        [&](auto field) { return field(const_cast<AppSettings &>(a)) == field(const_cast<AppSettings &>(b)); },
        row.field);
}

// Rows is constexpr, so it is ready even for an AppSettings object constructed during static
// initialisation. A member without a row gets no value from this loop.
AppSettings::AppSettings()
{
    for (const SettingRow &row : Rows)
        setDefault(row, *this);
}

// Overwrites only the engine members that some row names; the other members of engine keep their
// values.
void fillEngineSettings(const AppSettings &app, Settings &engine)
{
    for (const SettingRow &row : Rows) {
        std::visit(
            [&](auto appField) {
                std::visit(
                    [&](auto engineField) {
                        // Rows without an engine counterpart hold std::monostate and are passed
                        // over.
                        if constexpr (!std::is_same_v<decltype(engineField), std::monostate>) {
                            using Value = std::remove_reference_t<decltype(appField(std::declval<AppSettings &>()))>;
                            // The nested visits instantiate every pairing of member types,
                            // including ones that cannot be assigned, such as QString to bool;
                            // this test keeps those out of the compiled code. It also means that a
                            // row whose two accessors return different types would be skipped
                            // silently, so both must return the same type.
                            if constexpr (std::is_same_v<EngineField<Value>, decltype(engineField)>)
                                engineField(engine) = appField(const_cast<AppSettings &>(app));
                        }
                    },
                    row.engine);
            },
            row.field);
    }
}

} // namespace tolvane
