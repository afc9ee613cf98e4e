/*
 * Checks what the verify command does with a subtitle: it loads the file, repairs or refuses it,
 * optionally switches its form, and prints or saves the result. The converted text goes to
 * standard output or, with -o, to a file, while warnings, questions and reports go to standard
 * error. Questions that need consent are answered by --yes, and without it the run ends with
 * status 1. Wrong arguments end with status 2 before the named file matters.
 */
#include "support/CliRunner.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

using tolvane::test::CliRun;
using tolvane::test::TempFolder;
using tolvane::test::runCli;

namespace {

// The second record carries SubRip tags in a MicroDVD file and a second text line after the bar,
// so a switch of form has both to convert.
const QByteArray microDvd = "{25}{50}Hello\r\n{75}{100}<i>World</i>|again\r\n";

} // namespace

TEST(CliVerify, PrintsTheVerifiedTextByteExact)
{
    TempFolder dir;
    const QString file = dir.write("a.sub", "{25}{50}Hello\n{75}{100}World\n");
    const CliRun run = runCli({"verify", file});
    EXPECT_EQ(run.status, 0);
    // Bare line feeds in the file come out as CR LF, and the break after the last record is
    // dropped. Comparing bytes keeps such differences visible.
    EXPECT_EQ(run.out, QByteArray("{25}{50}Hello\r\n{75}{100}World"));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST(CliVerify, SwitchesFormWithTheWarningAnsweredOk)
{
    TempFolder dir;
    const QString file = dir.write("a.sub", microDvd);
    const CliRun run = runCli({"verify", "--to", "srt", "--dot", file});
    EXPECT_EQ(run.status, 0);
    // At 25 fps frame 75 becomes 3 seconds. The bar turns into a real line break, the opening tag
    // is written again but the closing one is not, and --dot puts a dot before the milliseconds.
    EXPECT_EQ(run.out, QByteArray("1\r\n00:00:01.000 --> 00:00:02.000\r\nHello\r\n\r\n"
                                  "2\r\n00:00:03.000 --> 00:00:04.000\r\n<i>World\r\nagain\r\n"));
    // The SubRip tags became MicroDVD codes on loading, so the switch warns.
    EXPECT_EQ(run.err, QStringLiteral("warning: Are you sure that you want to switch to another subtitle "
                                      "format? You could lose some formatting elements...\n"));
}

// One record per file leaves no inner line break to convert, so the output must equal the input
// minus its final line feed.
TEST(CliVerify, KeepsTheEncodingOfTheFile)
{
    TempFolder dir;
    // Starts with the UTF-8 byte order mark, which has to come back in the output along with the
    // encoding.
    const QByteArray utf8 = "\xEF\xBB\xBF{1}{2}\xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88\n";
    const CliRun a = runCli({"verify", dir.write("u.sub", utf8)});
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.out, utf8.chopped(1));
    // A byte such as 9E directly after a brace cannot be UTF-8, and there is no mark, so the
    // encoding must be found from the bytes and used again for the output.
    const QByteArray cp1250 = "{1}{2}\x9Elu\x9Dou\xE8k\xFD k\xF9\xF2\n";
    const CliRun b = runCli({"verify", dir.write("w.sub", cp1250)});
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(b.out, cp1250.chopped(1));
}

TEST(CliVerify, ReportsFaultsOnStandardErrorWithStatusOne)
{
    TempFolder dir;
    // Three good records precede the fault, which shows that the text is printed as a whole or not
    // at all and that the line number in the message counts from 1.
    const QString file = dir.write("bad.sub", "{10}{20}Hello\n{30}{40}a\n{50}{60}b\n{123}\n");
    const CliRun run = runCli({"verify", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err, QStringLiteral("error: Problems with line nr. 4:\\n\"{123}\"\\nLine too short!\n"));
}

TEST(CliVerify, RefusedFilesAndWrongUsage)
{
    TempFolder dir;
    const CliRun missing = runCli({"verify", dir.path("none.sub")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "error: \"" + dir.path("none.sub") + "\" doesn't exist!\n");

    // A file that holds nothing but line breaks counts as empty, not as one of unknown type.
    const CliRun empty = runCli({"verify", dir.write("e.sub", "\n\n")});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, QStringLiteral("error: This file is empty!\n"));

    // Twenty lines of prose are no SSA subtitle.
    const CliRun prose = runCli({"verify", dir.write("notes.txt", QByteArray("Just some text\n").repeated(20))});
    EXPECT_EQ(prose.status, 1);
    EXPECT_TRUE(prose.out.isEmpty());
    EXPECT_EQ(prose.err, QStringLiteral("error: Unknown subtitle type!\n"));

    // In turn: no command, no file, an unknown command, a zero frame rate, a form that is not
    // offered, an unknown option and two files.
    for (const QStringList &args : {QStringList{}, QStringList{"verify"}, QStringList{"shout", "x"},
                                    QStringList{"verify", "--fps", "0", "x"}, QStringList{"verify", "--to", "ass", "x"},
                                    QStringList{"verify", "--bogus", "x"}, QStringList{"verify", "a", "b"}}) {
        const CliRun run = runCli(args);
        // The files named here are not set up by the test. A missing file would give status 1, so
        // 2 shows that the arguments are judged first.
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST(CliVerify, SavesThroughTheSaveLogicWithABackup)
{
    TempFolder dir;
    const QString file = dir.write("a.sub", microDvd);
    const QString target = dir.write("out.srt", "old");

    // Without --yes the overwrite question is answered No: nothing is written.
    const CliRun declined = runCli({"verify", "--to", "srt", "-o", target, file});
    EXPECT_EQ(declined.status, 1);
    EXPECT_EQ(TempFolder::read(target), QByteArray("old"));
    // Only the end is compared, because the warning about the switch of form comes before this
    // question on standard error.
    EXPECT_TRUE(declined.err.endsWith(QStringLiteral("question: This file already exists! Overwrite?\n")));

    const CliRun saved = runCli({"verify", "--yes", "--to", "srt", "-o", target, file});
    EXPECT_EQ(saved.status, 0) << saved.err.toStdString();
    EXPECT_TRUE(saved.out.isEmpty());
    // Without --dot the milliseconds follow a comma.
    EXPECT_TRUE(TempFolder::read(target).startsWith("1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n"));
    // The replaced content moves to the full target name plus .bak, so out.srt gives out.srt.bak.
    EXPECT_EQ(TempFolder::read(target + ".bak"), QByteArray("old"));
    EXPECT_EQ(TempFolder::read(file), microDvd) << "the source is left alone";
}

TEST(CliVerify, FrameRateAndRepairModeOptions)
{
    TempFolder dir;
    // The second record lacks the spaces around its arrow, which is the fault to be repaired.
    const QString file = dir.write("a.srt", "1\n00:00:01,000 --> 00:00:02,000\nHi\n\n2\n00:00:03,000-->00:00:04,000\nHo\n");
    const CliRun sub = runCli({"verify", "--fps", "50", "--to", "sub", file});
    EXPECT_EQ(sub.status, 0);
    // At 50 fps one second is frame 50 and three seconds are frame 150. The repaired record is
    // converted like the sound one.
    EXPECT_EQ(sub.out, QByteArray("{50}{100}Hi\r\n{150}{200}Ho"));
    EXPECT_EQ(sub.err, QStringLiteral("information: Problems were detected - there were made 1 changes\n"));

    // The same file reports one change more in this mode, so the count depends on how the repair
    // is done.
    const CliRun basic = runCli({"verify", "--basic-repair", "--fps", "50", "--to", "sub", file});
    EXPECT_EQ(basic.status, 0);
    EXPECT_EQ(basic.err, QStringLiteral("information: Problems were detected - there were made 2 changes\n"));
}

// Times past 24 hours both ways, and a time of 100 hours or more that SubRip
// form cannot hold: the switch and a transform refuse with status 1.
TEST(CliVerify, TimesPastADay)
{
    struct Case {
        const char *name;
        QByteArray input;
        QStringList args;
        int status;
        QByteArray out;
        QString err;
    };
    const QString refused =
        QStringLiteral("error: A time of 100 hours or more cannot be written in SubRip form - record nr. 2\n");
    // SubRip hours stop at 99. Frame 8999999 is 359999960 ms, written as 99:59:59,960, while frame
    // 9000000 is exactly 100 hours and is refused. The other way round, 99:59:59,999 is
    // 8999999.975 frames and rounds up to 9000000, which MicroDVD form can hold. The transform row
    // moves the second record to 360000000 ms, the same limit.
    const Case cases[] = {
        {"a.sub", "{2159909}{2160054}A\n{8999000}{8999999}B\n", {"verify", "--to", "srt"}, 0,
         "1\r\n23:59:56,360 --> 24:00:02,160\r\nA\r\n\r\n2\r\n99:59:20,000 --> 99:59:59,960\r\nB\r\n", QString()},
        {"a.srt", "1\n23:59:56,437 --> 24:00:02,187\nA\n\n2\n99:59:58,000 --> 99:59:59,999\nB\n",
         {"verify", "--to", "sub"}, 0, "{2159911}{2160055}A\r\n{8999950}{9000000}B", QString()},
        {"a.sub", "{2159909}{2160054}A\n{8999000}{9000000}B\n", {"verify", "--to", "srt"}, 1, "", refused},
        {"a.srt", "1\n00:00:00,000 --> 00:00:01,000\nA\n\n2\n00:00:02,000 --> 00:00:03,000\nB\n",
         {"transform", "--units", "ms", "--first", "1:0", "--second", "2:360000000"}, 1, "", refused},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        TempFolder dir;
        const CliRun run = runCli(c.args + QStringList{dir.write(c.name, c.input)});
        EXPECT_EQ(run.status, c.status);
        // The refused rows expect empty output: the first record would fit, but no partial text is
        // printed.
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}
