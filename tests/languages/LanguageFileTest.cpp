/*
 * Checks how a language file turns into the texts of an InterfaceTexts table. Some tests hand text
 * straight to readLanguageText; the others go through readLanguageFile, which takes a path, judges
 * the file and its encoding, and answers with a LanguageFileResult. Lines are matched to keys by
 * position alone, so a test proves where a line landed by looking under a key. A fresh
 * InterfaceTexts holds the built-in English and is the reference for what a reading must leave or
 * restore.
 */
#include "languages/LanguageFile.h"

#include "document/TextEncoding.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <sys/stat.h>

namespace tolvane {
namespace {

using test::TempFolder;

// Looks a text up by the written name of its key. The result of keyOf is dereferenced at once, so
// the name has to be one the table knows.
QString at(const InterfaceTexts &texts, const char16_t *key)
{
    return texts.text(*InterfaceTexts::keyOf(QString::fromUtf16(key)));
}

// A file of one line per entry, "x<index>", the whole table long.
QString numberedEntries(int count, const QString &lineEnd = QStringLiteral("\r\n"))
{
    // A count of 3 gives x0, x1 and x2, so the number in a text is the index of the key it must
    // land on.
    QString text;
    for (int k = 0; k < count; ++k)
        text += QStringLiteral("x%1").arg(k) + lineEnd;
    return text;
}

TEST(LanguageFile, EntriesFillTheGroupsInTheirOrder)
{
    // Every group takes exactly its count: entry k lands on the table's k-th
    // key, our own messages included.
    struct Case {
        const char16_t *key;
        int line;
    };
    constexpr Case cases[] = {{u"B1", 0},    {u"B20", 19},  {u"L1", 20},   {u"L26", 45},  {u"R1", 46},
                              {u"R12", 57},  {u"M1", 58},   {u"M21", 78},  {u"T1", 79},   {u"T2", 80},
                              {u"T5", 83},   {u"H1", 84},   {u"H25", 108}, {u"A1", 109},  {u"A6", 114},
                              {u"C1", 115},  {u"C11", 125}, {u"P1", 126},  {u"P8", 133},  {u"E1", 134},
                              {u"E63", 196}, {u"E64", 197}};
    for (const QString &lineEnd : {QStringLiteral("\r\n"), QStringLiteral("\n")}) {
        InterfaceTexts texts;
        // Five lines more than there are keys; the surplus must not replace the text of the last
        // key.
        readLanguageText(numberedEntries(InterfaceTexts::size() + 5, lineEnd), texts);
        for (const Case &c : cases)
            EXPECT_EQ(at(texts, c.key), QStringLiteral("x%1").arg(c.line)) << QString::fromUtf16(c.key).toStdString();
        EXPECT_EQ(texts.text(static_cast<TextKey>(InterfaceTexts::size() - 1)),
                  QStringLiteral("x%1").arg(InterfaceTexts::size() - 1));
    }
}

TEST(LanguageFile, LinesOfTheFile)
{
    struct Case {
        const char *name;
        const char16_t *file;
        const char16_t *b1;
        const char16_t *b2;
    };
    // Each file holds two entries once comments and empty lines are gone. A comment needs its //
    // in the very first column, and a line with even one blank is an entry. The escape \n becomes
    // CR LF and \t a tab, but a backslash has no escape of its own: in a\\nb the first one stays
    // as text and the second pairs with the n.
    const Case cases[] = {
        {"comment", u"//B1\r\nOne\r\nTwo\r\n", u"One", u"Two"},
        {"comment with text after it", u"// a note\r\nOne\r\n//\r\nTwo", u"One", u"Two"},
        {"blanks before // make an entry", u"  // not a comment\r\nTwo\r\n", u"  // not a comment", u"Two"},
        {"a tab before // too", u"\t//x\r\nTwo\r\n", u"\t//x", u"Two"},
        {"single slash is text", u"/x\r\nTwo\r\n", u"/x", u"Two"},
        {"empty lines", u"\r\n\r\nOne\r\n\r\n\nTwo\r\n", u"One", u"Two"},
        {"a blank line is an entry", u" \r\nTwo\r\n", u" ", u"Two"},
        {"line break", u"Verify\\nwritings\r\nx", u"Verify\r\nwritings", u"x"},
        {"tab", u"Cut\\t\\tCtrl-X\r\nx", u"Cut\t\tCtrl-X", u"x"},
        {"doubled backslash before n", u"a\\\\nb\r\nx", u"a\\\r\nb", u"x"},
        {"line break before t", u"a\\n\\tb\r\nx", u"a\r\n\tb", u"x"},
        {"capital N and T are text", u"a\\N\\Tb\r\nLoad\\Save", u"a\\N\\Tb", u"Load\\Save"},
        {"backslash at the end", u"a\\\r\nx\\", u"a\\", u"x\\"},
        {"no line end at the end", u"One\r\nTwo", u"One", u"Two"},
        {"lone CR inside a line stays", u"a\rb\r\nx", u"a\rb", u"x"},
    };
    for (const Case &c : cases) {
        InterfaceTexts texts;
        readLanguageText(QString::fromUtf16(c.file), texts);
        EXPECT_EQ(texts.text(TextKey::B1), QString::fromUtf16(c.b1)) << c.name;
        EXPECT_EQ(texts.text(TextKey::B2), QString::fromUtf16(c.b2)) << c.name;
        // Still the built-in text: the file gave two entries, and a key beyond its end is left
        // alone.
        EXPECT_EQ(texts.text(TextKey::B3), QStringLiteral("Do it")) << c.name;
    }
}

TEST(LanguageFile, AnEarlyEndKeepsThePreviousTextsAndOurOwnMessagesTurnEnglish)
{
    InterfaceTexts texts;
    readLanguageText(numberedEntries(InterfaceTexts::size()), texts); // a complete language first
    readLanguageText(QStringLiteral("// only two\r\nJedna\r\nDva\r\n"), texts);
    EXPECT_EQ(texts.text(TextKey::B1), "Jedna");
    EXPECT_EQ(texts.text(TextKey::B2), "Dva");
    EXPECT_EQ(texts.text(TextKey::B3), "x2");
    EXPECT_EQ(texts.text(TextKey::E63), "x196");
    const InterfaceTexts english;
    // E64 is the first of the program's own messages. A file that ends before them brings English
    // back instead of keeping x197 from the language read before.
    EXPECT_EQ(texts.text(TextKey::E64), english.text(TextKey::E64));
    EXPECT_EQ(texts.text(TextKey::E83), english.text(TextKey::E83));

    // A file of the first versions: the list up to E63, no more.
    InterfaceTexts old;
    readLanguageText(numberedEntries(197), old);
    EXPECT_EQ(old.text(TextKey::E63), "x196");
    EXPECT_EQ(old.text(TextKey::E64), english.text(TextKey::E64));
}

TEST(LanguageFile, AnOverlongLineIsCut)
{
    InterfaceTexts texts;
    // The rest of the long line is dropped. Were it carried over, B2 would get more of the w's
    // instead of Two.
    readLanguageText(QString(100000, u'w') + QStringLiteral("\r\nTwo"), texts);
    EXPECT_EQ(texts.text(TextKey::B1), QString(MaxLanguageEntryLength, u'w'));
    EXPECT_EQ(texts.text(TextKey::B2), "Two");
}

TEST(LanguageFile, DecodedAsEveryTextFile)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // Eight UTF-16 units make 16 bytes. The length is given because the plain letters have zero
    // bytes, and a search for the terminator would stop right after the Z.
    const QByteArray utf16 = QByteArray("\xFF\xFE", 2)
        + QByteArray(reinterpret_cast<const char *>(u"Zm\u011Bna\r\nx"), 2 * 8);
    const Case cases[] = {
        {"Windows-1250", QByteArray("Zm\xECna\r\nx")},
        {"UTF-8", QByteArray("Zm\xC4\x9Bna\r\nx")},
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBFZm\xC4\x9Bna\r\nx")},
        {"UTF-16LE with its mark", utf16},
    };
    TempFolder folder;
    for (const Case &c : cases) {
        InterfaceTexts texts;
        EXPECT_EQ(readLanguageFile(folder.write("Cestina.lng", c.bytes), texts), LanguageFileResult::Read) << c.name;
        EXPECT_EQ(texts.text(TextKey::B1), QString::fromUtf16(u"Zm\u011Bna")) << c.name;
    }
}

TEST(LanguageFile, FilesThatAreNoLanguageFilesAreRefusedUntouched)
{
    TempFolder folder;
    const QString fifo = folder.path("pipe.lng");
    // A plain open for reading waits until the pipe has a writer, so a reader that did not check
    // the kind of file first would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(folder.path("folder.lng")));
    ASSERT_TRUE(QFile::link(folder.path("nowhere"), folder.path("dangling.lng")));
    ASSERT_TRUE(QFile::link(folder.path("loop.lng"), folder.path("loop.lng")));
    struct Case {
        const char *name;
        QString path;
        LanguageFileResult result;
    };
    // A link to nothing counts as Missing, but a link to itself as Refused. A file of exactly the
    // limit is still read. The length 11 keeps the bytes after the NUL in the test data.
    const Case cases[] = {
        {"missing", folder.path("Missing.lng"), LanguageFileResult::Missing},
        {"dangling link", folder.path("dangling.lng"), LanguageFileResult::Missing},
        {"a pipe", fifo, LanguageFileResult::Refused},
        {"a folder", folder.path("folder.lng"), LanguageFileResult::Refused},
        {"a link to itself", folder.path("loop.lng"), LanguageFileResult::Refused},
        {"10 MB", folder.write("big.lng", QByteArray(10 * 1024 * 1024, 'a')), LanguageFileResult::Refused},
        {"one byte over the limit", folder.write("over.lng", QByteArray(MaxLanguageFileBytes + 1, 'a')),
         LanguageFileResult::Refused},
        {"NUL bytes", folder.write("nul.lng", QByteArray(4096, '\0')), LanguageFileResult::Refused},
        {"one NUL among text", folder.write("onenul.lng", QByteArray("Jedna\r\nD\0va", 11)),
         LanguageFileResult::Refused},
        {"at the limit", folder.write("limit.lng", QByteArray(MaxLanguageFileBytes, 'a')), LanguageFileResult::Read},
    };
    for (const Case &c : cases) {
        InterfaceTexts texts;
        // A mark that a refused file must leave in place; a file that is read overwrites it.
        texts.setText(TextKey::B1, QStringLiteral("kept"));
        EXPECT_EQ(readLanguageFile(c.path, texts), c.result) << c.name;
        if (c.result != LanguageFileResult::Read)
            EXPECT_EQ(texts.text(TextKey::B1), "kept") << c.name;
    }
    const InterfaceTexts english;
    EXPECT_EQ(languageFileError(english, QStringLiteral("/x/Polski.lng")), "Error while loading \"/x/Polski.lng\"!");
}

TEST(LanguageFile, ManyLinesAndBinaryBytesNeverBreakTheReading)
{
    TempFolder folder;
    {
        InterfaceTexts texts;
        EXPECT_EQ(readLanguageFile(folder.write("long.lng", numberedEntries(5000).toLatin1()), texts),
                  LanguageFileResult::Read);
        EXPECT_EQ(texts.text(TextKey::E63), "x196");
    }
    // Random bytes without a NUL: read as Windows-1250 text, whatever it says.
    QRandomGenerator random(23);
    for (int round = 0; round < 20; ++round) {
        // The upper bound is exclusive, so the bytes below run from 1 to 255. Zero is left out
        // because one NUL gets a file refused.
        QByteArray bytes(int(random.bounded(1, 64 * 1024)), Qt::Uninitialized);
        for (char &b : bytes)
            b = char(random.bounded(1, 256));
        InterfaceTexts texts;
        EXPECT_EQ(readLanguageFile(folder.write("noise.lng", bytes), texts), LanguageFileResult::Read);
        for (int k = 0; k < InterfaceTexts::size(); ++k)
            EXPECT_LE(texts.text(static_cast<TextKey>(k)).size(), MaxLanguageEntryLength);
    }
}

QString shippedFile(const char *name)
{
    return QStringLiteral(TOLVANE_LANG_DIR "/") + QLatin1String(name);
}

TEST(LanguageFile, TheShippedEnglishFileIsTheBuiltInTable)
{
    const QByteArray shipped = TempFolder::read(shippedFile("English.lng"));
    EXPECT_EQ(shipped, englishLanguageFile()) << "rebuild the english_lng target";
    InterfaceTexts read;
    // Emptied first, because with the built-in texts in place an entry that was not read would
    // still pass the comparison below.
    for (int k = 0; k < InterfaceTexts::size(); ++k)
        read.setText(static_cast<TextKey>(k), QString());
    ASSERT_EQ(readLanguageFile(shippedFile("English.lng"), read), LanguageFileResult::Read);
    const InterfaceTexts english;
    for (int k = 0; k < InterfaceTexts::size(); ++k) {
        const TextKey key = static_cast<TextKey>(k);
        if (!english.text(key).isEmpty()) // reserved entries hold a placeholder
            EXPECT_EQ(read.text(key), english.text(key)) << k;
    }
}

TEST(LanguageFile, TheShippedTranslationIsCompleteAndInWindows1250)
{
    const QByteArray bytes = TempFolder::read(shippedFile("Czech.lng"));
    ASSERT_FALSE(bytes.isEmpty());
    // The bytes of its accented letters are Windows-1250's.
    EXPECT_EQ(decodeText(bytes).encoding.kind, TextEncoding::Windows1250);
    EXPECT_TRUE(bytes.contains('\xEC')); // "ě"
    InterfaceTexts read;
    // The control character in front keeps this mark from matching a real caption.
    const QString unread = QStringLiteral("\x01unread");
    for (int k = 0; k < InterfaceTexts::size(); ++k)
        read.setText(static_cast<TextKey>(k), unread);
    ASSERT_EQ(readLanguageFile(shippedFile("Czech.lng"), read), LanguageFileResult::Read);
    const InterfaceTexts english;
    int same = 0;
    for (int k = 0; k < InterfaceTexts::size(); ++k) {
        const TextKey key = static_cast<TextKey>(k);
        EXPECT_NE(read.text(key), unread) << "entry " << k << " missing";
        EXPECT_FALSE(read.text(key).contains(QChar::ReplacementCharacter)) << k;
        // Adds 1 for a text equal to the English one. It also notices own messages lacking at the
        // end of the file: an early end turns those English, so they would not show the mark.
        same += read.text(key) == english.text(key);
    }
    EXPECT_EQ(read.text(TextKey::B1), QString::fromUtf16(u"Ov\u011B\u0159it\r\nz\u00E1pis"));
    // Words that read the same in both languages ("OK", "SubRip", the title).
    EXPECT_LE(same, 6);
}

// Every caption a window lays out on one line comes from this table: an
// entry of a megabyte made the main window tens of thousands of pixels wide
// and its pictures a hundred megabytes. The cut leaves any language room
// (twice the longest text the shipped languages hold) and no more.
TEST(LanguageFile, AMegabyteLineIsCutToWhatACaptionCanHold)
{
    qsizetype longestShipped = 0;
    for (const char *language : {"English.lng", "Czech.lng"}) {
        InterfaceTexts read;
        ASSERT_EQ(readLanguageFile(shippedFile(language), read), LanguageFileResult::Read);
        for (int k = 0; k < InterfaceTexts::size(); ++k)
            longestShipped = std::max(longestShipped, read.text(static_cast<TextKey>(k)).size());
    }
    TempFolder folder;
    // The largest file still accepted: the w's and the two bytes of the line end make exactly
    // MaxLanguageFileBytes.
    const QString path = folder.write("Big.lng", QByteArray(MaxLanguageFileBytes - 2, 'w') + "\r\n");
    InterfaceTexts texts;
    ASSERT_EQ(readLanguageFile(path, texts), LanguageFileResult::Read);
    const qsizetype cut = texts.text(TextKey::B1).size();
    // With a longest shipped text of 100 characters the cut would have to lie from 200 to 300, so
    // a longer shipped caption can make this fail.
    EXPECT_GE(cut, 2 * longestShipped);
    EXPECT_LE(cut, 3 * longestShipped);
    EXPECT_EQ(texts.text(TextKey::B2), InterfaceTexts().text(TextKey::B2));
}

} // namespace
} // namespace tolvane
