/*
 * Checks the path between the configuration file and AppSettings in both directions.
 * ReadConfigFile turns a file into a list of texts, one per settings row, and applyConfigValues
 * puts them into the settings; configValuesFrom and WriteConfigFile go the other way. An empty
 * list means that no configuration was read, which differs from a full list of empty texts. Values
 * are addressed by row, so helpers look up a key's place before a test fills or checks it. Later
 * tests cover where the file lives and what is passed to the engine's Settings.
 */
#include "options/ConfigFile.h"
#include "options/AppSettings.h"
#include "options/SettingsSchema.h"
#include "support/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace tolvane;
using tolvane::test::TempFolder;

namespace {

QByteArray configFile(const QByteArray &body)
{
    return "[Configuration]\r\n" + body;
}

// Takes the place of the check for installed fonts, so that results do not depend on the machine.
bool anyFont(const QString &)
{
    return true;
}

bool onlyDejaVu(const QString &name)
{
    return name.compare(u"DejaVu Sans", Qt::CaseInsensitive) == 0;
}

const qsizetype RowCount = qsizetype(settingRows().size());

// The place of a key's value in the value lists.
qsizetype at(QStringView key)
{
    // The callers use the result as an index into a list of RowCount values, so the key must be
    // spelled exactly as in the settings table.
    const int index = settingIndex(key);
    EXPECT_GE(index, 0) << key.toString().toStdString();
    return index;
}

// The other values stay empty, which is also how a key that is missing from the file arrives.
QStringList valuesWith(QStringView key, const QString &value)
{
    QStringList values(RowCount);
    values[at(key)] = value;
    return values;
}

// Restores an environment variable when the test ends.
class EnvironmentOverride {
public:
    // The old state is taken in the initialisers, before the body overwrites it. The name is kept
    // as a pointer and has to outlive the object, as a literal does.
    EnvironmentOverride(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentOverride()
    {
        // qgetenv gives an empty result both for an unset variable and for an empty one; the flag
        // tells them apart, so an unset variable is unset again.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(ConfigFile, ReadsTheLinesAfterTheHeader)
{
    // The reader drops as many characters from the start of the line as "key=" is long, wherever
    // the key was found. "Font_size=" has 10, so two blanks in front leave "e=12". In
    // "Segment_text=Wordwrap=1" Wordwrap comes first in key order, and dropping 9 characters
    // leaves "ext=Wordwrap=1". Case matters because "Player_font_size=" would otherwise contain
    // "Font_size=".
    struct Case {
        const char *name;
        QByteArray body;
        QStringView key;
        QString value;
    } cases[] = {
        {"plain line", "Font_size=12\r\n", u"Font_size", "12"},
        {"LF line ends", "Font_size=12\nLanguage=Czech\n", u"Language", "Czech"},
        {"no line end after the last line", "Segment_text=Part", u"Segment_text", "Part"},
        {"empty value", "Segment_text=\r\n", u"Segment_text", ""},
        // The value is counted from the start of the line, not from the key.
        {"two blanks before the key", "  Font_size=12\r\n", u"Font_size", "e=12"},
        {"text before the key", "xLanguage=German\r\n", u"Language", "=German"},
        {"later line replaces earlier", "Language=Czech\r\nLanguage=Slovak\r\n", u"Language", "Slovak"},
        {"a longer key is not a shorter one", "Automatic_save_time=7\r\n", u"Automatic_save_time", "7"},
        {"... and leaves the shorter empty", "Automatic_save_time=7\r\n", u"Automatic_save", ""},
        {"key names are case-sensitive", "font_size=12\r\n", u"Font_size", ""},
        // The first key in key order whose "key=" occurs anywhere wins.
        {"first key in key order", "Segment_text=Wordwrap=1\r\n", u"Wordwrap", "ext=Wordwrap=1"},
        {"... the line is not the later key's", "Segment_text=Wordwrap=1\r\n", u"Segment_text", ""},
        {"value keeps its blanks", "Segment_text= CD \r\n", u"Segment_text", " CD "},
        {"lone CR stays in the value", "Segment_text=a\rb\r\n", u"Segment_text", "a\rb"},
        {"garbage lines are ignored", "garbage\r\n=\r\nFont_size\r\nFont_size=9\r\n", u"Font_size", "9"},
        {"UTF-8 value", "Last_accessed_folder=/home/\xD0\x96\r\n", u"Last_accessed_folder",
         QString::fromUtf8("/home/Ж")},
        {"Windows-1250 value", "Last_accessed_folder=/home/\x9E\xE8\r\n", u"Last_accessed_folder",
         QString::fromUtf8("/home/žč")},
    };
    TempFolder folder;
    for (const Case &c : cases) {
        const QStringList values = ReadConfigFile(folder.write("config.ini", configFile(c.body)));
        // A key that is not in the file still has its place, with an empty text. The size is
        // asserted first because the next line indexes the list.
        ASSERT_EQ(values.size(), RowCount) << c.name;
        EXPECT_EQ(values[at(c.key)], c.value) << c.name;
    }
}

TEST(ConfigFile, GivesNoValuesWithoutTheExactHeader)
{
    // As many blanks as the whole limit; together with the header and one setting they push the
    // file over it.
    const QByteArray padding(MaxConfigFileBytes, ' ');
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"lower-case header", "[configuration]\r\nFont_size=12\r\n"},
        {"blank before the header", " [Configuration]\r\nFont_size=12\r\n"},
        {"header not on the first line", "\r\n[Configuration]\r\nFont_size=12\r\n"},
        {"empty file", ""},
        {"bigger than the limit", configFile("Font_size=12\r\n" + padding)},
    };
    TempFolder folder;
    // The list itself must be empty here. A list of RowCount empty texts would mean a file that
    // was read but set nothing.
    for (const Case &c : cases)
        EXPECT_TRUE(ReadConfigFile(folder.write("config.ini", c.bytes)).isEmpty()) << c.name;
    EXPECT_TRUE(ReadConfigFile(folder.path("missing.ini")).isEmpty());
    EXPECT_TRUE(ReadConfigFile(QDir::tempPath()).isEmpty()) << "a folder";

    // Header and setting take 17 + 14 = 31 bytes, and blanks fill the file up to exactly the
    // limit. They form a last line without a key, which is ignored.
    QByteArray atLimit = configFile("Font_size=12\r\n");
    atLimit += QByteArray(MaxConfigFileBytes - atLimit.size(), ' ');
    const QStringList values = ReadConfigFile(folder.write("limit.ini", atLimit));
    ASSERT_EQ(values.size(), RowCount);
    EXPECT_EQ(values[at(u"Font_size")], "12");
}

TEST(ConfigFile, NoValuesLeaveEveryDefault)
{
    AppSettings settings;
    // An empty list is not applied at all. A full list of empty texts would still change
    // something: the language and the segment text are taken even when empty.
    EXPECT_TRUE(applyConfigValues({}, settings, anyFont).isEmpty());
    EXPECT_EQ(settings, AppSettings());
}

TEST(ConfigFile, AppliesNumbersAndBooleansWithTheirRanges)
{
    using Field = std::function<int(const AppSettings &)>;
    const Field wordWrap = [](const AppSettings &s) { return int(s.WordWrap); };
    const Field maximized = [](const AppSettings &s) { return int(s.Maximized); };
    const Field fontSize = [](const AppSettings &s) { return s.EditorFont.Size; };
    const Field fontStyle = [](const AppSettings &s) { return int(s.EditorFont.Style); };
    const Field textColour = [](const AppSettings &s) { return s.EditorFont.Colour; };
    const Field charset = [](const AppSettings &s) { return s.EditorFont.CharacterSet; };
    const Field minutes = [](const AppSettings &s) { return s.AutomaticSaveMinutes; };
    const Field playerSize = [](const AppSettings &s) { return s.PlayerFont.Size; };
    const Field playerStyle = [](const AppSettings &s) { return int(s.PlayerFont.Style); };
    const Field playerColour = [](const AppSettings &s) { return s.PlayerFont.Colour; };
    const Field playerCharset = [](const AppSettings &s) { return s.PlayerFont.CharacterSet; };
    const Field brightness = [](const AppSettings &s) { return s.PlayerBrightness; };
    const Field contrast = [](const AppSettings &s) { return s.PlayerContrast; };
    // The file stores the volume in steps of 833 and the setting is a position from 0 to 12.
    // Dividing drops the remainder: 832 gives 0, 833 gives 1 and 5000 gives 6. A text that is no
    // number keeps the default 6.
    const Field volume = [](const AppSettings &s) { return s.PlayerVolumePosition; };
    const Field step = [](const AppSettings &s) { return s.PlayerStep; };
    const Field savCopy = [](const AppSettings &s) { return int(s.AutoSaveWritesSavCopy); };
    const Field repair = [](const AppSettings &s) { return int(s.AdvancedRepair); };

    // A boolean is "true" or "false" in any case, or a number of which only 0 is false; anything
    // else, even " 0", keeps the default. A number out of range goes to the nearer limit, so a
    // Font_size of 2 becomes 3 and 40 becomes 33. A text that is no int keeps the default instead:
    // 99999999999 overflows and gives 10, not 33.
    struct Case {
        QStringView key;
        const char *value;
        const Field &field;
        int expected;
    } cases[] = {
        {u"Maximized", "True", maximized, 1},
        {u"Maximized", "tRUE", maximized, 1},
        {u"Maximized", "7", maximized, 1},
        {u"Maximized", "-1", maximized, 1},
        {u"Maximized", "x", maximized, 0},
        {u"Wordwrap", "false", wordWrap, 0},
        {u"Wordwrap", "0", wordWrap, 0},
        {u"Wordwrap", "x", wordWrap, 1},
        {u"Wordwrap", "", wordWrap, 1},
        {u"Wordwrap", " 0", wordWrap, 1},
        {u"Save_type", "0", savCopy, 0},
        {u"Advanced_automatic_repair", "FALSE", repair, 0},
        {u"Font_size", "12", fontSize, 12},
        {u"Font_size", "2", fontSize, 3},
        {u"Font_size", "40", fontSize, 33},
        {u"Font_size", "=12", fontSize, 10},
        {u"Font_size", "12pt", fontSize, 10},
        {u"Font_size", "+12", fontSize, 12},
        {u"Font_size", "", fontSize, 10},
        {u"Font_size", "99999999999", fontSize, 10},
        // The style is Italic before these; a style that cannot be read is regular.
        {u"Font_style", "1", fontStyle, 1},
        {u"Font_style", "7", fontStyle, 3},
        {u"Font_style", "-2", fontStyle, 0},
        {u"Font_style", "x", fontStyle, 0},
        {u"Font_style", "", fontStyle, 0},
        {u"Player_font_style", "2", playerStyle, 2},
        {u"Player_font_style", "bold", playerStyle, 0},
        {u"Font_colour", "255", textColour, 255},
        {u"Font_colour", "16777216", textColour, 16777215},
        {u"Font_colour", "-2147483648", textColour, -16777215},
        {u"Font_colour", "-16777216", textColour, -16777215},
        {u"Font_colour", "red", textColour, DefaultTextColour},
        {u"Regional_setting", "238", charset, 238},
        {u"Regional_setting", "300", charset, 255},
        {u"Regional_setting", "-1", charset, 0},
        {u"Automatic_save_time", "0", minutes, 1},
        {u"Automatic_save_time", "100", minutes, 99},
        {u"Player_font_size", "40", playerSize, 40},
        {u"Player_font_size", "51", playerSize, 50},
        {u"Player_font_size", "2", playerSize, 3},
        {u"Player_font_colour", "99999999", playerColour, 16777215},
        {u"Player_regional_setting", "256", playerCharset, 255},
        {u"Player_brightness", "-5", brightness, 0},
        {u"Player_brightness", "10001", brightness, 10000},
        {u"Player_contrast", "20001", contrast, 20000},
        {u"Player_contrast", "15000", contrast, 15000},
        {u"Player_volume", "9996", volume, 12},
        {u"Player_volume", "832", volume, 0},
        {u"Player_volume", "833", volume, 1},
        {u"Player_volume", "5000", volume, 6},
        {u"Player_volume", "99999", volume, 12},
        {u"Player_volume", "-900", volume, 0},
        {u"Player_volume", "", volume, 6},
        {u"Player_volume", "loud", volume, 6},
        {u"Player_step", "0", step, 1},
        {u"Player_step", "100", step, 99},
    };
    for (const Case &c : cases) {
        AppSettings settings;
        // The default style is regular, so only a different style set beforehand can show that an
        // unreadable value resets it rather than leaving it alone.
        settings.EditorFont.Style = FontStyleCode::Italic;
        settings.PlayerFont.Style = FontStyleCode::Italic;
        applyConfigValues(valuesWith(c.key, QString::fromUtf8(c.value)), settings, anyFont);
        EXPECT_EQ(c.field(settings), c.expected) << c.key.toString().toStdString() << "=" << c.value;
    }
}

TEST(ConfigFile, TakesTextsUnchangedAndFontNamesOnlyWhenInstalled)
{
    QStringList values(RowCount);
    values[at(u"Last_accessed_folder")] = "/home/user/films";
    values[at(u"Font_name")] = "dejavu sans";
    values[at(u"Player_font_name")] = "No Such Font";
    AppSettings settings;
    applyConfigValues(values, settings, onlyDejaVu);
    EXPECT_EQ(settings.LastAccessedFolder, "/home/user/films");
    // The name is kept as the file spells it, although the check matched it without regard to
    // case. The refused player font leaves Arial.
    EXPECT_EQ(settings.EditorFont.Name, "dejavu sans");
    EXPECT_EQ(settings.PlayerFont.Name, "Arial");
    // A missing key is an empty value: these two are taken even then.
    EXPECT_EQ(settings.CurrentLanguage, "");
    EXPECT_EQ(settings.SegmentText, "");

    values[at(u"Font_name")] = "";
    settings.EditorFont.Name = "Arial";
    // This check accepts any name, so it is the empty text itself that keeps the old font.
    applyConfigValues(values, settings, [](const QString &) { return true; });
    EXPECT_EQ(settings.EditorFont.Name, "Arial") << "an empty name is no font";
}

TEST(ConfigFile, SplitsTheTypesToRegisterAtLoad)
{
    // Letters are collected in lower case. At a separator or at the end they are taken if they
    // make up a known type; if not, collecting goes on across the separator. So "s;rt" first has
    // s, then srt, which is taken. In "abc;srt" the abc stays and grows to abcsrt, which is never
    // known. "srtsub" has no separator at which srt could be taken. Duplicates are kept.
    struct Case {
        const char *value;
        QStringList types;
        const char *remembered;
    } cases[] = {
        {"SRT, sub", {"srt", "sub"}, "srt;sub;"},
        {"srt;sub;txt;ssa;", {"srt", "sub", "txt", "ssa"}, "srt;sub;txt;ssa;"},
        {"abc;srt", {}, ""},           // the first token absorbs the next one
        {"srt;abc", {"srt"}, "srt;"},  // the unknown token at the end is dropped
        {"s;rt", {"srt"}, "srt;"},     // separators are not part of a token
        {",, ;ssa", {"ssa"}, "ssa;"},
        {"srtsub", {}, ""},
        {"srt;srt", {"srt", "srt"}, "srt;srt;"},
    };
    for (const Case &c : cases) {
        AppSettings settings;
        // Set beforehand to show the difference: a value without a known type empties the
        // remembered list, while the empty value after the loop leaves it as it is.
        settings.RegisterAtLoad = "txt;";
        const QStringList types = applyConfigValues(
            valuesWith(u"Register_these_extensions_at_load", c.value), settings, anyFont);
        EXPECT_EQ(types, c.types) << c.value;
        EXPECT_EQ(settings.RegisterAtLoad, c.remembered) << c.value;
    }

    AppSettings settings;
    settings.RegisterAtLoad = "txt;";
    EXPECT_TRUE(applyConfigValues(valuesWith(u"Register_these_extensions_at_load", ""), settings, anyFont)
                    .isEmpty());
    EXPECT_EQ(settings.RegisterAtLoad, "txt;") << "an empty value leaves the list";
}

TEST(ConfigFile, WritesTheDefaultsInKeyOrder)
{
    TempFolder folder;
    AppSettings settings;
    settings.LastAccessedFolder = "/home/user";
    // An empty language is written as English, as the expected text below shows.
    settings.CurrentLanguage = "";
    const QString path = folder.path("tolvane.ini");
    ASSERT_TRUE(WriteConfigFile(path, configValuesFrom(settings)));
    // The whole file is compared, so a new key, a changed default or another order has to be
    // entered here too. Volume position 6 is written as 6 * 833 = 4998.
    EXPECT_EQ(TempFolder::read(path),
              "[Configuration]\r\n"
              "Last_accessed_folder=/home/user\r\n"
              "Language=English\r\n"
              "Wordwrap=1\r\n"
              "Font_name=Arial\r\n"
              "Font_size=10\r\n"
              "Font_style=0\r\n"
              "Font_colour=8388608\r\n"
              "Regional_setting=0\r\n"
              "Automatic_save=1\r\n"
              "Automatic_save_time=5\r\n"
              "Save_type=1\r\n"
              "Backup_save=1\r\n"
              "Maximized=0\r\n"
              "Register_these_extensions_at_load=\r\n"
              "Comma_in_SubRip=1\r\n"
              "Player_font_name=Arial\r\n"
              "Player_font_size=26\r\n"
              "Player_font_style=0\r\n"
              "Player_font_colour=16777215\r\n"
              "Player_regional_setting=0\r\n"
              "Player_brightness=2000\r\n"
              "Player_contrast=10000\r\n"
              "Player_volume=4998\r\n"
              "Player_step=5\r\n"
              "Advanced_automatic_repair=1\r\n"
              "Segment_text=CD\r\n"
              "Fallback_encoding=Windows-1250\r\n"
              "Undo_steps=200\r\n"
              "Undo_memory_MB=64\r\n");
}

TEST(ConfigFile, EverySettingSurvivesWriteAndRead)
{
    // The values set here differ from the defaults, so one that was lost on the way could not be
    // hidden by a default.
    AppSettings saved;
    saved.CurrentLanguage = "Slovensky";
    saved.WordWrap = false;
    saved.EditorFont = {"DejaVu Sans Mono", 14, FontStyleCode::BoldItalic, -16777201, 238};
    saved.AutomaticSave = false;
    saved.AutomaticSaveMinutes = 17;
    saved.AutoSaveWritesSavCopy = false;
    saved.BackupSave = false;
    saved.Maximized = true;
    saved.RegisterAtLoad = "srt;ssa;";
    saved.CommaInSubRip = false;
    saved.PlayerFont = {"Liberation Serif", 41, FontStyleCode::Italic, 65535, 1};
    saved.PlayerBrightness = 7000;
    saved.PlayerContrast = 19000;
    // Written as 12 * 833 = 9996, which the division on reading brings back to 12.
    saved.PlayerVolumePosition = 12;
    saved.PlayerStep = 42;
    saved.AdvancedRepair = false;
    saved.SegmentText = "Part";
    saved.EncodingFallback = {false, TextEncoding::Windows1251};

    // A folder is written in Windows-1250 where that reads back the same, else in UTF-8. The last
    // one would be the bytes C5 A5 in Windows-1250, and these are also valid UTF-8 for the single
    // letter ť, so it has to go out as UTF-8.
    struct Case {
        const char *folder;
        QByteArray bytesInFile;
    } cases[] = {
        {"/home/user/Žluťoučký kůň", "\x8E" "lu\x9Do" "u\xE8k\xFD"},          // Windows-1250
        {"/home/user/Фильмы", "\xD0\xA4\xD0\xB8\xD0\xBB\xD1\x8C"},                // not in the code page
        {"/home/user/ĹĄ", "\xC4\xB9\xC4\x84"},  // its Windows-1250 bytes would read as UTF-8
    };
    TempFolder folder;
    for (const Case &c : cases) {
        saved.LastAccessedFolder = QString::fromUtf8(c.folder);
        const QString path = folder.path("tolvane.ini");
        ASSERT_TRUE(WriteConfigFile(path, configValuesFrom(saved)));
        EXPECT_TRUE(TempFolder::read(path).contains(c.bytesInFile)) << c.folder;

        AppSettings read;
        const QStringList types = applyConfigValues(ReadConfigFile(path), read, anyFont);
        EXPECT_EQ(read, saved) << c.folder;
        EXPECT_EQ(types, QStringList({"srt", "ssa"}));
    }
}

TEST(ConfigFile, WritingKeepsEveryValueOnItsLine)
{
    TempFolder folder;
    QStringList values(RowCount);
    // Without the cut at the line break the rest of this folder name would become a line of its
    // own and be read as a Font_size of 40.
    values[at(u"Last_accessed_folder")] = "/tmp/a\nFont_size=40";
    values[at(u"Font_size")] = "12";
    const QString path = folder.path("tolvane.ini");
    ASSERT_TRUE(WriteConfigFile(path, values));
    const QStringList read = ReadConfigFile(path);
    ASSERT_EQ(read.size(), RowCount);
    EXPECT_EQ(read[at(u"Last_accessed_folder")], "/tmp/a");
    EXPECT_EQ(read[at(u"Font_size")], "12");
}

TEST(ConfigFile, WritingCreatesTheFolderAndFailsQuietly)
{
    TempFolder folder;
    const QString nested = folder.path("config/tolvane/tolvane.ini");
    EXPECT_TRUE(WriteConfigFile(nested, configValuesFrom(AppSettings())));
    EXPECT_EQ(ReadConfigFile(nested).size(), RowCount);

    const QString aFile = folder.write("plain", "old");
    // Here a regular file stands where the folder should be, so the folder cannot be made. The
    // write reports false and the file keeps its content.
    EXPECT_FALSE(WriteConfigFile(aFile + "/tolvane.ini", configValuesFrom(AppSettings())));
    EXPECT_FALSE(WriteConfigFile(folder.path("config"), configValuesFrom(AppSettings())))
        << "a folder of that name";
    EXPECT_EQ(TempFolder::read(aFile), "old");
}

TEST(ConfigFile, OnlyARegularFileIsReadOrReplaced)
{
    TempFolder folder;
    const QString pipe = folder.path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    QStringList special = {pipe};
    // A device node like /dev/null; only the superuser may make one.
    const QString device = folder.path("null");
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        special << device;
    // lstat looks at the node itself and does not follow a link. The result 0 means that nothing
    // is there, so a deleted node would differ too.
    const auto type = [](const QString &path) {
        struct stat info {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0u;
    };
    for (const QString &node : special) {
        SCOPED_TRACE(node.toStdString());
        // Compared again after each write: putting a new regular file in the node's place would
        // change the type even if the write returned false.
        const mode_t before = type(node);
        // Read directly, a pipe without a writer would wait for ever.
        EXPECT_TRUE(ReadConfigFile(node).isEmpty());
        EXPECT_FALSE(WriteConfigFile(node, configValuesFrom(AppSettings())));
        EXPECT_EQ(type(node), before);
        const QString link = node + ".ini";
        ASSERT_TRUE(QFile::link(node, link));
        EXPECT_TRUE(ReadConfigFile(link).isEmpty());
        EXPECT_FALSE(WriteConfigFile(link, configValuesFrom(AppSettings())));
        EXPECT_EQ(type(node), before);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }

    // A link to a regular file is written through; the link stays.
    const QString real = folder.write("real.ini", "old");
    const QString link = folder.path("tolvane.ini");
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_TRUE(WriteConfigFile(link, configValuesFrom(AppSettings())));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // Read by its own name, the target shows that the new content went into it.
    EXPECT_EQ(ReadConfigFile(real).size(), RowCount);
}

TEST(ConfigFile, LivesBesideAWritableProgramElseInTheUserConfigFolder)
{
    QTemporaryDir configHome;
    // Needs a name: a temporary object would restore the variable at the end of this statement,
    // before configFileNameFor is called. Being declared after configHome, it also restores it
    // before that folder is removed.
    const EnvironmentOverride xdg("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    const QString userFile = configHome.path() + "/tolvane/tolvane.ini";

    QTemporaryDir programFolder;
    const QString p = programFolder.path();
    // Only the last suffix of the program's name gives way to .ini: tolvane.1.2 keeps its .1, and
    // a name without a suffix just gets it added.
    EXPECT_EQ(configFileNameFor(p + "/tolvane"), p + "/tolvane.ini");
    EXPECT_EQ(configFileNameFor(p + "/tolvane.exe"), p + "/tolvane.ini");
    EXPECT_EQ(configFileNameFor(p + "/tolvane.1.2"), p + "/tolvane.1.ini");
    EXPECT_EQ(configFileNameFor(p + "/missing/tolvane"), userFile) << "a folder that is not there";
}

TEST(ConfigFile, LivesInTheUserConfigFolderWhenTheProgramFolderIsReadOnly)
{
    QTemporaryDir configHome;
    const EnvironmentOverride xdg("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));

    QTemporaryDir readOnly;
    QFile::setPermissions(readOnly.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Asked while the folder is read-only, since the superuser can write there all the same; the
    // case below then cannot occur and the test is skipped.
    const bool writable = QFileInfo(readOnly.path()).isWritable();
    const QString name = configFileNameFor(readOnly.path() + "/tolvane");
    // The rights come back before the skip or the check, so neither leaves the folder read-only.
    QFile::setPermissions(readOnly.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                               | QFileDevice::ExeOwner);
    if (writable)
        GTEST_SKIP() << "root may write into every folder";
    EXPECT_EQ(name, configHome.path() + "/tolvane/tolvane.ini");
}

TEST(ConfigFile, FillsTheEngineSettings)
{
    AppSettings app;
    app.CommaInSubRip = false;
    app.BackupSave = false;
    Settings engine;
    fillEngineSettings(app, engine);
    EXPECT_FALSE(engine.CommaInSubRip);
    EXPECT_TRUE(engine.AdvancedRepair);
    EXPECT_FALSE(engine.BackupSave);
    app.AdvancedRepair = false;
    app.BackupSave = true;
    // Filled a second time into the same object, with BackupSave now going from false to true: the
    // old engine value must be replaced, not combined.
    fillEngineSettings(app, engine);
    EXPECT_FALSE(engine.AdvancedRepair);
    EXPECT_TRUE(engine.BackupSave);
}

TEST(ConfigFile, FallbackEncodingIsAnEightBitNameOrAutomatic)
{
    // The first member of FallbackEncoding says whether the choice is automatic, the second is the
    // encoding. UTF-8 is a real encoding but not an eight-bit one, so it is treated like an
    // unknown name.
    struct Case {
        const char *value;
        FallbackEncoding expected;
    } cases[] = {
        {"Windows-1252", {false, TextEncoding::Windows1252}},
        {"koi8-r", {false, TextEncoding::Koi8R}},
        {"automatic", {true, TextEncoding::Windows1250}},
        // Anything else keeps the default.
        {"UTF-8", {}},
        {"Klingon", {}},
        {"", {}},
    };
    TempFolder folder;
    for (const Case &c : cases) {
        const QString path
            = folder.write("tolvane.ini", QByteArray("[Configuration]\r\nFallback_encoding=") + c.value + "\r\n");
        AppSettings read;
        applyConfigValues(ReadConfigFile(path), read, anyFont);
        EXPECT_EQ(read.EncodingFallback, c.expected) << c.value;
        Settings engine;
        fillEngineSettings(read, engine);
        EXPECT_EQ(engine.EncodingFallback, c.expected) << c.value;
    }
    AppSettings automatic;
    // For an automatic choice the word is written and not the encoding's name. The line ends on
    // both sides of the searched text make sure that it is the whole line.
    automatic.EncodingFallback = {true, TextEncoding::Windows1250};
    const QString path = folder.path("tolvane.ini");
    ASSERT_TRUE(WriteConfigFile(path, configValuesFrom(automatic)));
    EXPECT_TRUE(TempFolder::read(path).contains("\r\nFallback_encoding=automatic\r\n"));
}
