/*
 * Feeds small documents in five subtitle forms to ParseRecords and checks the records it leaves in
 * the DocumentStore: count, start and end in milliseconds, and text with "|" between display
 * lines. A test puts lines in the store, sets Kind, parses, then compares. The MicroDVD and SSA
 * tests also set RecordCount before parsing, because for those forms the parser takes the count
 * left by verification as its limit. SubRip, SubViewer and time-prefixed documents go through
 * parse(), which leaves that count alone. The last test feeds random lines in all five forms and
 * checks only the bounds of the count.
 */
#include "document/RecordParser.h"

#include "document/DocumentStore.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

namespace tolvane {
namespace {

// Times are in milliseconds, with NoValue for a time the document leaves out, which is different
// from 0.
struct Expected {
    qint32 start;
    qint32 end;
    const char16_t *text;
};

class RecordParserTest : public ::testing::Test {
protected:
    // Does not touch RecordCount, so a form that reads the count as a limit has to be set up by
    // hand instead.
    void parse(SubtitleKind kind, const QStringList &lines)
    {
        fixture.setLines(lines);
        fixture.store.Kind = kind;
        ParseRecords(fixture.store);
    }

    // Record arrays are indexed from 1. The count is asserted first so that a wrong count ends the
    // comparison before any record is read; the assertion leaves only this helper, and the calling
    // test runs on.
    void expectRecords(std::initializer_list<Expected> records)
    {
        const DocumentStore &store = fixture.store;
        ASSERT_EQ(store.RecordCount, int(records.size()));
        int i = 1;
        for (const Expected &r : records) {
            EXPECT_EQ(store.RecordStart[i], r.start) << "record " << i;
            EXPECT_EQ(store.RecordEnd[i], r.end) << "record " << i;
            EXPECT_EQ(store.RecordText[i], QString::fromUtf16(r.text)) << "record " << i;
            ++i;
        }
    }

    test::EngineFixture fixture;
};

TEST_F(RecordParserTest, MicroDvdReadsFramesAndKeepsAbsentValues)
{
    // At 40 ms a frame, {25}{50} becomes 1000 and 2000. Empty braces give NoValue while {0} gives
    // 0. The long number is cut to 1234567, and 1234567 * 40 = 49382680.
    fixture.setLines({QStringLiteral("{25}{50}Hello"), QStringLiteral("{100}{}A|B"),
                      QStringLiteral("{}{}"), QStringLiteral("{12345678}{1}Long"), QStringLiteral("{0}{0}{y:i}x"),
                      QString(), QString()});
    // Verification removed two empty lines: only RecordCount lines are records.
    fixture.store.RecordCount = 5;
    fixture.store.Kind = SubtitleKind::MicroDvd;
    ParseRecords(fixture.store);
    expectRecords({
        {1000, 2000, u"Hello"},
        {4000, NoValue, u"A|B"},
        {NoValue, NoValue, u""},
        {49382680, 40, u"Long"}, // only the first seven digits count
        {0, 0, u"{y:i}x"},
    });
    // Set by the {y:i} in the fifth record. Only the two leading brace groups are times, so the
    // code stays in the text.
    EXPECT_TRUE(fixture.store.MicroDvdFormatting);
    EXPECT_FALSE(fixture.store.SubRipFormatting);
}

TEST_F(RecordParserTest, MicroDvdRoundsFramesHalfToEven)
{
    // One frame is 41.708 ms and rounds up to 42; 24 frames are 1001.001 ms and round down to
    // 1001.
    fixture.store.FrameRate = 23.976;
    fixture.setLines({QStringLiteral("{1}{24}a")});
    fixture.store.RecordCount = 1;
    fixture.store.Kind = SubtitleKind::MicroDvd;
    ParseRecords(fixture.store);
    expectRecords({{42, 1001, u"a"}});

    // This rate produces exact ties, which tell the rounding modes apart: rounding half up would
    // turn the first value into 1, and truncation would turn the second into 1.
    fixture.store.FrameRate = 2000.0; // 1 frame = 0.5 ms -> 0, 3 frames 1.5 ms -> 2
    fixture.setLines({QStringLiteral("{1}{3}c")});
    fixture.store.RecordCount = 1;
    ParseRecords(fixture.store);
    expectRecords({{0, 2, u"c"}});
}

TEST_F(RecordParserTest, SubRipBlocksWithAndWithoutSeparators)
{
    // Text before the first block is skipped. In a block followed by another, the line just before
    // the next number is taken as the separator, whether empty or not, unless it is the only text
    // line. A number opens a block only when a time line follows it, so "2024" stays text.
    parse(SubtitleKind::SubRip, {
        QStringLiteral("garbage before the first block"),
        QStringLiteral("1"), QStringLiteral("00:00:01,000 --> 00:00:02,000"), QStringLiteral("A"),
        QStringLiteral("B"), QString(),
        QStringLiteral("2"), QStringLiteral("00:00:03,000 --> 00:00:04,500"), QStringLiteral("<i>One</i>"),
        // no separator: the single text line is still taken
        QStringLiteral("3"), QStringLiteral("00:00:05,000 --> 00:00:06,000"), QStringLiteral("Two a"),
        QStringLiteral("Two b"),
        // no separator: the second line counts as the separator and is lost
        QStringLiteral("4"), QStringLiteral("01:02:03,004 --> 05:06:07,089"), QStringLiteral("2024"),
        QStringLiteral("is not a number line"), QString(),
        QStringLiteral("5"), QStringLiteral("00:00:07,000 --> 00:00:08,000"), QStringLiteral("Last a"),
        QStringLiteral("Last b"),
    });
    expectRecords({
        {1000, 2000, u"A|B"},
        {3000, 4500, u"<i>One</i>"},
        {5000, 6000, u"Two a"},
        {3723004, 18367089, u"2024|is not a number line"},
        {7000, 8000, u"Last a|Last b"}, // the last block keeps both lines without a trailing blank
    });
    // Comes from the <i> tag in the second block; tags are kept in the record text as they are.
    EXPECT_TRUE(fixture.store.SubRipFormatting);
    EXPECT_FALSE(fixture.store.MicroDvdFormatting);
}

TEST_F(RecordParserTest, SubRipLastBlockEndsAtFirstEmptyLineOrHasNoText)
{
    // The last block has no following number to end it, so its first empty line does, and the line
    // after that belongs to no record.
    parse(SubtitleKind::SubRip, {QStringLiteral("1"), QStringLiteral("00:00:01,000 --> 00:00:02,000"),
                                 QStringLiteral("A"), QString(), QStringLiteral("after the block")});
    expectRecords({{1000, 2000, u"A"}});
    EXPECT_FALSE(fixture.store.SubRipFormatting);

    // A block cut off after its time line still counts as a record, with empty text.
    parse(SubtitleKind::SubRip, {QStringLiteral("1"), QStringLiteral("00:00:01,000 --> 00:00:02,000")});
    expectRecords({{1000, 2000, u""}});
}

TEST_F(RecordParserTest, SubRipTimesFromFixedPositions)
{
    // Digits are picked by position: 1 h + 2 min + 3 s + 4 ms = 3723004. The characters between
    // them are not checked, so a dot works as well as a comma, and anything after the end time is
    // ignored.
    const TimePair full = ParseSubRipTimes(u"01:02:03,004 --> 05:06:07,089 X1:10");
    EXPECT_EQ(full.start, 3723004);
    EXPECT_EQ(full.end, 18367089);
    const TimePair dot = ParseSubRipTimes(u"00:00:01.500 --> 00:00:02.250");
    EXPECT_EQ(dot.start, 1500);
    EXPECT_EQ(dot.end, 2250);
    // Positions past the end read as zeros.
    const TimePair cut = ParseSubRipTimes(u"01:02");
    // One hour and two minutes are 3720000 ms; the missing seconds, milliseconds and whole end
    // time count as zero.
    EXPECT_EQ(cut.start, 3720000);
    EXPECT_EQ(cut.end, 0);
}

TEST_F(RecordParserTest, SubViewerTrailingBreaksAndFirstBrOnly)
{
    // Fractions are hundredths, so .45 is 450 ms. Lines ahead of the first time line are dropped,
    // and a time line needs the comma between its two times. Only the first [br] of a line turns
    // into "|".
    parse(SubtitleKind::SubViewer, {
        QStringLiteral("[INFORMATION]"),
        QStringLiteral("00:00:01.00,00:00:02.50"), QStringLiteral("Hello[br]World[br]!"), QString(),
        QStringLiteral("00:00:03.00,00:00:04.00"), QStringLiteral("Two"), QString(), QString(),
        QStringLiteral("00:00:05.00,00:00:06.00"),
        QStringLiteral("00:00:07.00 - 00:00:08.00"), // not a time line: text
        QStringLiteral("01:02:03.45,01:02:04.00"), QStringLiteral("A"), QStringLiteral("B"),
    });
    expectRecords({
        {1000, 2500, u"Hello|World[br]!"},
        {3000, 4000, u"Two|"}, // of two empty lines only one is dropped
        {5000, 6000, u"00:00:07.00 - 00:00:08.00"},
        {3723450, 3724000, u"A|B"},
    });

    // Adjacent time lines give two records with empty text; neither time line is taken as the
    // other's text.
    parse(SubtitleKind::SubViewer, {QStringLiteral("00:00:01.00,00:00:02.00"),
                                    QStringLiteral("00:00:03.00,00:00:04.00")});
    expectRecords({{1000, 2000, u""}, {3000, 4000, u""}});
}

TEST_F(RecordParserTest, SsaEventsByFixedPositionsAndLengthRule)
{
    // At most length - 67 characters of text are taken. The first event is 81 long, which allows
    // 14 for its 12 characters. The one without a name is 77 long, which allows 10 for 11
    // characters, so the final "d" is lost. "/N" becomes "|".
    fixture.setLines({
        QStringLiteral("[Events]"),
        QStringLiteral("Dialogue: Marked=0,0:00:01.00,0:00:02.50,Default,NTP,0000,0000,0000,,Hello/NWorld"),
        QStringLiteral("Comment: Marked=0,0:00:09.00,0:00:09.50,Default,NTP,0000,0000,0000,,not an event"),
        // the text starts at 67 here: (length - 67) is one short of it
        QStringLiteral("Dialogue: Marked=0,1:02:03.45,1:02:04.00,Default,,0000,0000,0000,,Hello world"),
        QStringLiteral("Dialogue: Marked=0,0:00:05.00,0:00:06.00,Default,NTP,0000,0000,0000,!Effect,Hi/Nthere"),
        QStringLiteral("Dialogue: Marked=0,0:00:07.00,0:00:08.00,Default,NTP,0000,0000,0000,,beyond the count"),
    });
    // Four Dialogue lines are present, so the last one must be left out; the Comment line takes no
    // place in the count.
    fixture.store.RecordCount = 3; // as verification counted it
    fixture.store.Kind = SubtitleKind::Ssa;
    ParseRecords(fixture.store);
    expectRecords({
        {1000, 2500, u"Hello|World"},
        {3723450, 3724000, u"Hello worl"},
        {5000, 6000, u"Hi|there"},
    });
}

TEST_F(RecordParserTest, SsaCountNeverExceedsEventLines)
{
    fixture.setLines({QStringLiteral("Dialogue: Marked=0"), QStringLiteral("plain")});
    // Too high on purpose: one event line exists, so the count must come down to 1. Fields missing
    // from that line read as 0, not NoValue.
    fixture.store.RecordCount = 5;
    fixture.store.Kind = SubtitleKind::Ssa;
    ParseRecords(fixture.store);
    expectRecords({{0, 0, u""}});
}

TEST_F(RecordParserTest, TimePrefixedEndsAtNextStart)
{
    // This form stores no end times. A record ends where the next one starts, and the last gets 3
    // seconds: 3600000 + 3000 = 3603000.
    parse(SubtitleKind::TimePrefixed, {QStringLiteral("00:00:01:Hello"), QStringLiteral("00:01:00:World|Two"),
                                       QStringLiteral("01:00:00:")});
    expectRecords({
        {1000, 60000, u"Hello"},
        {60000, 3600000, u"World|Two"},
        {3600000, 3603000, u""},
    });
}

TEST_F(RecordParserTest, SubRipBlockAtTheVeryEndOfTheStore)
{
    DocumentStore &store = fixture.store;
    // The time line sits in the last slot, so a search for its text must stop at LineCount and not
    // read slot MaxEntries + 1.
    store.LineStore[MaxEntries - 1] = QStringLiteral("1");
    store.LineStore[MaxEntries] = QStringLiteral("00:00:01,000 --> 00:00:02,000");
    store.LineCount = MaxEntries;
    store.Kind = SubtitleKind::SubRip;
    ParseRecords(store);
    expectRecords({{1000, 2000, u""}});
}

// Lines that passed verification in odd ways (or never saw it) must give
// some records and never a read outside a line or the store.
TEST_F(RecordParserTest, OddLinesNeverFault)
{
    const QString alphabet = QStringLiteral("0123456789{}:,.|> -[br]/NDialogue: Marked=");
    const SubtitleKind kinds[] = {SubtitleKind::MicroDvd, SubtitleKind::SubRip, SubtitleKind::SubViewer,
                                  SubtitleKind::Ssa, SubtitleKind::TimePrefixed};
    // The fixed seed repeats the same documents on each run, so a failing round can be reproduced.
    QRandomGenerator random(77);
    for (int round = 0; round < 1500; ++round) {
        QStringList lines;
        const int lineCount = random.bounded(0, 12);
        for (int i = 0; i < lineCount; ++i) {
            QString line;
            // Some lines begin as a time line or an event cut at a random length, so that parsing
            // gets past the recognition step and meets fields that end early.
            if (random.bounded(4) == 0)
                line = QStringLiteral("00:00:01,000 --> 00:00:02,000").left(random.bounded(30));
            else if (random.bounded(4) == 0)
                line = QStringLiteral("Dialogue: Marked=0,0:00:01.00,0:00:02.00,,0000,0000,0000,,x")
                           .left(random.bounded(80));
            const int extra = random.bounded(0, 10);
            for (int k = 0; k < extra; ++k)
                line += alphabet.at(random.bounded(alphabet.size()));
            lines.append(line);
        }
        fixture.setLines(lines);
        // Ranges from 0 to lineCount + 2, so the count may claim more records than there are
        // lines.
        fixture.store.RecordCount = random.bounded(0, lineCount + 3);
        fixture.store.Kind = kinds[round % 5];
        ParseRecords(fixture.store);
        EXPECT_GE(fixture.store.RecordCount, 0);
        // For a document with lines, this is the highest count handed in above; parsing must not
        // go beyond it.
        EXPECT_LE(fixture.store.RecordCount, std::max(lineCount, 1) + 2);
    }
}

} // namespace
} // namespace tolvane
