// Arbitrary bytes as tolvane.ini, read as the program reads it at start.
// Checked: the values written back read back the same (up to a line
// break a value holds), and the settings
// they give, saved and read at the next start, are saved the same again.

#include "FuzzCheck.h"
#include "options/AppSettings.h"
#include "options/ConfigFile.h"
#include "options/SettingsSchema.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace tolvane::fuzz {

namespace {

struct ConfigFuzz {
    QTemporaryDir folder;
    QString input = folder.filePath(QStringLiteral("input/tolvane.ini"));
    QString written = folder.filePath(QStringLiteral("written/tolvane.ini"));
};

ConfigFuzz &configFuzz()
{
    static ConfigFuzz *fuzz = new ConfigFuzz;
    if (!QDir().mkpath(QFileInfo(fuzz->input).absolutePath()))
        std::abort();
    return *fuzz;
}

// Some fonts are installed, some not; the program compares the names
// without regard to case. No font's name holds a control character.
bool fontInstalled(const QString &name)
{
    static const QRegularExpression fontName(QStringLiteral("^[A-Za-z][A-Za-z0-9 ]*$"));
    return fontName.match(name).hasMatch() && name.toLower().front() < u'n';
}

// A value is written up to its first line break; a lone CR inside a line
// of the file is one too.
QStringList firstLines(QStringList values)
{
    for (QString &value : values) {
        const qsizetype cut = value.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
        if (cut >= 0)
            value.truncate(cut);
    }
    return values;
}

} // namespace

} // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tolvane;
    using namespace tolvane::fuzz;
    ConfigFuzz &f = configFuzz();
    writeFuzzFile(f.input, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

    const QStringList values = ReadConfigFile(f.input);
    check(values.isEmpty() || values.size() == qsizetype(settingRows().size()));
    if (values.isEmpty())
        return 0;
    check(WriteConfigFile(f.written, values));
    check(ReadConfigFile(f.written) == firstLines(values));

    // The settings saved at the end of a session are read at the next start
    // as they were: from the first save on, every save writes the same
    // values (the first drops what a value held after a line break, and an
    // empty language becomes English).
    const auto saveAndRead = [&f](const QStringList &read, QStringList &types) {
        AppSettings settings;
        types = applyConfigValues(read, settings, fontInstalled);
        const QStringList saved = configValuesFrom(settings);
        check(WriteConfigFile(f.written, saved));
        return saved;
    };
    QStringList types, nextTypes, lastTypes;
    saveAndRead(values, types);
    const QStringList saved = saveAndRead(ReadConfigFile(f.written), nextTypes);
    check(saveAndRead(ReadConfigFile(f.written), lastTypes) == saved);
    check(nextTypes == types && lastTypes == types);
    return 0;
}
