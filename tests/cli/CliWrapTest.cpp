/*
 * Drives the wrap command, which breaks subtitle text again either by a number of characters or by
 * the drawn width on a video of a given size. The two methods exclude each other, and the zone and
 * font options belong to the width method. Successful runs print the new text and a count of
 * changes, and values out of range end with status 2 and a message naming the limit or the option.
 */
#include "support/CliRunner.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

using tolvane::test::CliRun;
using tolvane::test::TempFolder;
using tolvane::test::runCli;

namespace {

// The first record is a dialogue on one line, the second a text with a formatting code and an old
// break. Wrapping has to split the one and lay out the other afresh.
const QByteArray microDvd = "{25}{50}Where? - Here.\n"
                            "{75}{100}{y:i}one two three four|five six seven eight nine ten eleven\n";
const QByteArray subRip = "1\n00:00:01,000 --> 00:00:02,000\n<i>one two three four five six seven eight</i>\n\n"
                          "2\n00:00:03,000 --> 00:00:04,000\nB\n";

} // namespace

TEST(CliWrap, WrapsAsTheDialogsOkWould)
{
    struct Case {
        QStringList args;
        QByteArray input;
        QByteArray out;
        QString err;
    };
    // Codes and tags take no room in the character count: "one two three four" has 18 characters
    // and fits in 20, though {y:i} or <i> in front would make it longer than that. "five six seven
    // eight" has exactly 20 and still fits, so the limit is inclusive. At 100 the whole text of 55
    // characters fits on one line and the old break goes. A dialogue is broken before its dash
    // even where it would fit. Literals with \x01 are split in two because a following B or C
    // would be read as part of the hexadecimal number.
    const Case cases[] = {
        // The old break and two new ones; the record changed only by its
        // dash break counts once.
        {{"wrap", "--chars", "20"}, microDvd,
         "{25}{50}Where?|- Here.\r\n{75}{100}{y:i}one two three four|five six seven eight|nine ten eleven",
         QStringLiteral("information: I've made 4 changes\n")},
        {{"wrap", "--chars", "100"}, microDvd,
         "{25}{50}Where?|- Here.\r\n{75}{100}{y:i}one two three four five six seven eight nine ten eleven",
         QStringLiteral("information: I've made 2 changes\n")},
        {{"wrap", "--chars", "40"}, "{0}{50}Hi. - Yes.\n", "{0}{50}Hi.|- Yes.",
         QStringLiteral("information: I've made 1 changes\n")},
        // The character with code 1 is the user's, in both methods.
        {{"wrap", "--chars", "40"}, "{10}{50}A\x01" "B -\x01" "C\n", "{10}{50}A\x01" "B -\x01" "C",
         QStringLiteral("information: No change\n")},
        {{"wrap", "--resolution", "640x480"}, "{10}{50}A\x01" "B -\x01" "C\n", "{10}{50}A\x01" "B -\x01" "C",
         QStringLiteral("information: No change\n")},
        {{"wrap", "--chars", "20"}, subRip,
         "1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>one two three four\r\nfive six seven eight</i>\r\n\r\n"
         "2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n",
         QStringLiteral("information: I've made 1 changes\n")},
        // 634 pixels of Arial at 35 pixels: both lines of the dialogue fit.
        {{"wrap", "--resolution", "640x480"}, "{25}{50}Where? - Here.\n", "{25}{50}Where?|- Here.",
         QStringLiteral("information: I've made 2 changes\n")},
        {{"wrap", "--resolution", "1920x1080", "--zone", "50", "--font", "Liberation Serif", "--font-size", "30",
          "--bold", "--italic"},
         "{25}{50}Hi\n", "{25}{50}Hi", QStringLiteral("information: No change\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        TempFolder dir;
        // Only MicroDVD text begins with a brace, so the first byte is enough to choose the
        // extension.
        const char *name = c.input.startsWith('{') ? "a.sub" : "a.srt";
        const CliRun run = runCli(c.args + QStringList{dir.write(name, c.input)});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

// The positions of the breaks are not fixed here. What is checked is that a smaller width gives
// more lines and that wrapping leaves the words alone.
TEST(CliWrap, ByWidthNarrowerZonesBreakMore)
{
    TempFolder dir;
    const QString file =
        dir.write("a.sub", "{25}{50}A well-known face, seen here at the station every morning at eight\n");
    const CliRun wide = runCli({"wrap", "--resolution", "1920x1080", file});
    const CliRun narrow = runCli({"wrap", "--resolution", "640x480", "--zone", "50", file});
    // Both runs must have succeeded before their texts are compared, or an empty output would
    // confuse the checks below.
    ASSERT_EQ(wide.status, 0);
    ASSERT_EQ(narrow.status, 0);
    EXPECT_EQ(wide.out, "{25}{50}A well-known face, seen here at the station every morning at eight");
    // Eight characters are skipped, the length of {25}{50}, which leaves the text alone to be
    // split at its bars.
    const QList<QByteArray> lines = narrow.out.mid(8).split('|');
    EXPECT_GE(lines.size(), 4);
    // Turning the bars back into spaces must give the unbroken text, so a break takes the place of
    // a space and no character is lost or added.
    EXPECT_EQ(narrow.out.mid(8).replace('|', ' '), wide.out.mid(8));
    // A line ending in a hyphen would mean that well-known had been broken in the middle.
    for (const QByteArray &line : lines)
        EXPECT_FALSE(line.endsWith('-')) << line.constData();
}

TEST(CliWrap, OutOfRangeValuesAreWrongUsageWithTheBoxMessages)
{
    struct Case {
        QStringList args;
        QString message;
    };
    // The limits are inclusive, so the nearest values outside are tried: 19 and 101 for
    // characters, 0 and 101 for the zone. A minus sign makes -5 no acceptable integer instead of a
    // value out of range. Exactly one of the two methods must be chosen, and zone or bold next to
    // --chars is refused, not ignored.
    const Case cases[] = {
        {{"wrap", "--chars", "19"}, "The value should be between 20 and 100!"},
        {{"wrap", "--chars", "101"}, "The value should be between 20 and 100!"},
        {{"wrap", "--chars", "4a"}, "Please input a integer value!"},
        {{"wrap", "--resolution", "640x480", "--zone", "0"}, "Please choose a value in [1..100]"},
        {{"wrap", "--resolution", "640x480", "--zone", "101"}, "Please choose a value in [1..100]"},
        {{"wrap", "--resolution", "640x480", "--zone", "-5"}, "Please input a integer value!"},
        {{"wrap", "--resolution", "640"}, "--resolution"},
        {{"wrap", "--resolution", "640x480", "--font-size", "0"}, "--font-size"},
        {{"wrap"}, "--chars or --resolution"},
        {{"wrap", "--chars", "40", "--resolution", "640x480"}, "--chars or --resolution"},
        {{"wrap", "--chars", "40", "--zone", "50"}, "go with --resolution"},
        {{"wrap", "--chars", "40", "--bold"}, "go with --resolution"},
    };
    // One folder and file serve all rows, as these runs end before producing any output.
    TempFolder dir;
    const QString file = dir.write("a.sub", "{25}{50}Hello\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = runCli(c.args + QStringList{file});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tolvane-cli: ")));
        // Only the first line is searched, so text printed on later lines cannot satisfy the check
        // by chance.
        EXPECT_TRUE(run.err.section(u'\n', 0, 0).contains(c.message)) << run.err.toStdString();
    }
}
