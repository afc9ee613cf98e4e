/*
 * Checks how SubViewer 2.0 text is recognised and turned into SubRip text. Most tests pass a list
 * of lines through readLines, which calls readSubViewer2 on a fresh store, and compare the text
 * and the number of dropped pieces with what is expected. The last two go through OpenFile with a
 * file on disk: one saves the result and reads it back, the other follows a faulty time to the
 * message shown for it. Together they fix the division of work: the reader rewrites times without
 * judging them, and the verification after it names the faults.
 */
#include "document/SubViewer2Reader.h"
#include "commands/OpenFile.h"
#include "document/SubtitleReading.h"

#include "support/EngineFixture.h"
#include "support/RecordChecks.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

using namespace tolvane;
using namespace tolvane::test;

namespace {

std::optional<SubtitleReading> readLines(const QStringList &lines)
{
    EngineFixture f;
    f.setLines(lines);
    return readSubViewer2(f.store);
}

QString crlf(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

TEST(SubViewer2Reader, ConvertsIntoTheSubRipForm)
{
    const QStringList header = {"[INFORMATION]",   "[TITLE]Film",
                                "[AUTHOR]Someone", "[DELAY]0",
                                "[COMMENT]a note", "[END INFORMATION]",
                                "[SUBTITLE]",      "[COLF]&HFFFFFF,[STYLE]bd,[SIZE]18,[FONT]Arial"};
    struct Case {
        const char *name;
        QStringList lines;
        // Expected lines, joined by crlf() without a break at the end. A missing fraction becomes
        // ,000, and .08 becomes ,080. A time line starts a new cue even with no blank line before
        // it, and the blank line is then added. Cues are numbered as they are written, so one
        // without text leaves no gap.
        QStringList text;
        // Style tags count one by one, so [COLF], [STYLE], [SIZE] and [FONT] make 4, while title,
        // author, comment and a delay of 0 add nothing. Stray text counts by line: in the last
        // case "a word", the cue without text, "after a blank" and "more" make 4.
        int dropped;
    } cases[] = {
        {"header, each style tag counted",
         header + QStringList{"00:00:01.00,00:00:02.50", "Hello", "", "00:00:03.00,00:00:04.00", "World"},
         {"1", "00:00:01,000 --> 00:00:02,500", "Hello", "", "2", "00:00:03,000 --> 00:00:04,000", "World"},
         4},
        {"every [br] in any case a line break",
         {"00:00:01.00,00:00:02.00", "one[br]two[BR]three[Br]", "", "00:00:03.00,00:00:04.00", "x"},
         {"1", "00:00:01,000 --> 00:00:02,000", "one", "two", "three", "", "2",
          "00:00:03,000 --> 00:00:04,000", "x"},
         0},
        {"text over several lines, a time line right after text",
         {"00:00:01.00,00:00:02.00", "first", "second", "00:00:03.00,00:00:04.00", "third"},
         {"1", "00:00:01,000 --> 00:00:02,000", "first", "second", "", "2", "00:00:03,000 --> 00:00:04,000",
          "third"},
         0},
        {"lenient times: milliseconds, tenths, one hour digit, spaces",
         {"  00:00:18.167 , 0:00:20.5 ", "a", "", "", "00:00:21.08,00:00:22", "b"},
         {"1", "00:00:18,167 --> 00:00:20,500", "a", "", "2", "00:00:21,080 --> 00:00:22,000", "b"},
         0},
        {"a negative time keeps its sign for the verification",
         {"-00:00:06.84,-00:00:02.85", "early", "", "00:00:03.00,00:00:04.00", "x"},
         {"1", "-00:00:06,840 --> -00:00:02,850", "early", "", "2", "00:00:03,000 --> 00:00:04,000", "x"},
         0},
        {"an unreadable time line is written where the verification points at it",
         {"00:00:01.00,00:00:02.00", "a", "", "00:00:0x.00,00:00:04.00", "b", "", "00:00:05.00,00:00:06.00",
          "c"},
         {"1", "00:00:01,000 --> 00:00:02,000", "a", "", "2", "00:00:0x.00 --> 00:00:04.00", "b", "", "3",
          "00:00:05,000 --> 00:00:06,000", "c"},
         0},
        {"a delay other than 0 counted, text before the header's end not",
         {"[INFORMATION]", "[DELAY]25", "free words", "[END INFORMATION]", "00:00:01.00,00:00:02.00", "a"},
         {"1", "00:00:01,000 --> 00:00:02,000", "a"},
         1},
        {"stray paragraphs and a cue without text counted",
         {"[INFORMATION]", "[END INFORMATION]", "a word", "", "00:00:01.00,00:00:02.00", "",
          "00:00:03.00,00:00:04.00", "a", "", "after a blank", "more", "", "00:00:05.00,00:00:06.00", "b"},
         {"1", "00:00:03,000 --> 00:00:04,000", "a", "", "2", "00:00:05,000 --> 00:00:06,000", "b"},
         4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectConverted(readLines(c.lines), SubtitleKind::SubViewer, crlf(c.text), c.dropped);
    }
}

TEST(SubViewer2Reader, LeavesTextsOfOtherKinds)
{
    // Two cases mark the limits. A header does not help a text that has no time line at all, and
    // without a header one paragraph out of four with a time line is too few.
    struct Case {
        const char *name;
        QStringList lines;
    } cases[] = {
        {"SubRip",
         {"1", "00:00:01,000 --> 00:00:02,000", "a", "", "2", "00:00:03,000 --> 00:00:04,000", "b"}},
        {"SubStation", {"[Events]", "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a"}},
        {"MicroDVD", {"{1}{25}a", "{30}{50}b"}},
        {"time-prefixed", {"00:00:01:a", "00:00:03:b", "0:00:05:c"}},
        {"prose", {"Dear friend,", "", "the train leaves at 10:00:00.00, be there.", "", "Yours"}},
        {"header without a time line", {"[INFORMATION]", "[TITLE]x", "[END INFORMATION]", "text"}},
        {"time lines in a minority of paragraphs",
         {"one", "", "two", "", "00:00:01.00,00:00:02.00", "a", "", "three"}},
        {"nothing", {}},
        {"junk", {QString(70000, u'['), QString(50000, u':') + QStringLiteral(",00:00:01.00"), "\x01\x02"}},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(readLines(c.lines).has_value()) << c.name;
}

// A text taken with its header is taken whatever its paragraphs hold.
TEST(SubViewer2Reader, TheHeaderAloneDecides)
{
    // Only one of the four paragraphs after the header has a time line, a share that is refused
    // without a header. The header is found although a blank line comes first and its name is in
    // small letters. The three stray words are the 3 dropped.
    const QStringList lines = {"",
                               "[information]",
                               "[END INFORMATION]",
                               "one",
                               "",
                               "two",
                               "",
                               "three",
                               "",
                               "00:00:01.00,00:00:02.00",
                               "a"};
    const std::optional<SubtitleReading> reading = readLines(lines);
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->text, crlf({"1", "00:00:01,000 --> 00:00:02,000", "a"}));
    EXPECT_EQ(reading->dropped, 3);
}

// Opened, saved in the SubRip form and opened again: every cue keeps its
// times and its lines.
TEST(SubViewer2Reader, OpensAndSavesEveryCue)
{
    TempFolder dir;
    EngineFixture f;
    f.store.OpenFileName = dir.write("film.sub",
                                     "\xEF\xBB\xBF[INFORMATION]\n[TITLE]Film\n[END INFORMATION]\n[SUBTITLE]\n"
                                     "[COLF]&H000000,[SIZE]25\n00:00:01.50,00:00:02.75\n"
                                     "<i>First</i>[br]line\n\n00:01:00.125,00:01:02.00\nSecond\nover two\n\n"
                                     "1:00:00.1,1:00:01.2\nThird\n");
    ASSERT_TRUE(OpenFile(f.engine));
    EXPECT_TRUE(f.store.Verified);
    EXPECT_EQ(f.store.Kind, SubtitleKind::SubRip);
    // The store now names a .srt file, so the round trip below saves under that same name and
    // film.sub is not written over.
    EXPECT_EQ(f.store.OpenFileName, dir.path("film.srt"));
    EXPECT_EQ(f.dialogs.texts().size(), 1) << "the message counting what was left out";
    const std::vector<ExpectedRecord> records
        = {{1500, 2750, "<i>First</i>|line"}, {60125, 62000, "Second|over two"}, {3600100, 3601200, "Third"}};
    expectRecords(f.store, records);
    expectSubRipRoundTrip(f, dir.path("film.srt"), records);
}

// A negative time is not read as zero: the file opens with the fault
// pointed at.
TEST(SubViewer2Reader, ANegativeTimeOpensWithItsFault)
{
    TempFolder dir;
    EngineFixture f;
    f.settings.AdvancedRepair = false;
    f.store.OpenFileName
        = dir.write("neg.sub", "00:00:01.00,00:00:02.00\nFirst\n\n-00:00:03.00,00:00:04.00\nSecond\n");
    ASSERT_TRUE(OpenFile(f.engine));
    EXPECT_FALSE(f.store.Verified);
    ASSERT_EQ(f.dialogs.texts().size(), 1);
    EXPECT_TRUE(f.dialogs.texts().first().contains(QStringLiteral("line nr. 6")));
    EXPECT_TRUE(f.dialogs.texts().first().contains(QStringLiteral("-00:00:03,000 --> 00:00:04,000")));
}
