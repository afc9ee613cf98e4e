/*
 * Carries the program's settings between a text file of key=value lines and the AppSettings
 * struct, with a plain list of strings in between. Loading runs ReadConfigFile, then
 * applyConfigValues; saving runs configValuesFrom, then WriteConfigFile. In that list a value is
 * tied to its key by position alone, so the order of ConfigKeys, the ConfigKey indices and
 * configValuesFrom have to agree. Numbers and switches that cannot be read leave the setting as it
 * was, so the struct handed in supplies the defaults.
 */
#include "options/ConfigFile.h"

#include "document/RegularFiles.h"
#include "document/TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <optional>

#include <unistd.h>

namespace tolvane {

namespace {

constexpr QStringView Header = u"[Configuration]";
constexpr QStringView LineBreak = u"\r\n";

// Lines end at LF or CR LF.
QList<QStringView> fileLines(QStringView text)
{
    // The pieces are views into the caller's text, which has to outlive them. A text ending in a
    // line break gives one empty last line, which matches no key.
    QList<QStringView> lines = text.split(u'\n');
    for (QStringView &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

// Nothing when the file cannot be opened or is over the limit; an empty file is an empty array,
// which then fails on the missing header.
std::optional<QByteArray> readLimited(const QString &path)
{
    const int fd = openRegularFileForReading(path);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // QFile takes over the descriptor only when open succeeds; after a failure it is still
        // ours and would leak if not closed here.
        if (fd >= 0)
            ::close(fd);
        return std::nullopt;
    }
    if (file.size() > MaxConfigFileBytes)
        return std::nullopt;
    // Devices that report no size are caught by reading one byte too many.
    QByteArray bytes = file.read(MaxConfigFileBytes + 1);
    if (bytes.size() > MaxConfigFileBytes)
        return std::nullopt;
    return bytes;
}

// A decimal number with an optional sign that fits an int.
std::optional<int> readInteger(QStringView text)
{
    qsizetype i = 0;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        ++i;
    // An empty text or a sign alone is not a number.
    if (i == text.size())
        return std::nullopt;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        // Checking after each digit keeps magnitude far from overflowing 64 bits, however long the
        // text is. One more than the largest int passes, because -2147483648 needs it; the same
        // digits without the minus are turned away after the loop.
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

// Any number but 0 is true, so "-1" and "2" are both true; otherwise the words True and False
// count in any case.
std::optional<bool> readBoolean(QStringView text)
{
    if (const auto number = readInteger(text))
        return *number != 0;
    if (text.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// An empty text, as a missing key gives, leaves the setting alone.
void applyBoolean(QStringView text, bool &setting)
{
    if (const auto value = readBoolean(text))
        setting = *value;
}

// With limits 3 and 33 a "50" becomes 33. A number too large for an int is not clamped but counts
// as unreadable, so the setting stays.
void applyClamped(QStringView text, int low, int high, int &setting)
{
    if (const auto value = readInteger(text))
        setting = std::clamp(*value, low, high);
}

// Unlike the other numbers, a style that cannot be read is regular.
FontStyleCode readFontStyle(QStringView text)
{
    // The clamp keeps the cast within the four named styles: "7" becomes Italic, "-1" Regular.
    const auto value = readInteger(text);
    return FontStyleCode(value ? std::clamp(*value, 0, 3) : 0);
}

// Without a fontInstalled function no name is accepted and the font keeps the one it has.
void applyFontName(const QString &name, QString &setting,
                   const std::function<bool(const QString &)> &fontInstalled)
{
    if (!name.isEmpty() && fontInstalled && fontInstalled(name))
        setting = name;
}

// 0xFFFFFF, the highest number the form 0x00BBGGRR can reach. Its negative serves as the lower
// limit, so that the numbers of system colours pass too.
constexpr int MaxColour = 16777215;

// Reads five neighbouring values from first on: name, size, style, colour, character set.
// appendFont writes them in the same order, and the two must change together.
void applyFont(const QStringList &values, int first, int maxSize, FontSetting &font,
               const std::function<bool(const QString &)> &fontInstalled)
{
    applyFontName(values.value(first), font.Name, fontInstalled);
    applyClamped(values.value(first + 1), 3, maxSize, font.Size);
    font.Style = readFontStyle(values.value(first + 2));
    applyClamped(values.value(first + 3), -MaxColour, MaxColour, font.Colour);
    applyClamped(values.value(first + 4), 0, 255, font.CharacterSet);
}

// The comparison is exact; typesNamed has already put the list in lower case.
bool isRegistrableType(const QString &token)
{
    return token == u"txt" || token == u"sub" || token == u"srt" || token == u"ssa";
}

// A separator ends a token only when the token is a known type; any other
// token runs on into the next one ("abc;srt" is the one token "abcsrt").
QStringList typesNamed(const QString &list)
{
    // For "SRT, sub" the comma ends "srt", the blank finds an empty token and does nothing, and
    // the call after the loop ends "sub". An unknown token still open at the end is dropped; a
    // type named twice is listed twice.
    QStringList types;
    QString token;
    const auto endToken = [&] {
        if (isRegistrableType(token)) {
            types.append(token);
            token.clear();
        }
    };
    for (const QChar c : list.toLower()) {
        if (c == u' ' || c == u',' || c == u';')
            endToken();
        else
            token.append(c);
    }
    endToken();
    return types;
}

// No types give an empty text, which is the state in which registering at load is off.
QString rememberedTypes(const QStringList &types)
{
    QString remembered;
    for (const QString &type : types)
        remembered += type + u';';
    return remembered;
}

// The track bar holds 0..12; the file keeps the position times 833.
constexpr int VolumeStep = 833;
constexpr int MaxVolumePosition = 12;

// Integer division undoes the multiplication in configValuesFrom: position 6 is stored as 4998,
// and 4998 to 5830 all read back as 6. Negative numbers end at 0, those above 9996 at 12.
void applyVolume(QStringView text, int &position)
{
    if (const auto value = readInteger(text))
        position = std::min(std::clamp(*value / VolumeStep, 0, 10000), MaxVolumePosition);
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The style goes out as the number of its FontStyleCode, so renumbering that enum would change the
// meaning of files already written.
void appendFont(QStringList &values, const FontSetting &font)
{
    values << font.Name << QString::number(font.Size) << QString::number(int(font.Style))
           << QString::number(font.Colour) << QString::number(font.CharacterSet);
}

// A line break inside a value (possible in a folder name) would split it into
// lines of its own that the reader takes for other keys.
QStringView firstLineOf(const QString &value)
{
    qsizetype cut = 0;
    while (cut < value.size() && value[cut] != u'\r' && value[cut] != u'\n')
        ++cut;
    return QStringView(value).first(cut);
}

// The file is 8-bit Windows-1250 whenever that code page can hold it and the
// bytes read back as the same text; otherwise (a Cyrillic folder name, or
// code-page bytes that happen to form valid UTF-8) it is UTF-8.
QByteArray fileBytes(const QString &text)
{
    // Decoding uses the same default fallback as ReadConfigFile, so the comparison shows what the
    // next load will get. The fallback encoding among the settings cannot be used for this file:
    // it is known only once the file has been read.
    if (const auto codePage = encodeText(text, {TextEncoding::Windows1250, false});
        codePage && decodeText(*codePage).text == text)
        return *codePage;
    if (const auto utf8 = encodeText(text, {TextEncoding::Utf8, false}))
        return *utf8;
    return text.toUtf8(); // a lone surrogate is written as U+FFFD
}

} // namespace

// An empty list means no usable file; otherwise there is one entry per key, empty where the file
// does not name the key.
QStringList ReadConfigFile(const QString &path)
{
    const auto bytes = readLimited(path);
    if (!bytes)
        return {};
    const QString text = decodeText(*bytes).text;
    const QList<QStringView> lines = fileLines(text);
    if (lines.isEmpty() || lines.first() != Header)
        return {};

    // With the equals sign a key does not match a longer one that merely begins with it.
    QStringList keysWithEquals;
    for (const QStringView key : ConfigKeys)
        keysWithEquals.append(key.toString() + u'=');

    QStringList values(ConfigKeyCount);
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QStringView line = lines[n];
        // Keys are tried in table order and the first one contained in the line takes it. When two
        // lines go to the same key, the later one wins.
        for (int k = 0; k < ConfigKeyCount; ++k) {
            if (line.contains(keysWithEquals[k])) {
                // Counted from the start of the line, wherever the key is.
                values[k] = line.mid(keysWithEquals[k].size()).toString();
                break;
            }
        }
    }
    return values;
}

bool WriteConfigFile(const QString &path, const QStringList &values)
{
    QString text = Header.toString();
    text += LineBreak;
    for (int k = 0; k < ConfigKeyCount; ++k) {
        // Held in a variable because firstLineOf returns a view into it. A list shorter than the
        // key table gives empty values for the rest.
        const QString value = values.value(k);
        text += ConfigKeys[k];
        text += u'=';
        text += firstLineOf(value);
        text += LineBreak;
    }
    const QByteArray bytes = fileBytes(text);

    // Through a link the file it leads to is replaced, and only a regular
    // file: a device or pipe of that name is left alone.
    const QString target = finalLinkTarget(path);
    if (fileNameKind(target) == FileNameKind::Other)
        return false;
    // The folder may not exist before the first save. The result needs no check, since opening the
    // file fails without the folder.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed or short
    // write leaves the earlier settings intact.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QStringList applyConfigValues(const QStringList &values, AppSettings &settings,
                              const std::function<bool(const QString &)> &fontInstalled)
{
    // Returning here also protects the texts below, which an empty value would overwrite.
    if (values.isEmpty())
        return {};
    using namespace ConfigKey;
    const auto value = [&](int key) { return values.value(key); };

    // Texts are taken as they come, even empty; configValuesFrom writes an empty language as
    // English.
    settings.LastAccessedFolder = value(LastAccessedFolder);
    settings.CurrentLanguage = value(Language);

    applyBoolean(value(Wordwrap), settings.WordWrap);
    applyFontName(value(FontName), settings.EditorFont.Name, fontInstalled);
    applyClamped(value(FontSize), 3, 33, settings.EditorFont.Size);
    settings.EditorFont.Style = readFontStyle(value(FontStyle));
    applyClamped(value(FontColour), -MaxColour, MaxColour, settings.EditorFont.Colour);
    applyClamped(value(RegionalSetting), 0, 255, settings.EditorFont.CharacterSet);

    applyBoolean(value(AutomaticSave), settings.AutomaticSave);
    applyClamped(value(AutomaticSaveTime), 1, 99, settings.AutomaticSaveMinutes);
    applyBoolean(value(SaveType), settings.AutoSaveWritesSavCopy);
    applyBoolean(value(BackupSave), settings.BackupSave);
    applyBoolean(value(Maximized), settings.Maximized);

    QStringList typesToRegister;
    // An empty value keeps the current list, but one without a known type, such as "abc", clears
    // it. What is remembered is rebuilt from the recognised types: "SRT, sub" becomes "srt;sub;".
    if (const QString list = value(RegisterExtensionsAtLoad); !list.isEmpty()) {
        typesToRegister = typesNamed(list);
        settings.RegisterAtLoad = rememberedTypes(typesToRegister);
    }

    applyBoolean(value(CommaInSubRip), settings.CommaInSubRip);
    applyFont(values, PlayerFontName, 50, settings.PlayerFont, fontInstalled);
    applyClamped(value(PlayerBrightness), 0, 10000, settings.PlayerBrightness);
    applyClamped(value(PlayerContrast), 0, 20000, settings.PlayerContrast);
    applyVolume(value(PlayerVolume), settings.PlayerVolumePosition);
    applyClamped(value(PlayerStep), 1, 99, settings.PlayerStep);
    applyBoolean(value(AdvancedAutomaticRepair), settings.AdvancedRepair);
    settings.SegmentText = value(SegmentText);
    // An unknown or missing name keeps the current fallback.
    if (const auto fallback = fallbackEncodingNamed(value(FallbackEncodingName)))
        settings.EncodingFallback = *fallback;
    return typesToRegister;
}

// Exactly one value per key, in key order: the editor font fills positions 3 to 7 and the player
// font 15 to 19. A value added or left out shifts all those after it to the wrong keys.
QStringList configValuesFrom(const AppSettings &settings)
{
    QStringList values;
    values << settings.LastAccessedFolder
           << (settings.CurrentLanguage.isEmpty() ? QStringLiteral("English") : settings.CurrentLanguage)
           << booleanText(settings.WordWrap);
    appendFont(values, settings.EditorFont);
    values << booleanText(settings.AutomaticSave) << QString::number(settings.AutomaticSaveMinutes)
           << booleanText(settings.AutoSaveWritesSavCopy) << booleanText(settings.BackupSave)
           << booleanText(settings.Maximized) << settings.RegisterAtLoad
           << booleanText(settings.CommaInSubRip);
    appendFont(values, settings.PlayerFont);
    values << QString::number(settings.PlayerBrightness) << QString::number(settings.PlayerContrast)
           << QString::number(settings.PlayerVolumePosition * VolumeStep)
           << QString::number(settings.PlayerStep) << booleanText(settings.AdvancedRepair)
           << settings.SegmentText << fallbackEncodingName(settings.EncodingFallback);
    return values;
}

// Beside the program when its folder can be written to, otherwise in the user's configuration
// folder. Only the last suffix is replaced, so "my.app.exe" gives "my.app.ini"; a name like
// ".tool" has no base and becomes ".tool.ini".
QString configFileNameFor(const QString &programPath)
{
    const QFileInfo program(programPath);
    const QString folder = program.absolutePath();
    if (QFileInfo(folder).isWritable()) {
        const QString base = program.completeBaseName();
        return folder + u'/' + (base.isEmpty() ? program.fileName() : base) + QStringLiteral(".ini");
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/tolvane/tolvane.ini");
}

} // namespace tolvane
