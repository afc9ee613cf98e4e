/*
 * Runs the retiming commands (shift, multiply, transform, fps) through runCli and checks the exit
 * status and what reaches standard output and standard error. Each test writes its subtitle into a
 * TempFolder of its own and passes that path after the options, so no test relies on another.
 * Three outcomes are kept apart: status 0 with the retimed text, status 1 for values the operation
 * refuses, and status 2 for a command line that is malformed or doesn't fit the file's format.
 */
#include "support/CliRunner.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

using tolvane::test::CliRun;
using tolvane::test::TempFolder;
using tolvane::test::runCli;

namespace {

// 25 fps: 1000-2000 ms and 3000-4000 ms.
const QByteArray microDvd = "{25}{50}Hello\n{75}{100}World\n";

} // namespace

TEST(CliRetime, RunningOperationsPrintTheTextAndTheirReport)
{
    struct Case {
        QStringList args;
        QByteArray out;
        QString err;
    };
    // Starts and ends count separately, so two moved records make 2 x 2 = 4 changes.
    const QString four = QStringLiteral("information: I've made 4 changes\n");
    // One frame is 40 ms here, so -1000 ms means -25 frames and 25 becomes 0. Going to 30 fps
    // scales by 30/25: 75 becomes 90. With 1.001, frame 100 gives 100.1 and stays 100, which is
    // reported as no change, while a shift by 0 prints no report at all.
    const Case cases[] = {
        {{"shift", "--by", "25"}, "{50}{75}Hello\r\n{100}{125}World", four},
        {{"shift", "--by", "-1000", "--units", "ms"}, "{0}{25}Hello\r\n{50}{75}World", four},
        {{"multiply", "--factor", "2"}, "{50}{100}Hello\r\n{150}{200}World", four},
        // Records 1 and 2 to frames 50 and 150: a = 2, b = 0.
        {{"transform", "--first", "1:50", "--second", "2:150"}, "{50}{100}Hello\r\n{150}{200}World", four},
        {{"fps", "--to", "30"}, "{30}{60}Hello\r\n{90}{120}World", four},
        // Every value moves a few ms, yet no frame changes.
        {{"multiply", "--factor", "1.001"}, "{25}{50}Hello\r\n{75}{100}World",
         QStringLiteral("information: No change\n")},
        {{"shift", "--by", "0"}, "{25}{50}Hello\r\n{75}{100}World", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        TempFolder dir;
        const CliRun run = runCli(c.args + QStringList{dir.write("a.sub", microDvd)});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(CliRetime, RefusalsExitOneWithoutText)
{
    struct Case {
        QStringList args;
        QString err;
    };
    // The earliest frame is 25, so -50 would end below zero and the message offers 25 as the
    // limit. The lowest 64-bit integer is tried because its positive counterpart doesn't fit in
    // that type. Transform points with an equal line or an equal value are refused too, not just
    // reversed ones.
    const Case cases[] = {
        {{"shift", "--by", "-50"},
         QStringLiteral("error: The maximum value which can be used so that\\nthe frames couldn't become negative "
                        "is 25\\nPlease try again\n")},
        {{"shift", "--by", "250001"}, QStringLiteral("error: The increase/decrease value is not in [0..250000] !\n")},
        {{"shift", "--by", "-9223372036854775808"},
         QStringLiteral("error: The increase/decrease value is not in [0..250000] !\n")},
        {{"multiply", "--factor", "2.5"}, QStringLiteral("error: The multiplying value should be between 0.5 and 2 !\n")},
        {{"transform", "--first", "2:10", "--second", "2:20"},
         QStringLiteral("error: The line number for the first point should be smaller#\\nthan the line number for "
                        "the second point!\n")},
        {{"transform", "--first", "1:20", "--second", "2:20"},
         QStringLiteral("error: The time/frame value for the first point should be smaller than the time/frame "
                        "value for the second point!\n")},
        {{"transform", "--first", "1:0", "--second", "2:40000000000"},
         QStringLiteral("error: The frames are too high.\\nPlease try different values...\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        TempFolder dir;
        const CliRun run = runCli(c.args + QStringList{dir.write("a.sub", microDvd)});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(CliRetime, PiecewiseTransformInMillisecondsOnSubRip)
{
    TempFolder dir;
    const QString file = dir.write("a.srt", "1\n00:00:00,000 --> 00:00:01,000\nA\n\n"
                                            "2\n00:00:02,000 --> 00:00:03,000\nB\n\n"
                                            "3\n00:00:05,000 --> 00:00:06,000\nC\n\n"
                                            "4\n00:00:08,000 --> 00:00:09,000\nD\n\n"
                                            "5\n00:00:10,000 --> 00:00:11,000\nE\n");
    // The first start goes from 0 to 1000 and the third from 5000 to 6000, so between the points
    // the slope is 1 and the offset 1000.
    const CliRun run =
        runCli({"transform", "--piecewise", "--units", "ms", "--first", "1:1000", "--second", "3:6000", file});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("00:00:01,000 --> 00:00:02,000\r\nA"));
    // Past the second point the slope changes so that the last start stays at 10000: (10000 -
    // 6000) / (10000 - 5000) = 0.8. Thus 8000 becomes 6000 + 0.8 * 3000 = 8400.
    EXPECT_TRUE(run.out.contains("00:00:08,400 --> 00:00:09,200\r\nD"));
    EXPECT_TRUE(run.out.contains("00:00:10,000 --> 00:00:10,800\r\nE"));
}

TEST(CliRetime, WrongUsage)
{
    TempFolder dir;
    const QString file = dir.write("a.sub", microDvd);
    // Subtitle numbers begin at 1, so 0:5 is already malformed and gives status 2, unlike
    // well-formed points that contradict each other.
    for (const QStringList &args :
         {QStringList{"shift", file}, QStringList{"shift", "--by", "x", file}, QStringList{"fps", "--to", "3", file},
          QStringList{"multiply", "--by", "2", file}, QStringList{"transform", "--first", "0:5", "--second", "2:9", file},
          QStringList{"transform", "--first", "1:5", file}, QStringList{"verify", "--units", "ms", file},
          QStringList{"shift", "--by", "5", "--to", "srt", file}}) {
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

// The frame-rate change only touches the frames of a MicroDVD document; the
// window disables it in SubRip form, and the command refuses it as wrong use.
TEST(CliRetime, FrameRateChangeOnSubRipIsWrongUsage)
{
    TempFolder dir;
    const QString file = dir.write("a.srt", "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n");
    const CliRun run = runCli({"fps", "--to", "30", file});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("tolvane-cli: fps changes the frames of a MicroDVD file; this file is in SubRip form\n")))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("I've made")));
}
