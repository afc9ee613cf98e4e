/*
 * Checks the reading of MicroDVD text whose first line gives the frame rate and whose share of
 * MicroDVD lines is too low for kind detection. The lines go into the store, detection is seen to
 * answer Unknown, and readMicroDvdWithRateLine then returns either a reading or nothing, leaving
 * the stored lines as they were. A reading carries the rate and the remaining text. The last test
 * takes the whole path through OpenFile, from a file on disk to records timed at that rate.
 */
#include "document/MicroDvdRateLine.h"
#include "commands/OpenFile.h"
#include "document/KindDetection.h"
#include "document/SubtitleReading.h"

#include "support/EngineFixture.h"
#include "support/RecordChecks.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

using namespace tolvane;
using namespace tolvane::test;

namespace {

// Empty parts are kept by the split, so "\n\n" yields a blank line, which lowers the share that
// detection sees.
QStringList linesOf(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'));
}

} // namespace

// Every text here is one the MicroDVD share refuses (fewer than three
// fourths of its lines are MicroDVD lines).
TEST(MicroDvdRateLine, TakesTheRateLineAndTheLinesAfterIt)
{
    // The first case has 4 MicroDVD lines in 7, under three fourths. Of the non-blank lines after
    // the rate line, 3 of 5 are MicroDVD lines in "a few broken lines", which is taken, but only 2
    // of 4 in "half MicroDVD lines", which is not.
    struct Case {
        const char *name;
        QStringList lines;
        double rate; // 0: not taken
    } cases[] = {
        {"23.976", linesOf("{1}{1}23.976\n\n{10}{20}One\n\n{30}{40}Two\n\n{50}{60}Three"), 23.976},
        {"a comma", linesOf("{1}{1}23,976\n\n{10}{20}One\n\n{30}{40}Two"), 23.976},
        {"{0}{0}25", linesOf("{0}{0}25\n\n{10}{20}One\n\n{30}{40}Two"), 25.0},
        {"29.970030 and a space", linesOf("{1}{1}29.970030 \n\n{10}{20}One\n\n{30}{40}Two"), 29.97003},
        {"a rate out of range is still the rate line", linesOf("{1}{1}500\n\n{10}{20}One\n\n{30}{40}Two"),
         500.0},
        {"a few broken lines",
         linesOf("{1}{1}25\n\n{10}{20}One\n{30}40}Two\n{50}{60}Three\n{70}{80}Four\nFive"), 25.0},

        {"no rate line", linesOf("{10}{20}One\n\n{30}{40}Two\n\n{50}{60}Three"), 0},
        {"a subtitle first", linesOf("{1}{25}Hello\n\n{30}{40}Two\n\n{50}{60}Three"), 0},
        {"frames past one", linesOf("{2}{2}25\n\n{10}{20}One\n\n{30}{40}Two"), 0},
        {"no digits", linesOf("{1}{1}.\n\n{10}{20}One\n\n{30}{40}Two"), 0},
        {"two points", linesOf("{1}{1}23.97.6\n\n{10}{20}One\n\n{30}{40}Two"), 0},
        {"half MicroDVD lines", linesOf("{1}{1}25\n{10}{20}One\nTwo\n{30}{40}Three\nFour"), 0},
        {"the rate line alone", linesOf("{1}{1}25\n\n\nText"), 0},
    };
    for (const Case &c : cases) {
        EngineFixture f;
        f.setLines(c.lines);
        // If detection already knew the kind, the case would not show that the rate line is what
        // decides; the assertion ends the whole test then.
        ASSERT_EQ(DetectSubtitleKind(f.store), SubtitleKind::Unknown) << c.name;
        // Copied before the call to show that reading leaves the store's lines alone, whether or
        // not the text is taken.
        const QStringList before = f.lines();
        const std::optional<SubtitleReading> reading = readMicroDvdWithRateLine(f.store);
        EXPECT_EQ(f.lines(), before) << c.name;
        ASSERT_EQ(reading.has_value(), c.rate > 0) << c.name;
        if (!reading)
            continue;
        EXPECT_EQ(reading->kind, SubtitleKind::MicroDvd) << c.name;
        EXPECT_EQ(reading->fileKind, SubtitleKind::MicroDvd) << c.name;
        EXPECT_TRUE(reading->converted) << c.name;
        EXPECT_DOUBLE_EQ(reading->frameRate, c.rate) << c.name;
        // Only the first line goes: blank lines and broken ones such as "{30}40}Two" stay in the
        // text, now joined with CR LF.
        EXPECT_EQ(reading->text, QStringList(c.lines.mid(1)).join(QStringLiteral("\r\n"))) << c.name;
        // Neither the removed rate line nor a broken line counts as dropped.
        EXPECT_EQ(reading->dropped, 0) << c.name;
    }
}

TEST(MicroDvdRateLine, TakesNothingFromAnEmptyStoreOrJunk)
{
    EngineFixture f;
    EXPECT_FALSE(readMicroDvdWithRateLine(f.store));
    // The first line has the frames of a rate line but no number after them.
    f.setLines({QStringLiteral("{1}{1}"), QStringLiteral("{")});
    EXPECT_FALSE(readMicroDvdWithRateLine(f.store));
    f.setLines({QStringLiteral("{1}{1}") + QString(100000, QLatin1Char('9')), QStringLiteral("{1}{2}x"),
                QStringLiteral("}{"), QStringLiteral("{3}{4}")});
    // A rate of a hundred thousand digits is a rate line all the same; the
    // caller keeps only a rate it can use.
    const std::optional<SubtitleReading> reading = readMicroDvdWithRateLine(f.store);
    ASSERT_TRUE(reading);
    // Only a lower bound is checked, as a number of that many nines is far beyond the range of a
    // double.
    EXPECT_GT(reading->frameRate, 60.0);
}

TEST(MicroDvdRateLine, FileOpensAtItsOwnRate)
{
    TempFolder dir;
    EngineFixture f;
    // The blank lines matter here too: they keep the share of MicroDVD lines under three fourths,
    // so detection alone does not settle the kind.
    f.store.OpenFileName
        = dir.write("film.sub", "{1}{1}23.976\r\n\r\n{24}{48}One\r\n\r\n{96}{120}Two|lines\r\n\r\n");
    ASSERT_TRUE(OpenFile(f.engine)) << f.dialogs.texts().join('/').toStdString();
    EXPECT_TRUE(f.store.Verified);
    EXPECT_EQ(f.store.Kind, SubtitleKind::MicroDvd);
    // The record times below depend on this rate: frame 120 gives 120 / 23.976 s = 5005 ms, where
    // 25 frames per second would give 4800.
    EXPECT_DOUBLE_EQ(f.store.FrameRate, 23.976);
    // Frame 24 at 23.976 is 1001 ms.
    expectRecords(f.store, {{1001, 2002, "One"}, {4004, 5005, "Two|lines"}});
    // The rate must not be left in the text, where it would read as a subtitle.
    EXPECT_FALSE(f.editor.text().contains(QStringLiteral("23.976")));
}
