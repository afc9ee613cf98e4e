/*
 * Checks the reading of texts in which a line opens with a single start time and carries its
 * subtitle text after it. Lines set in an engine fixture's store go to readTimePrefixedStructure,
 * which gives a SubRip text with a count of dropped lines, or no value when the text is of another
 * kind. The last two tests take the whole path through OpenFile, from a file on disk to the
 * records, the new file name and the dialogs.
 */
#include "document/TimePrefixedStructure.h"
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
    // The fixture ends with this call, so the returned reading must hold its own text and not
    // refer to the store.
    EngineFixture f;
    f.setLines(lines);
    return readTimePrefixedStructure(f.store);
}

QString crlf(const QStringList &lines)
{
    // join puts no break after the last line, so the expected texts also require a conversion that
    // ends without one.
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

TEST(TimePrefixedStructure, ConvertsIntoTheSubRipForm)
{
    struct Case {
        const char *name;
        QStringList lines;
        QStringList text;
        int dropped;
    } cases[] = {
        {"one hour digit, each cue until the next, the last three seconds",
         {"0:00:01:First", "00:00:04:Second", "1:02:03:Third"},
         {"1", "00:00:01,000 --> 00:00:04,000", "First", "", "2", "00:00:04,000 --> 01:02:03,000", "Second",
          "", "3", "01:02:03,000 --> 01:02:06,000", "Third"},
         0},
        {"blank lines between, every | a line break",
         {"", "00:00:01:a|b|c", "", "", "00:00:02:d"},
         {"1", "00:00:01,000 --> 00:00:02,000", "a", "b", "c", "", "2", "00:00:02,000 --> 00:00:05,000", "d"},
         0},
        {"= after the seconds, a fraction of a second",
         {"00:00:01=a", "00:00:02.5:b", "00:00:03.25=c"},
         {"1", "00:00:01,000 --> 00:00:02,500", "a", "", "2", "00:00:02,500 --> 00:00:03,250", "b", "", "3",
          "00:00:03,250 --> 00:00:06,250", "c"},
         0},
        {"a line without text ends the cue before it",
         {"00:00:01:a", "00:00:02:", "00:00:05:b"},
         {"1", "00:00:01,000 --> 00:00:02,000", "a", "", "2", "00:00:05,000 --> 00:00:08,000", "b"},
         0},
        {"negative times keep their sign for the verification",
         {"-0:00:07:a", "-0:00:01:b", "0:00:01:c"},
         {"1", "-00:00:07,000 --> -00:00:01,000", "a", "", "2", "-00:00:01,000 --> 00:00:01,000", "b", "",
          "3", "00:00:01,000 --> 00:00:04,000", "c"},
         0},
        {"lines without a time counted",
         {"Title", "00:00:01:a", "00:00:02:b", "00:0x:03:c", "00:00:04:d", "00:00:05:e", "", "00:00:06:f",
          "00:00:07:g"},
         {"1", "00:00:01,000 --> 00:00:02,000", "a", "", "2", "00:00:02,000 --> 00:00:04,000", "b", "",
          "3", "00:00:04,000 --> 00:00:05,000", "d", "", "4", "00:00:05,000 --> 00:00:06,000", "e", "",
          "5", "00:00:06,000 --> 00:00:07,000", "f", "", "6", "00:00:07,000 --> 00:00:10,000", "g"},
         2},
    };
    // A cue ends where the next timed line starts, even one without text: there a ends at 2 s, b
    // starts at 5 s as number 2, and nothing counts as dropped. In the last case "Title" and
    // "00:0x:03:c" are the two dropped lines, so b runs on to 4 s. Six of its eight non-blank
    // lines have a time, exactly three quarters, which is still enough.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectConverted(readLines(c.lines), SubtitleKind::TimePrefixed, crlf(c.text), c.dropped);
    }
}

TEST(TimePrefixedStructure, LeavesTextsOfOtherKinds)
{
    struct Case {
        const char *name;
        QStringList lines;
    } cases[] = {
        {"SubRip",
         {"1", "00:00:01,000 --> 00:00:02,000", "a", "", "2", "00:00:03,000 --> 00:00:04,000", "b"}},
        {"SubViewer", {"00:00:01.00,00:00:02.00", "a", "", "00:00:03.00,00:00:04.00", "b"}},
        {"SubStation", {"[Events]", "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a"}},
        {"MicroDVD", {"{1}{25}a", "{30}{50}b"}},
        {"prose", {"Dear friend,", "", "see you at 10:00:00 sharp.", "Yours"}},
        {"under three quarters with a time", {"00:00:01:a", "00:00:02:b", "text", "more text"}},
        {"three digits of hours or one of minutes", {"000:00:01:a", "00:0:02:b", "00:00:3:c"}},
        {"no text mark after the time", {"00:00:01", "00:00:02 a"}},
        {"nothing", {}},
        {"junk", {QString(100000, u'9'), QStringLiteral("-") + QString(100000, u':'), "\x01"}},
    };
    // The time must open the line, so the 10:00:00 inside the prose does not count. The junk case
    // has runs of 100000 digits and colons, which must end in a plain refusal too.
    for (const Case &c : cases)
        EXPECT_FALSE(readLines(c.lines).has_value()) << c.name;
}

// Opened, saved in the SubRip form and opened again: every cue keeps its
// times and its lines.
TEST(TimePrefixedStructure, OpensAndSavesEveryCue)
{
    TempFolder dir;
    EngineFixture f;
    // OpenFile gets only the engine, so the path must be in the store before the call; afterwards
    // the same field holds the .srt name.
    f.store.OpenFileName = dir.write("film.txt", "\n0:00:01:First|line\n\n0:00:04:Second\n0:01:00:Last\n\n");
    ASSERT_TRUE(OpenFile(f.engine));
    EXPECT_TRUE(f.store.Verified);
    EXPECT_EQ(f.store.Kind, SubtitleKind::SubRip);
    EXPECT_EQ(f.store.OpenFileName, dir.path("film.srt"));
    // The file's blank lines are not reported as dropped, so no dialog appears.
    EXPECT_TRUE(f.dialogs.texts().isEmpty());
    const std::vector<ExpectedRecord> records
        = {{1000, 4000, "First|line"}, {4000, 60000, "Second"}, {60000, 63000, "Last"}};
    expectRecords(f.store, records);
    expectSubRipRoundTrip(f, dir.path("film.srt"), records);
}

// A negative time is not read as zero: the file opens with the fault
// pointed at.
TEST(TimePrefixedStructure, ANegativeTimeOpensWithItsFault)
{
    TempFolder dir;
    EngineFixture f;
    f.settings.AdvancedRepair = false;
    f.store.OpenFileName = dir.write("neg.txt", "\n-0:00:03:A\n0:00:05:B\n0:00:09:C\n");
    ASSERT_TRUE(OpenFile(f.engine));
    // Opening succeeds all the same; Verified is what tells that the times did not pass.
    EXPECT_FALSE(f.store.Verified);
    ASSERT_EQ(f.dialogs.texts().size(), 1);
    EXPECT_TRUE(f.dialogs.texts().first().contains(QStringLiteral("line nr. 2")));
    EXPECT_TRUE(f.dialogs.texts().first().contains(QStringLiteral("-00:00:03,000 --> 00:00:05,000")));
}
