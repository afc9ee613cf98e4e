#include "options/ConfigFile.h"
#include "options/SettingsSchema.h"
#include "support/TempFiles.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::TempFolder;

namespace {

bool anyFont(const QString &)
{
    return true;
}

// A value of the row other than the one it has, in the file's form, that
// the file's checks take as it is. Every type has one, so a new row is
// covered by the tests below without a line of its own.
QString otherValue(const SettingRow &row, const AppSettings &settings)
{
    const QString current = settingText(row, settings);
    switch (row.type) {
    case SettingType::Text:
        return QStringLiteral("/changed/") + row.key.toString();
    case SettingType::Language:
        return current == u"Slovensky" ? QStringLiteral("Deutsch") : QStringLiteral("Slovensky");
    case SettingType::Flag:
        return current == u"1" ? QStringLiteral("0") : QStringLiteral("1");
    case SettingType::Number:
        return QString::number(current.toInt() == row.high ? row.low : row.high);
    case SettingType::FontName:
        return QStringLiteral("Changed ") + row.key.toString();
    case SettingType::FontStyle:
        return QString::number((current.toInt() + 1) % 4);
    case SettingType::Volume:
        return QString::number((current.toInt() / 833 + 1) % (row.high + 1) * 833);
    case SettingType::TypeList:
        return current == u"srt;ssa;" ? QStringLiteral("txt;") : QStringLiteral("srt;ssa;");
    case SettingType::Encoding:
        return current == u"automatic" ? QStringLiteral("Windows-1251") : QStringLiteral("automatic");
    }
    return {};
}

// The settings with the row changed to its other value.
AppSettings changedAt(const SettingRow &row, AppSettings settings)
{
    SettingsReading reading{anyFont, {}};
    readSetting(row, otherValue(row, settings), settings, reading);
    return settings;
}

QString keyOf(const SettingRow &row)
{
    return row.key.toString();
}

} // namespace

TEST(SettingsSchema, KeysAreUniqueAndEveryRowHasItsDefault)
{
    QSet<QString> keys;
    const AppSettings fresh;
    AppSettings unset = fresh;
    for (const SettingRow &row : settingRows()) {
        SCOPED_TRACE(keyOf(row).toStdString());
        EXPECT_FALSE(keys.contains(keyOf(row)));
        keys.insert(keyOf(row));
        EXPECT_EQ(settingIndex(row.key), &row - settingRows().data());
        unset = changedAt(row, unset);
        EXPECT_FALSE(sameSetting(row, unset, fresh));
        setDefault(row, unset);
        EXPECT_TRUE(sameSetting(row, unset, fresh));
    }
    EXPECT_EQ(unset, fresh);
    EXPECT_EQ(settingIndex(u"No_such_key"), -1);
}

// Each setting alone written, read back and compared row by row: its own
// value comes back on its own line, and no other row takes it.
TEST(SettingsSchema, EachSettingIsWrittenReadBackAndComparedRowByRow)
{
    TempFolder folder;
    const QString path = folder.path("tolvane.ini");
    const AppSettings fresh;
    const std::span<const SettingRow> rows = settingRows();
    for (size_t k = 0; k < rows.size(); ++k) {
        const SettingRow &row = rows[k];
        SCOPED_TRACE(keyOf(row).toStdString());
        const QString value = otherValue(row, fresh);
        const AppSettings saved = changedAt(row, fresh);
        ASSERT_EQ(settingText(row, saved), value) << "the value is one the file's checks keep";
        ASSERT_FALSE(sameSetting(row, saved, fresh));

        ASSERT_TRUE(WriteConfigFile(path, configValuesFrom(saved)));
        EXPECT_TRUE(TempFolder::read(path).contains("\r\n" + keyOf(row).toUtf8() + '=' + value.toUtf8() + "\r\n"));
        const QStringList values = ReadConfigFile(path);
        ASSERT_EQ(size_t(values.size()), rows.size());
        EXPECT_EQ(values[qsizetype(k)], value);

        AppSettings read;
        applyConfigValues(values, read, anyFont);
        for (const SettingRow &other : rows)
            EXPECT_TRUE(sameSetting(other, read, saved)) << "read back: " << keyOf(other).toStdString();
    }
}

// Every setting changed at once: the file holds one line per row in the
// rows' order, CR LF, and each row reads back as it was.
TEST(SettingsSchema, EverySettingIsWrittenInRowOrderAndReadBack)
{
    AppSettings saved;
    QByteArray expected = "[Configuration]\r\n";
    for (const SettingRow &row : settingRows()) {
        const QString value = otherValue(row, saved);
        saved = changedAt(row, saved);
        expected += keyOf(row).toUtf8() + '=' + value.toUtf8() + "\r\n";
    }
    // The keys of the history's bound follow the older ones.
    EXPECT_TRUE(expected.contains("\r\nFallback_encoding=automatic\r\nUndo_steps="));

    TempFolder folder;
    const QString path = folder.path("tolvane.ini");
    ASSERT_TRUE(WriteConfigFile(path, configValuesFrom(saved)));
    EXPECT_EQ(TempFolder::read(path), expected);

    AppSettings read;
    const QStringList types = applyConfigValues(ReadConfigFile(path), read, anyFont);
    for (const SettingRow &row : settingRows())
        EXPECT_TRUE(sameSetting(row, read, saved)) << keyOf(row).toStdString();
    EXPECT_EQ(read, saved);
    EXPECT_EQ(types, QStringList({"srt", "ssa"}));
}

// Every row that names an engine field feeds it, and only from its own
// setting.
TEST(SettingsSchema, EachEngineRowFeedsTheEngine)
{
    int fed = 0;
    Settings untouched;
    for (const SettingRow &row : settingRows()) {
        if (std::holds_alternative<std::monostate>(row.engine))
            continue;
        SCOPED_TRACE(keyOf(row).toStdString());
        ++fed;
        AppSettings changed = changedAt(row, AppSettings());
        Settings engine;
        fillEngineSettings(changed, engine);
        if (const auto *field = std::get_if<EngineField<bool>>(&row.engine)) {
            EXPECT_EQ((*field)(engine), std::get<SettingField<bool>>(row.field)(changed));
            EXPECT_NE((*field)(engine), (*field)(untouched));
        } else if (const auto *field = std::get_if<EngineField<FallbackEncoding>>(&row.engine)) {
            EXPECT_EQ((*field)(engine), std::get<SettingField<FallbackEncoding>>(row.field)(changed));
            EXPECT_NE((*field)(engine), (*field)(untouched));
        } else {
            ADD_FAILURE() << "an engine field of a type this test does not know";
        }
    }
    EXPECT_EQ(fed, 4) << "Comma_in_SubRip, Advanced_automatic_repair, Backup_save, Fallback_encoding";
}
