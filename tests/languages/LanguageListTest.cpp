/*
 * Checks the way from folders of language files to the language menu. findLanguages collects files
 * into Language items of name and path, languageMenuItems makes the menu from them and sees to it
 * that English is there, and languageItemFor picks the item for a stored name. The last test
 * follows a found path on into readLanguageFile. Order matters throughout, because the menu and
 * the selection both work by position.
 */
#include "languages/LanguageList.h"

#include "languages/LanguageFile.h"
#include "support/ByteNamedFiles.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace tolvane {
namespace {

using test::TempFolder;

QString folderOf(const TempFolder &folder)
{
    // The path of x inside the folder ends in "/x"; without these two characters it is the folder
    // itself, with no slash at the end.
    return folder.path(QStringLiteral("x")).chopped(2);
}

QStringList namesOf(const QList<Language> &languages)
{
    QStringList names;
    for (const Language &language : languages)
        names.append(language.name);
    return names;
}

TEST(LanguageList, NameOfAFile)
{
    // The suffix goes, the first letter becomes a capital and the rest small, beyond ASCII too.
    // Only the first word gets a capital.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"polski.lng", u"Polski"},   {u"POLSKI.lng", u"Polski"},         {u"cEsKy.LNG", u"Cesky"},
        {u"English.lng", u"English"}, {u"\u010De\u0161tina.lng", u"\u010Ce\u0161tina"},
        {u"two words.lng", u"Two words"}, {u"x.lng", u"X"},
    };
    for (const auto &[file, name] : cases)
        EXPECT_EQ(languageNameOf(QString::fromUtf16(file)), QString::fromUtf16(name));
}

TEST(LanguageList, FilesOfTheFoldersInAStableOrder)
{
    TempFolder first;
    TempFolder second;
    for (const char *name : {"slovensky.lng", "Czech.lng", "notes.txt", "Polski.LNG", ".lng"})
        first.write(QLatin1String(name), "x");
    ASSERT_TRUE(QDir().mkpath(first.path("Folder.lng")));
    ASSERT_TRUE(QFile::link(first.path("Czech.lng"), first.path("Linked.lng")));
    ASSERT_TRUE(QFile::link(first.path("nowhere"), first.path("Dangling.lng")));
    // The same language in the installed folder stays behind the one beside
    // the program.
    second.write("CZECH.lng", "y");
    second.write("Magyar.lng", "y");
    // Names are sorted within a folder, and the folders keep their given order, so Magyar comes
    // after Slovensky. CZECH.lng gives the name Czech again and is dropped. A folder that is
    // absent adds nothing.
    const QList<Language> found
        = findLanguages({folderOf(first), folderOf(second), first.path("absent")});
    EXPECT_EQ(namesOf(found), QStringList({"Czech", "Linked", "Polski", "Slovensky", "Magyar"}));
    EXPECT_EQ(found[0].path, first.path("Czech.lng"));
    EXPECT_EQ(found[2].path, first.path("Polski.LNG"));
    EXPECT_EQ(found[4].path, second.path("Magyar.lng"));
}

TEST(LanguageList, ElevenFilesGiveTenItems)
{
    TempFolder folder;
    // Two digits with a leading zero make the sorted order the order of the numbers: Lang00 to
    // Lang10, of which Lang10 is left out.
    for (int k = 0; k < 11; ++k)
        folder.write(QStringLiteral("lang%1.lng").arg(k, 2, 10, QLatin1Char('0')), "x");
    const QList<Language> found = findLanguages({folderOf(folder)});
    ASSERT_EQ(found.size(), 10);
    EXPECT_EQ(found.last().name, "Lang09");
    // With the built-in English first only nine follow.
    const QList<Language> items = languageMenuItems(found);
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items[0], (Language{"English", QString()}));
    EXPECT_EQ(items[9].name, "Lang08");
}

TEST(LanguageList, MenuWithAndWithoutAnEnglishFile)
{
    const QList<Language> withEnglish{{"Czech", "/l/Czech.lng"}, {"English", "/l/english.lng"}};
    // An English file anywhere in the list is enough: nothing is added and nothing moves to the
    // front.
    EXPECT_EQ(languageMenuItems(withEnglish), withEnglish);
    const QList<Language> withoutEnglish{{"Czech", "/l/Czech.lng"}};
    EXPECT_EQ(namesOf(languageMenuItems(withoutEnglish)), QStringList({"English", "Czech"}));
    EXPECT_EQ(namesOf(languageMenuItems({})), QStringList({"English"}));
}

TEST(LanguageList, TheStoredNameSelectsAnItem)
{
    const QList<Language> items{{"English", {}}, {"Czech", "/l/Czech.lng"}, {"Polski", "/l/Polski.lng"}};
    struct Case {
        const char *stored;
        int item;
    };
    // The comparison is exact, so "czech" finds nothing. An unknown name selects English wherever
    // it stands, as the two checks after the loop show.
    constexpr Case cases[] = {{"Polski", 2}, {"Czech", 1}, {"czech", 0}, {"CZECH", 0},
                              {"", 0},       {"Klingon", 0}, {"English", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(languageItemFor(items, QLatin1String(c.stored)), c.item) << c.stored;
    EXPECT_EQ(languageItemFor({{"English", "/l/English.lng"}, {"Czech", "/l/Czech.lng"}}, "x"), 0);
    EXPECT_EQ(languageItemFor({{"Czech", "/l/Czech.lng"}, {"English", "/l/English.lng"}}, "x"), 1);
}

TEST(LanguageList, ANameThatIsNotUtf8StillLeadsToItsFile)
{
    TempFolder folder;
    // The byte E7 followed by a plain letter is not valid UTF-8. The literal is split because the
    // a would otherwise count as a hex digit.
    const QByteArray name = QFile::encodeName(folderOf(folder) + QLatin1Char('/')) + QByteArray("Fran\xE7" "ais.lng");
    ASSERT_TRUE(test::writeByteNamed(name, "Ouvrir\r\n"));
    const QList<Language> found = findLanguages({folderOf(folder)});
    ASSERT_EQ(found.size(), 1);
    InterfaceTexts texts;
    EXPECT_EQ(readLanguageFile(found[0].path, texts), LanguageFileResult::Read);
    EXPECT_EQ(texts.text(TextKey::B1), "Ouvrir");
    // The temporary folder's own removal cannot reach such a name.
    ::unlink(name.constData());
}

} // namespace
} // namespace tolvane
