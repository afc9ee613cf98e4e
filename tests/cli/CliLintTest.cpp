// tolvane-cli lint through the real binary: one line per finding in the
// form compilers use, the status of the faults, and agreement with verify.

#include "support/CliRunner.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

using tolvane::test::CliRun;
using tolvane::test::TempFolder;
using tolvane::test::runCli;

namespace {

// Two time lines verification cannot mend with basic repair, a block
// without its blank line before them.
const QByteArray brokenTimes = "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\n"
                               "Two\r\n\r\n3\r\n00:00:05,00 --> 00:00:06,000\r\nThree\r\n\r\n"
                               "4\r\n00:00:07,000 -> 00:00:08,000\r\nFour\r\n";
// Counters out of order: verification asks whether to go on.
const QByteArray countersOutOfOrder = "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n3\n00:00:03,000 --> 00:00:04,000\n"
                                      "Two\n\n4\n00:00:05,000 --> 00:00:06,000\nThree\n";
// Repairs only: spaces at a line's end, an empty line, a subtitle running
// into the next.
const QByteArray repairsOnly = "{1}{50}One  \n\n{25}{75}Two\n{100}{125}Three\n";

} // namespace

TEST(CliLint, PrintsEachFindingAsCompilersDoWithTheStatusOfTheFaults)
{
    TempFolder dir;
    struct Case {
        const char *name;
        QStringList options;
        QByteArray content;
        int status;
        QStringList lines; // FILE: stands for the file's name as given
    } cases[] = {
        {"faults, basic repair", {"--basic-repair"}, brokenTimes, 1,
         {"FILE:4:1: note: would repair: puts in a missing counter line or empty line",
          "FILE:10:12: error: Problems with line nr. 10:\\n\"00:00:05,00 --> 00:00:06,000\"\\n\" \" is not a number!",
          "FILE:14:15: error: Problems with line nr. 14:\\n\"00:00:07,000 -> 00:00:08,000\"\\n\">\"<>\"-\""}},
        {"faults without the notes", {"--basic-repair", "--no-repairs"}, brokenTimes, 1,
         {"FILE:10:12: error: Problems with line nr. 10:\\n\"00:00:05,00 --> 00:00:06,000\"\\n\" \" is not a number!",
          "FILE:14:15: error: Problems with line nr. 14:\\n\"00:00:07,000 -> 00:00:08,000\"\\n\">\"<>\"-\""}},
        {"the question declined", {"--basic-repair"}, countersOutOfOrder, 1,
         {"FILE:5:1: error: Problems with line nr. 5:\\n\"3\"\\n<>\"2\"",
          "FILE:9:1: error: Problems with line nr. 9:\\n\"4\"\\n<>\"3\""}},
        {"the question answered by --yes", {"--basic-repair", "--yes"}, countersOutOfOrder, 0,
         {"FILE:5:1: note: would repair: numbers the subtitle in order",
          "FILE:9:1: note: would repair: numbers the subtitle in order"}},
        {"repairs only", {}, repairsOnly, 0,
         {"FILE:1:1: note: would repair: removes spaces at the ends of the line",
          "FILE:2:1: note: would repair: removes the empty line",
          "FILE:1:1: note: would repair: separates the subtitle from the next one, which it overlaps"}},
        {"repairs only, without the notes", {"--no-repairs"}, repairsOnly, 0, {}},
        // Lines of a SubViewer time line's length that hold no time.
        {"a fault of the whole text", {}, "abcdefghijklmnopqrstuvw\r\n\r\nabcdefghijklmnopqrstuvw\r\n\r\n", 1,
         {"FILE: error: Too few lines for the counted text lines!"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.write(QStringLiteral("film.srt"), c.content);
        const CliRun run = runCli(QStringList{"lint"} + c.options + QStringList{file});
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        QString expected;
        for (const QString &line : c.lines)
            expected += QString(line).replace(QStringLiteral("FILE"), file) + QLatin1Char('\n');
        EXPECT_EQ(QString::fromUtf8(run.out), expected);
    }
}

// The first error lint prints is the message verify ends with, and a file
// verify passes gives lint no error.
TEST(CliLint, StartsWithTheFaultVerifyStopsAt)
{
    TempFolder dir;
    const QByteArray timesOutOfOrder = "1\n00:00:10,000 --> 00:00:20,000\nA1\n\n2\n00:00:15,000 --> 00:00:05,000\nB2\n\n"
                                       "3\n00:00:12,000 --> 00:00:20,000\nC3\n";
    for (const QByteArray &content : {brokenTimes, countersOutOfOrder, repairsOnly, timesOutOfOrder}) {
        for (const char *mode : {"--basic-repair", "--fps=25"}) {
            const QString file = dir.write(QStringLiteral("film.txt"), content);
            const QStringList options = QString::fromLatin1(mode).split(u'=');
            const CliRun verify = runCli(QStringList{"verify"} + options + QStringList{file});
            const CliRun lint = runCli(QStringList{"lint"} + options + QStringList{file});
            SCOPED_TRACE(content.toStdString() + mode);
            EXPECT_EQ(lint.status, verify.status);
            const QString firstError = QString::fromUtf8(lint.out).section(QStringLiteral(": error: "), 1).section(
                u'\n', 0, 0);
            QString verifyError;
            for (const QString &line : verify.err.split(u'\n')) {
                if (line.startsWith(QLatin1String("error: ")))
                    verifyError = line.mid(7);
            }
            EXPECT_EQ(firstError, verifyError);
        }
    }
}

TEST(CliLint, FilesItCannotReadAreReportedAsEveryCommandReportsThem)
{
    TempFolder dir;
    const QString missing = dir.path(QStringLiteral("missing.srt"));
    const CliRun gone = runCli({"lint", missing});
    EXPECT_EQ(gone.status, 1);
    EXPECT_TRUE(gone.out.isEmpty());
    EXPECT_EQ(gone.err, QStringLiteral("error: \"%1\" doesn't exist!\n").arg(missing));

    const CliRun unknown = runCli({"lint", dir.write(QStringLiteral("notes.txt"), "just a note\nand another\n")});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.out.isEmpty());
    EXPECT_EQ(unknown.err, QStringLiteral("error: Unknown subtitle type!\n"));

    // It prints its findings and saves nothing.
    const CliRun output = runCli({"lint", "-o", dir.path(QStringLiteral("x.srt")), missing});
    EXPECT_EQ(output.status, 2);
    EXPECT_TRUE(output.err.startsWith(QLatin1String("tolvane-cli: lint prints its answer and saves nothing")))
        << output.err.toStdString();
}
