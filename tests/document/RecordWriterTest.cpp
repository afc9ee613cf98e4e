/*
 * Checks how writeRecords turns the store's records into a document, in the form chosen by Base.
 * One call converts the markup in RecordText in place, fills LineStore, sets the two formatting
 * flags and returns the joined text for the editor. LinesInText puts such a text into the editor
 * and keeps the caret's place. The round-trip tests hand the written LineStore straight back to
 * ParseRecords; since writing follows Base and reading follows Kind, they set each before the call
 * that needs it.
 */
#include "document/RecordWriter.h"

#include "document/LineLocation.h"
#include "document/RecordParser.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace tolvane {
namespace {

// Owns its text, so a list of these stays unchanged when the store is written or parsed again.
struct Record {
    qint32 start;
    qint32 end;
    QString text;
};

class RecordWriterTest : public ::testing::Test {
protected:
    // Moves the list from index 0 to the store's index 1. Base, LineCount and the flags are left
    // to the test, and slots past the new count keep their old contents.
    void setRecords(const QList<Record> &records)
    {
        DocumentStore &store = fixture.store;
        store.RecordCount = int(records.size());
        for (int i = 0; i < records.size(); ++i) {
            store.RecordStart[i + 1] = records[i].start;
            store.RecordEnd[i + 1] = records[i].end;
            store.RecordText[i + 1] = records[i].text;
        }
    }

    // Takes a copy, which the round-trip tests need because the next ParseRecords overwrites the
    // store's arrays.
    QList<Record> records() const
    {
        QList<Record> result;
        for (int i = 1; i <= fixture.store.RecordCount; ++i)
            result.append({fixture.store.RecordStart[i], fixture.store.RecordEnd[i], fixture.store.RecordText[i]});
        return result;
    }

    // The caller gives the number of lines because LineCount does not follow what is written in
    // frames form.
    QStringList storeLines(int count) const
    {
        QStringList result;
        for (int i = 1; i <= count; ++i)
            result.append(fixture.store.LineStore[i]);
        return result;
    }

    test::EngineFixture fixture;
};

void expectSameRecords(const QList<Record> &actual, const QList<Record> &expected)
{
    // Ends the comparison on a size mismatch, before the loop could index past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].start, expected[i].start) << "record " << i + 1;
        EXPECT_EQ(actual[i].end, expected[i].end) << "record " << i + 1;
        EXPECT_EQ(actual[i].text, expected[i].text) << "record " << i + 1;
    }
}

TEST_F(RecordWriterTest, FramesFormWritesOneLinePerRecord)
{
    DocumentStore &store = fixture.store;
    store.Base = TimingBase::Frames;
    // Deliberately different from the three lines written, to show below that frames form leaves
    // LineCount as it was.
    store.LineCount = 7;
    setRecords({{1000, NoValue, QStringLiteral("Hi")},
                {NoValue, 2000, QStringLiteral("<i>A|B</i>")},
                {0, 40, QString()}});
    const QString text = writeRecords(store, true);

    // At 25 fps, 1000 ms is frame 25 and 40 ms is frame 1. NoValue is written as empty braces,
    // while 0 is written as {0}. The <i> pair becomes a {y:i} on each display line, and the
    // closing tag disappears.
    const QStringList expected = {QStringLiteral("{25}{}Hi"), QStringLiteral("{}{50}{y:i}A|{y:i}B"),
                                  QStringLiteral("{0}{1}")};
    EXPECT_EQ(text, expected.join(QStringLiteral("\r\n"))); // no break after the last line
    EXPECT_EQ(storeLines(3), expected);
    EXPECT_EQ(store.LineCount, 7);
    EXPECT_EQ(store.RecordText[2], QStringLiteral("{y:i}A|{y:i}B")); // translated in place
    EXPECT_TRUE(store.MicroDvdFormatting);
    EXPECT_FALSE(store.SubRipFormatting);
}

TEST_F(RecordWriterTest, FramesFormUsesTheFrameRate)
{
    DocumentStore &store = fixture.store;
    store.Base = TimingBase::Frames;
    store.FrameRate = 23.976;
    // Set beforehand to show that writing clears a flag left from an earlier form, even when no
    // record holds any markup.
    store.SubRipFormatting = true;
    // 1001 ms * 23.976 / 1000 is 24 frames to within rounding. The second record lies on both
    // sides of half a frame, so its times go to 0 and 1.
    setRecords({{1001, 2002, QStringLiteral("x")}, {20, 21, QStringLiteral("y")}});
    // 20 ms is 0.47952 frames, 21 ms 0.503496.
    EXPECT_EQ(writeRecords(store, true), QStringLiteral("{24}{48}x\r\n{0}{1}y"));
    EXPECT_FALSE(store.MicroDvdFormatting);
    EXPECT_FALSE(store.SubRipFormatting);
}

TEST_F(RecordWriterTest, TimesFormWritesBlocksEndingWithABreak)
{
    DocumentStore &store = fixture.store;
    store.Base = TimingBase::Times;
    store.LineCount = 2;
    setRecords({{0, 1500, QStringLiteral("A|B")},
                {3723004, 3724000, QStringLiteral("{y:i}Hi")},
                {5000, 6000, QString()}});
    const QString text = writeRecords(store, true);

    // The first block takes five lines and the others four, 13 in all. A record without text still
    // gets an empty text line before its separator, which keeps the block at its full shape. {y:i}
    // becomes <i> with no closing tag.
    const QStringList expected = {
        QStringLiteral("1"), QStringLiteral("00:00:00,000 --> 00:00:01,500"), QStringLiteral("A"), QStringLiteral("B"),
        QString(),
        QStringLiteral("2"), QStringLiteral("01:02:03,004 --> 01:02:04,000"), QStringLiteral("<i>Hi"), QString(),
        QStringLiteral("3"), QStringLiteral("00:00:05,000 --> 00:00:06,000"), QString(), QString(),
    };
    EXPECT_EQ(store.LineCount, expected.size());
    EXPECT_EQ(storeLines(store.LineCount), expected);
    // The last separator is an empty string, so joining puts a line break at the very end, unlike
    // in frames form.
    EXPECT_EQ(text, expected.join(QStringLiteral("\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("00:00:06,000\r\n\r\n")));
    EXPECT_EQ(store.RecordText[2], QStringLiteral("<i>Hi"));
    EXPECT_TRUE(store.SubRipFormatting);
    EXPECT_FALSE(store.MicroDvdFormatting);

    // A second, shorter write must bring LineCount down from 13 to 4 and clear the flag the first
    // one set. The false argument puts dots in the times instead of commas.
    setRecords({{0, 1500, QStringLiteral("A")}});
    EXPECT_EQ(writeRecords(store, false), QStringLiteral("1\r\n00:00:00.000 --> 00:00:01.500\r\nA\r\n"));
    EXPECT_EQ(store.LineCount, 4);
    EXPECT_FALSE(store.SubRipFormatting);
}

// Reading takes an empty line for the end of a SubRip block, so SubRip form
// holds none inside a text: a display line with nothing to show goes, and
// counts as a change. MicroDVD form keeps it.
TEST_F(RecordWriterTest, TimesFormDropsDisplayLinesWithoutText)
{
    struct Case {
        TimingBase base;
        QString text;
        QString written;
        int changes;
    } cases[] = {
        {TimingBase::Times, "A||B", "A|B", 1},
        {TimingBase::Times, "|A", "A", 1},
        {TimingBase::Times, "A|", "A", 1},
        {TimingBase::Times, QStringLiteral("A| \u0008 |B||C"), "A|B|C", 2},
        {TimingBase::Times, "{laughs}|x", "x", 1},
        {TimingBase::Times, "A{c:red}|{c:blue}B", "A|B", 0},
        {TimingBase::Times, "|", "", 1},
        {TimingBase::Times, " ", "", 1},
        {TimingBase::Times, "", "", 0},
        {TimingBase::Times, " A |B", " A |B", 0},
        {TimingBase::Frames, "A||B", "A||B", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        DocumentStore &store = fixture.store;
        store.Base = c.base;
        // Starts above zero to show that dropped lines are added to the count and do not replace
        // it.
        store.ChangeCount = 3;
        setRecords({{0, 1000, c.text}});
        writeRecords(store, true);
        EXPECT_EQ(store.RecordText[1], c.written);
        EXPECT_EQ(store.ChangeCount, 3 + c.changes);
    }
}

TEST_F(RecordWriterTest, NoRecordsGiveAnEmptyText)
{
    DocumentStore &store = fixture.store;
    store.Base = TimingBase::Times;
    // A stale count, which times form has to reset even though it writes no line.
    store.LineCount = 5;
    EXPECT_EQ(writeRecords(store, true), QString());
    EXPECT_EQ(store.LineCount, 0);
    store.Base = TimingBase::Frames;
    EXPECT_EQ(writeRecords(store, true), QString());
}

// 62501 records need 250004 SubRip lines: the store keeps what fits, the
// editor text keeps every record.
TEST_F(RecordWriterTest, TimesFormBeyondTheLineStoreKeepsEveryRecordInTheText)
{
    DocumentStore &store = fixture.store;
    store.Base = TimingBase::Times;
    const int count = 62501;
    // Filled directly: four lines for each record make 250004, four more than LineStore can hold.
    store.RecordCount = count;
    for (int i = 1; i <= count; ++i) {
        store.RecordStart[i] = 0;
        store.RecordEnd[i] = 1000;
        store.RecordText[i].clear();
    }
    const QString text = writeRecords(store, true);
    EXPECT_EQ(store.LineCount, MaxEntries);
    EXPECT_EQ(store.LineStore[MaxEntries - 3], QStringLiteral("62500"));
    EXPECT_EQ(store.LineStore[MaxEntries], QString());
    // The text is checked apart from the store: 4 * count lines have one break fewer between them,
    // and record 62501 is present.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 4 * count - 1);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n62501\r\n00:00:00,000 --> 00:00:01,000\r\n\r\n")));
}

TEST_F(RecordWriterTest, LinesInTextReplacesTheEditorAndKeepsTheCaretLine)
{
    DocumentStore &store = fixture.store;
    fixture.editor.setText(QStringLiteral("1\r\n00:00:00,000 --> 00:00:01,000\r\nold text\r\n"));
    fixture.editor.setCaretPosition(QStringLiteral("1\r\n00:00:00,000 --> 00:00:01,000\r\no").size());
    store.Base = TimingBase::Times;
    setRecords({{0, 1000, QStringLiteral("{y:b}new|text")}});

    LinesInText(fixture.engine);

    EXPECT_EQ(fixture.editor.text(), QStringLiteral("1\r\n00:00:00,000 --> 00:00:01,000\r\n<b>new\r\ntext\r\n"));
    // The flag must be down again on return; left up, later edits would still look like the
    // program's own.
    EXPECT_FALSE(store.ProgrammaticUpdate);
    // Works out the caret's line and column from the editor and stores them, so it has to run
    // before the two checks that follow.
    GetLocNr(store, fixture.editor);
    EXPECT_EQ(store.CaretLine, 3);
    EXPECT_EQ(store.CaretColumn, 2);
}

TEST_F(RecordWriterTest, MicroDvdToSubRipAndBackKeepsRecordsAndFrames)
{
    const QStringList microDvd = {QStringLiteral("{0}{25}First"), QStringLiteral("{26}{75}Two|lines"),
                                  QStringLiteral("{1234}{1299}"), QStringLiteral("{99999}{100001}Late")};
    // Rounding a time to whole milliseconds shifts it by at most half a millisecond, far less than
    // half a frame, so the way back finds the same frame. At 23.976, frame 26 is 1084.42 ms,
    // stored as 1084, which is 25.99 frames and gives 26 again.
    for (double rate : {25.0, 23.976, 29.97}) {
        SCOPED_TRACE(rate);
        DocumentStore &store = fixture.store;
        store.FrameRate = rate;
        fixture.setLines(microDvd);
        // MicroDVD parsing reads its number of records from here, one for each line.
        store.RecordCount = store.LineCount;
        store.Kind = SubtitleKind::MicroDvd;
        ParseRecords(store);
        const QList<Record> parsed = records();

        store.Base = TimingBase::Times;
        writeRecords(store, true);
        store.Kind = SubtitleKind::SubRip;
        ParseRecords(store);
        // Must match to the millisecond, since SubRip form writes the times without converting
        // them to frames.
        expectSameRecords(records(), parsed);

        store.Base = TimingBase::Frames;
        writeRecords(store, true);
        // Compares as many lines as the source had, because LineCount still holds the larger
        // SubRip count at this point.
        EXPECT_EQ(storeLines(int(microDvd.size())), microDvd);
    }
}

TEST_F(RecordWriterTest, SubRipToMicroDvdAndBackAtFrameAlignedTimes)
{
    // The times are multiples of 40 ms, one frame at 25 fps, so none is lost in frames form: 2040
    // ms is frame 51. A time of 2010 ms would be 50.25 frames and come back as 2000.
    const QStringList subRip = {
        QStringLiteral("1"), QStringLiteral("00:00:01,000 --> 00:00:02,040"), QStringLiteral("One"), QString(),
        QStringLiteral("2"), QStringLiteral("00:01:00,120 --> 00:01:03,000"), QStringLiteral("Two"),
        QStringLiteral("lines"), QString(),
        QStringLiteral("3"), QStringLiteral("01:00:00,000 --> 01:00:00,040"), QString(), QString(),
    };
    DocumentStore &store = fixture.store;
    fixture.setLines(subRip);
    store.Kind = SubtitleKind::SubRip;
    ParseRecords(store);
    const QList<Record> parsed = records();
    ASSERT_EQ(parsed.size(), 3);

    store.Base = TimingBase::Frames;
    writeRecords(store, true);
    store.Kind = SubtitleKind::MicroDvd;
    // RecordCount still holds 3 from the SubRip parse, which is the count MicroDVD parsing needs,
    // so it is not set again.
    ParseRecords(store);
    expectSameRecords(records(), parsed);

    store.Base = TimingBase::Times;
    const QString text = writeRecords(store, true);
    // The full circle gives back the block numbers, separators and the empty text line of record 3
    // as well as the times.
    EXPECT_EQ(storeLines(store.LineCount), subRip);
    EXPECT_EQ(text, subRip.join(QStringLiteral("\r\n")));
}

} // namespace
} // namespace tolvane
