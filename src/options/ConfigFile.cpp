#include "options/ConfigFile.h"

#include "document/RegularFiles.h"
#include "document/TextEncoding.h"
#include "options/SettingsSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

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

QStringList ReadConfigFile(const QString &path)
{
    const auto bytes = readLimited(path);
    if (!bytes)
        return {};
    const QString text = decodeText(*bytes).text;
    const QList<QStringView> lines = fileLines(text);
    if (lines.isEmpty() || lines.first() != Header)
        return {};

    const std::span<const SettingRow> rows = settingRows();
    QStringList keysWithEquals;
    for (const SettingRow &row : rows)
        keysWithEquals.append(row.key.toString() + u'=');

    QStringList values(rows.size());
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QStringView line = lines[n];
        for (qsizetype k = 0; k < keysWithEquals.size(); ++k) {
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
    const std::span<const SettingRow> rows = settingRows();
    for (size_t k = 0; k < rows.size(); ++k) {
        const QString value = values.value(qsizetype(k));
        text += rows[k].key;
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
    QDir().mkpath(QFileInfo(target).absolutePath());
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
    if (values.isEmpty())
        return {};
    SettingsReading reading{fontInstalled, {}};
    const std::span<const SettingRow> rows = settingRows();
    for (size_t k = 0; k < rows.size(); ++k)
        readSetting(rows[k], values.value(qsizetype(k)), settings, reading);
    return reading.typesToRegister;
}

QStringList configValuesFrom(const AppSettings &settings)
{
    QStringList values;
    for (const SettingRow &row : settingRows())
        values.append(settingText(row, settings));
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
