/*
 * Checks that a document's texts can be written to a plain text file, one line for each record,
 * and read back over the same records. Tests of the two file operations fill the store through
 * load, run saveTextFile or loadTextFile on the engine, then compare the store, the editor, the
 * dialogs shown and the bytes on disk. Loading ends as Changed, NoChange or Refused, and a refusal
 * must leave the records as they were. The default file name and the splitting into lines are
 * checked without a document.
 */
#include "texttools/LoadSaveText.h"

#include "support/EngineFixture.h"
#include "support/TempFiles.h"

#include <QDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::TempFolder;

TEST(LoadSaveText, DefaultNameDropsOnlyALowerCaseSubtitleEnding)
{
    // At most one ending is dropped: "a.srt.sub" loses ".sub" and keeps ".srt". An ending in
    // capitals or one of another kind stays in the name.
    const std::pair<const char *, const char *> cases[] = {
        {"D:\\films\\movie.srt", "D:\\films\\movie text.txt"},
        {"/films/movie.sub", "/films/movie text.txt"},
        {"/films/movie.SRT", "/films/movie.SRT text.txt"},
        {"/films/movie.txt", "/films/movie.txt text.txt"},
        // Only when the first ".srt" is the ending.
        {"/films/a.srt.srt", "/films/a.srt.srt text.txt"},
        {"/films/a.srt.sub", "/films/a.srt text.txt"},
        {"/films/a.sub.srt", "/films/a.sub text.txt"},
        {"/films/srt", "/films/srt text.txt"},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(defaultTextFileName(QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
}

TEST(LoadSaveText, TextFileLinesEndAtAnyLineBreak)
{
    // A break ends a line rather than starting one, so "a\r\n" is one line and "\r\n\r\n" is two
    // empty ones. "\r\n" counts as one break, and "|" is ordinary text here.
    const std::pair<const char16_t *, QStringList> cases[] = {
        {u"", {}},
        {u"a", {"a"}},
        {u"a\r\n", {"a"}},
        {u"a\r\nb", {"a", "b"}},
        {u"a\nb\rc\r\n\r\nd|e\r\n", {"a", "b", "c", "", "d|e"}},
        {u"\r\n\r\n", {"", ""}},
    };
    for (const auto &[text, lines] : cases)
        EXPECT_EQ(textFileLines(QString::fromUtf16(text)), lines) << QString::fromUtf16(text).toStdString();
}

namespace {

// Gives each test its own engine and temporary folder. The document is set up by calling load in
// the test body, which a test may do several times with different texts.
class LoadSaveTextTest : public ::testing::Test {
protected:
    // Puts the texts straight into the store as records of one second each, with a second between
    // them: the second one runs from 3000 to 4000 ms. The change counts are left alone, so a test
    // that loads repeatedly and compares them has to reset them itself.
    void load(const QStringList &texts)
    {
        DocumentStore &store = fixture.store;
        store.clearUsedEntries();
        for (int i = 0; i < texts.size(); ++i) {
            store.RecordStart[i + 1] = 2000 * i + 1000;
            store.RecordEnd[i + 1] = 2000 * i + 2000;
            store.RecordText[i + 1] = texts[i];
        }
        store.RecordCount = int(texts.size());
        // Base and Kind have to agree, so a test that wants SubRip changes both. The record times
        // stay in milliseconds even here; frame numbers appear in the text built for the editor.
        store.Base = TimingBase::Frames;
        store.Kind = SubtitleKind::MicroDvd;
        store.DocumentLoaded = true;
        store.Verified = true;
        // Just a name: no such file is written here.
        store.OpenFileName = folder.path(QStringLiteral("movie.sub"));
        fixture.dialogs.shown.clear();
    }

    // Reads entries 1 to RecordCount, so records dropped by a short file no longer show up.
    QStringList texts() const
    {
        QStringList result;
        for (int i = 1; i <= fixture.store.RecordCount; ++i)
            result.append(fixture.store.RecordText[i]);
        return result;
    }

    // The report expected after n changes, put together from the same text table the engine uses.
    QString made(int n) const
    {
        return fixture.texts.text(TextKey::E31) + u' ' + QString::number(n) + u' ' + fixture.texts.text(TextKey::E12);
    }

    test::EngineFixture fixture;
    TempFolder folder;
};

} // namespace

TEST_F(LoadSaveTextTest, SavedTextLoadsBackWithoutChange)
{
    // Formatting codes and bars are written as they are, and the empty third text still gets its
    // own line. Without that line the file would hold two lines for three records and could not
    // load back unchanged.
    load({"One", "{y:i}Two|lines", ""});
    const QString path = folder.path(QStringLiteral("t.txt"));
    ASSERT_TRUE(saveTextFile(fixture.engine, path));
    EXPECT_EQ(TempFolder::read(path), QByteArray("One\r\n{y:i}Two|lines\r\n\r\n"));

    EXPECT_EQ(loadTextFile(fixture.engine, path), LoadTextOutcome::NoChange);
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{fixture.texts.text(TextKey::E32)});
    EXPECT_EQ(fixture.store.ChangeCount, 0);
    // With nothing changed the editor must not be given its text again.
    EXPECT_EQ(fixture.editor.setTextCount(), 0);
}

TEST_F(LoadSaveTextTest, SavedInTheDocumentsEncoding)
{
    load({QString::fromUtf16(u"\u010Dau")});
    const QString path = folder.path(QStringLiteral("t.txt"));
    // U+010D is the single byte E8 in Windows-1250 and the two bytes C4 8D in UTF-8. With the
    // second member true, the file also begins with the byte-order mark EF BB BF.
    fixture.store.Encoding = {TextEncoding::Windows1250, false};
    ASSERT_TRUE(saveTextFile(fixture.engine, path));
    // The literal is split after \xE8 because a hex escape takes in every hex digit that follows,
    // and "a" is one.
    EXPECT_EQ(TempFolder::read(path), QByteArray("\xE8" "au\r\n"));
    fixture.store.Encoding = {TextEncoding::Utf8, true};
    ASSERT_TRUE(saveTextFile(fixture.engine, path));
    EXPECT_EQ(TempFolder::read(path), QByteArray("\xEF\xBB\xBF\xC4\x8D" "au\r\n"));
}

TEST_F(LoadSaveTextTest, SavingOverAFileKeepsItAsTheBackupAsASubtitleSaveDoes)
{
    // The text file may be given the subtitle's own name: the subtitle then
    // lives on as the backup instead of being lost to its texts.
    load({"One"});
    const QString path = folder.write(QStringLiteral("film.sub"), "{1}{2}One\r\n");
    fixture.store.OpenFileName = fixture.store.SourceFileName = path;
    ASSERT_TRUE(saveTextFile(fixture.engine, path));
    EXPECT_EQ(TempFolder::read(path), QByteArray("One\r\n"));
    // The backup's ending is added to the whole name, giving "film.sub.bak".
    EXPECT_EQ(TempFolder::read(path + QStringLiteral(".bak")), QByteArray("{1}{2}One\r\n"));
}

TEST_F(LoadSaveTextTest, ACharacterTheEncodingCannotHoldIsRefusedBeforeWriting)
{
    // U+0436 is a Cyrillic letter, which Windows-1250 has no byte for.
    load({QString::fromUtf16(u"\u0436")});
    fixture.store.Encoding = {TextEncoding::Windows1250, false};
    const QString path = folder.write(QStringLiteral("t.txt"), "kept");
    EXPECT_FALSE(saveTextFile(fixture.engine, path));
    // The old content proves that the texts are encoded before the file is opened for writing;
    // opening it first would already have emptied it.
    EXPECT_EQ(TempFolder::read(path), QByteArray("kept"));
    ASSERT_EQ(fixture.dialogs.shown.size(), 1);
    EXPECT_TRUE(fixture.dialogs.shown[0].text.startsWith(fixture.texts.text(TextKey::E64)));
}

TEST_F(LoadSaveTextTest, AFileThatCannotBeCreatedIsNamed)
{
    load({"One"});
    // The folder "missing" is never made, so the file cannot be created in it.
    const QString path = folder.path(QStringLiteral("missing/t.txt"));
    EXPECT_FALSE(saveTextFile(fixture.engine, path));
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{fixture.texts.text(TextKey::E37) + u' ' + path + u'!'});
}

TEST_F(LoadSaveTextTest, LinesReplaceTheTextsAndCountTheChanges)
{
    load({"One", "Two", "Three"});
    // Windows-1250 without a byte-order mark, as a subtitle file would be read.
    const QString path = folder.write(QStringLiteral("t.txt"), "One\r\n\xE8tyri|lines\nTri\r\n");
    // The byte E8 followed by "t" is not valid UTF-8, so the file is read as Windows-1250. Its
    // second line ends in a lone "\n" and still counts as a line.
    EXPECT_EQ(loadTextFile(fixture.engine, path), LoadTextOutcome::Changed);
    EXPECT_EQ(texts(), (QStringList{"One", QString::fromUtf16(u"\u010Dtyri|lines"), "Tri"}));
    // The first line equals the first text and is not counted, which leaves two changes.
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{made(2)});
    EXPECT_EQ(fixture.store.ReportedChangeCount, 2);
    EXPECT_EQ(fixture.editor.text(),
              QString::fromUtf16(u"{25}{50}One\r\n{75}{100}\u010Dtyri|lines\r\n{125}{150}Tri"));
    // Loading replaces texts alone; the times stay with their records.
    EXPECT_EQ(fixture.store.RecordStart[2], 3000);
}

TEST_F(LoadSaveTextTest, AShortFileAsksAndDropsTheRecordsAfterIt)
{
    struct Case {
        Answer answer;
        LoadTextOutcome outcome;
        QStringList texts;
        // Three changes after a Yes: "B" became "Two", and the records "D" and "E" were dropped.
        int changes;
    };
    const Case cases[] = {
        {Answer::Yes, LoadTextOutcome::Changed, {"A", "Two", "C"}, 3},
        {Answer::No, LoadTextOutcome::Refused, {"A", "B", "C", "D", "E"}, 0},
    };
    for (const Case &c : cases) {
        load({"A", "B", "C", "D", "E"});
        // Both cases share one fixture and load keeps the counts, so the changes of the Yes case
        // would otherwise show up in the No case.
        fixture.store.ChangeCount = fixture.store.ReportedChangeCount = 0;
        fixture.dialogs.answers = {c.answer};
        const QString path = folder.write(QStringLiteral("short.txt"), "A\r\nTwo\r\nC\r\n");
        EXPECT_EQ(loadTextFile(fixture.engine, path), c.outcome);
        EXPECT_EQ(texts(), c.texts);
        EXPECT_EQ(fixture.store.ChangeCount, c.changes);
        // The question comes first; after a Yes the report follows it as the last dialog.
        ASSERT_GE(fixture.dialogs.shown.size(), 1);
        EXPECT_EQ(fixture.dialogs.shown[0].text, fixture.texts.text(TextKey::E58));
        if (c.answer == Answer::Yes) {
            EXPECT_EQ(fixture.dialogs.texts().last(), made(3));
            // Entry 4 lies past the new count of 3 and must be emptied too, not just left out of
            // the count.
            EXPECT_EQ(fixture.store.RecordText[4], QString());
        }
    }
}

// The mirror image of the short file: the user is asked first, then the lines that have a record
// are taken and the record count stays the same.
TEST_F(LoadSaveTextTest, ALongFileAsksAndIgnoresTheExtraLines)
{
    struct Case {
        Answer answer;
        LoadTextOutcome outcome;
        QStringList texts;
    };
    const Case cases[] = {
        {Answer::Yes, LoadTextOutcome::Changed, {"X", "B"}},
        {Answer::No, LoadTextOutcome::Refused, {"A", "B"}},
    };
    for (const Case &c : cases) {
        load({"A", "B"});
        fixture.dialogs.answers = {c.answer};
        const QString path = folder.write(QStringLiteral("long.txt"), "X\r\nB\r\nextra\r\nmore\r\n");
        EXPECT_EQ(loadTextFile(fixture.engine, path), c.outcome);
        EXPECT_EQ(texts(), c.texts);
        EXPECT_EQ(fixture.store.RecordCount, 2);
        EXPECT_EQ(fixture.dialogs.shown[0].text, fixture.texts.text(TextKey::E57));
    }
}

TEST_F(LoadSaveTextTest, UnreadableFilesAreRefusedUnchanged)
{
    load({"A"});
    const QString missing = folder.path(QStringLiteral("none.txt"));
    QDir().mkpath(folder.path(QStringLiteral("sub")));
    // A pipe would block the reading for good: refused unread.
    const QString pipe = folder.path(QStringLiteral("pipe.txt"));
    // An ASSERT, because without the pipe the path would be one more missing file, and the case
    // would pass without testing a pipe at all.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &path : {missing, folder.path(QStringLiteral("sub")), pipe}) {
        // Each path must lead to exactly one message, so those of the path before are cleared.
        fixture.dialogs.shown.clear();
        EXPECT_EQ(loadTextFile(fixture.engine, path), LoadTextOutcome::Refused);
        EXPECT_EQ(fixture.dialogs.texts(), QStringList{fixture.texts.text(TextKey::E1) + QStringLiteral(" \"") + path
                                                       + QStringLiteral("\" ") + fixture.texts.text(TextKey::E2)});
        EXPECT_EQ(texts(), QStringList{"A"});
    }
}

TEST_F(LoadSaveTextTest, LinesTheDocumentsEncodingCannotHoldAreRefusedAndNamed)
{
    const QString cyrillic = QString::fromUtf16(u"\u0414\u0432\u0430");
    // The letter that cannot be held is the 71st character, beyond the 60 that the message quotes.
    // The line is therefore found by its number, not by seeing the letter.
    const QString longLine = QString(70, u'x') + QString::fromUtf16(u"\u0436") + QString(40, u'y');
    struct Case {
        QByteArray file;
        QStringList texts; // after loading; the old ones when refused
        QString message;   // empty when the lines were taken
    };
    // The refused cases have to stay first: the editor's count of set texts is checked for zero
    // and load does not reset it, so a taken case before them would make that check fail.
    const Case cases[] = {
        // UTF-8, as a translator's editor writes it.
        {"One\r\n" + cyrillic.toUtf8() + "\r\n" + cyrillic.toUtf8() + "\r\n", {"One", "Two", "Three"},
         QStringLiteral(" 2: \"") + cyrillic + u'"'},
        // A long line is named by its start.
        {"One\r\nTwo\r\n" + longLine.toUtf8() + "\r\n", {"One", "Two", "Three"},
         QStringLiteral(" 3: \"") + longLine.left(60) + QStringLiteral("...\"")},
        // Letters Windows-1250 holds are taken, from any encoding.
        {"One\r\n\xC4\x8D\r\nThree\r\n", {"One", QString::fromUtf16(u"\u010D"), "Three"}, {}},
        // Lines after the last subtitle are ignored, whatever they hold.
        {"A\r\nB\r\nC\r\n" + cyrillic.toUtf8() + "\r\n", {"A", "B", "C"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        load({"One", "Two", "Three"});
        fixture.store.Encoding = {TextEncoding::Windows1250, false};
        // Needed just for the last case, whose four lines meet three records and lead to the
        // question. The others have as many lines as records.
        fixture.dialogs.answers = {Answer::Yes};
        const QString path = folder.write(QStringLiteral("t.txt"), c.file);
        const LoadTextOutcome outcome = loadTextFile(fixture.engine, path);
        EXPECT_EQ(texts(), c.texts);
        if (c.message.isEmpty()) {
            EXPECT_EQ(outcome, LoadTextOutcome::Changed);
            continue;
        }
        EXPECT_EQ(outcome, LoadTextOutcome::Refused);
        // The whole list is compared, so a refusal shows this one message, with no question or
        // report beside it.
        EXPECT_EQ(fixture.dialogs.texts(), QStringList{fixture.texts.text(TextKey::E72) + c.message});
        EXPECT_EQ(fixture.store.ChangeCount, 0);
        EXPECT_EQ(fixture.editor.setTextCount(), 0);
    }
}

TEST_F(LoadSaveTextTest, ATextFileOverTheSubtitlesSizeLimitIsRefusedUnbuilt)
{
    // Line ends count two characters each, as in a subtitle: 5.3 million of
    // them are over 10MB, though the file is not.
    const QString path = folder.write(QStringLiteral("t.txt"), QByteArray(5300000, '\n'));
    load({"One", "Two"});
    EXPECT_EQ(loadTextFile(fixture.engine, path), LoadTextOutcome::Refused);
    // With 5.3 million lines for two records the file is also too long, yet no question is shown:
    // the size limit, here passed with 10.6 million characters, is checked before the user is
    // asked.
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{fixture.texts.text(TextKey::E4)});
    EXPECT_EQ(texts(), (QStringList{"One", "Two"}));
}

TEST_F(LoadSaveTextTest, ASubtitleTooLongToOpenAgainIsRefused)
{
    // One SubRip subtitle: its number, its times and a display line per
    // "|"-separated part (each with text, as an empty one is left out); the
    // store takes 250000 lines.
    struct Case {
        int bars;
        LoadTextOutcome outcome;
    };
    // 249997 bars make 249998 parts; with the number and the times line that is exactly 250000
    // lines. One more bar makes 250001, which is refused.
    const Case cases[] = {{249997, LoadTextOutcome::Changed}, {249998, LoadTextOutcome::Refused}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bars);
        load({"One"});
        fixture.store.ChangeCount = fixture.store.ReportedChangeCount = 0;
        // In the MicroDVD form set by load a bar stays inside its record's single line. Only
        // SubRip turns each part into a line of its own, so the limit is reached through this
        // form.
        fixture.store.Base = TimingBase::Times;
        fixture.store.Kind = SubtitleKind::SubRip;
        const QString path = folder.write(QStringLiteral("t.txt"), "a" + QByteArray("|a").repeated(c.bars) + "\r\n");
        EXPECT_EQ(loadTextFile(fixture.engine, path), c.outcome);
        if (c.outcome == LoadTextOutcome::Changed) {
            // Every line of the built text ends in a break, the last one included, so counting the
            // breaks counts the lines.
            EXPECT_EQ(fixture.editor.text().count(u"\r\n"), MaxEntries);
            continue;
        }
        EXPECT_EQ(fixture.dialogs.texts(), QStringList{fixture.texts.text(TextKey::E73)});
        // Compared without printing a quarter-million bars on failure.
        EXPECT_TRUE(texts() == QStringList{"One"});
        EXPECT_EQ(fixture.store.ChangeCount, 0);
    }
}
