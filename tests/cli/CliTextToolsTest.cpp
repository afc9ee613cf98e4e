/*
 * Runs the display-time, strip-comments and split commands of the command-line tool on tiny
 * subtitle files and compares exit status, standard output, standard error and the folder's
 * contents with exact expectations. Status 0 means done, 1 means the file or request was refused
 * or a question was not answered yes, and 2 means wrong usage. The first two commands print the
 * new text and put their report on standard error, while split prints no text and writes two files
 * next to its source. Tests and table rows work in a fresh temporary folder, so leftovers of one
 * case cannot affect another.
 */
#include "support/CliRunner.h"
#include "support/TempFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using tolvane::test::CliRun;
using tolvane::test::TempFolder;
using tolvane::test::runCli;

namespace {

// 25 fps: 1000-2000 ms and 3000-4000 ms.
const QByteArray microDvd = "{25}{50}Hello\n{75}{100}World\n";
// At 25 fps these times match the MicroDVD text above, frame 25 being 1000 ms, so one set of
// expectations can be carried over between the forms. The tag around World gives strip-comments
// something to remove.
const QByteArray subRip = "1\n00:00:01,000 --> 00:00:02,000\nHello\n\n"
                          "2\n00:00:03,000 --> 00:00:04,000\n<i>World</i>\n";

// Sorted by name, so a whole folder can be compared with a fixed list. An unexpected extra file
// fails the comparison just as a missing one does. Hidden files are not listed.
QStringList files(const TempFolder &folder)
{
    return QDir(folder.path(".")).entryList(QDir::Files, QDir::Name);
}

} // namespace

// The input uses bare line feeds, and the expected output has CR LF. MicroDVD output ends without
// a break after its last record, whereas SubRip output keeps one.
TEST(CliTextTools, DisplayTimeAndStripCommentsPrintTheTextAndTheirReport)
{
    struct Case {
        QStringList args;
        QByteArray input;
        QByteArray out;
        QString err;
    };
    // display-time takes two points of characters and seconds. By default 1245 ms at 40 ms a frame
    // is 31 whole frames, so the ends become 25 + 31 = 56 and 75 + 31 = 106. With 1 second at both
    // points every text gets 25 frames, which is what the input has, hence no change. In
    // strip-comments the opening and closing tag count separately, giving 2 for the SubRip text,
    // and removing {a sigh} leaves the space before it in place.
    const Case cases[] = {
        // Five characters show 1245 ms by default.
        {{"display-time"}, microDvd, "{25}{56}Hello\r\n{75}{106}World",
         QStringLiteral("information: I've made 2 changes\n")},
        // Two seconds for everything, with either separator.
        {{"display-time", "--first", "0:2", "--second", "10:2,0"}, subRip,
         "1\r\n00:00:01,000 --> 00:00:03,000\r\nHello\r\n\r\n2\r\n00:00:03,000 --> 00:00:05,000\r\n<i>World</i>\r\n",
         QStringLiteral("information: I've made 2 changes\n")},
        {{"display-time", "--first", "0:1.0", "--second", "10:1"}, microDvd, "{25}{50}Hello\r\n{75}{100}World",
         QStringLiteral("information: No change\n")},
        // The tag with ":", the note and its emptied record go.
        {{"strip-comments"}, "{25}{50}{y:i}Hello {a sigh}\n{75}{100}[MUSIC]\n{125}{150}Bye\n",
         "{25}{50}Hello {a sigh}\r\n{125}{150}Bye", QStringLiteral("information: I've made 3 changes\n")},
        {{"strip-comments"}, subRip,
         "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nWorld\r\n",
         QStringLiteral("information: I've made 2 changes\n")},
        {{"strip-comments", "--keep-angle"}, subRip,
         "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\n<i>World</i>\r\n",
         QStringLiteral("information: No change\n")},
        {{"strip-comments", "--all-braces", "--keep-square"}, "{25}{50}Hi {a sigh}\n{75}{100}[MUSIC]\n",
         "{25}{50}Hi \r\n{75}{100}[MUSIC]", QStringLiteral("information: I've made 1 changes\n")},
        {{"strip-comments", "--keep-braces", "--keep-square"}, "{25}{50}Hi {a:b}\n{75}{100}[MUSIC]\n",
         "{25}{50}Hi {a:b}\r\n{75}{100}[MUSIC]", QStringLiteral("information: No change\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        TempFolder dir;
        // The extension follows from the first byte: an opening brace means MicroDVD, anything
        // else in this table is SubRip.
        const char *name = c.input.startsWith('{') ? "a.sub" : "a.srt";
        const CliRun run = runCli(c.args + QStringList{dir.write(name, c.input)});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

// Two kinds of failure are kept apart here: a wrong command line gives status 2 and the program's
// name as prefix, a faulty file gives status 1 and an error message.
TEST(CliTextTools, WrongUsageAndRefusals)
{
    struct Case {
        QStringList args;
        int status;
    };
    // The file given to these commands is valid, so the arguments alone must cause the refusal.
    // The pair 1:0,01 asks for 10 ms where a frame lasts 40 ms. For split, one divide point is
    // required and two are refused, 64 is no minute value, and the segment name is refused with a
    // slash, a tab, a line feed or 13 characters.
    const Case cases[] = {
        {{"display-time", "--first", "50:1", "--second", "10:2"}, 2}, // N1 >= N2
        {{"display-time", "--first", "1:3", "--second", "50:2"}, 2},  // falling
        {{"display-time", "--first", "1:0,01"}, 2},                    // shorter than a frame
        {{"display-time", "--second", "50:101"}, 2},
        {{"display-time", "--first", "1"}, 2},
        {{"display-time", "--first", "a:1"}, 2},
        {{"strip-comments", "--keep-nothing"}, 2},
        {{"split"}, 2},
        {{"split", "--at-time", "12:64:00,000"}, 2},
        {{"split", "--at-frame", "12a"}, 2},
        {{"split", "--at-frame", "50", "--at-time", "00:00:02,000"}, 2},
        {{"split", "--at-frame", "50", "--segment", "a/b"}, 2},
        {{"split", "--at-frame", "50", "--segment", "1234567890abc"}, 2},
        {{"split", "--at-frame", "50", "--segment", "a\nb"}, 2},
        {{"split", "--at-frame", "50", "--segment", "a\tb"}, 2},
        {{"split", "--at-frame", "50", "-o", "x.sub"}, 2},
        {{"strip-comments", "--at-frame", "50"}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        TempFolder dir;
        const CliRun run = runCli(c.args + QStringList{dir.write("a.sub", microDvd)});
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith("tolvane-cli: ")) << run.err.toStdString();
        // The source is still the one file in the folder, so a refused split has not left a first
        // part behind.
        EXPECT_EQ(files(dir), QStringList{"a.sub"});
    }

    // A file that fails verification is refused before the command runs.
    for (const char *command : {"display-time", "strip-comments"}) {
        TempFolder dir;
        // The second record has a start frame but no end frame. The valid record before it must
        // not be printed either.
        const CliRun run = runCli({command, dir.write("a.sub", "{25}{50}Hi\n{75}Bad\n")});
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_TRUE(run.out.isEmpty()) << command;
        EXPECT_TRUE(run.err.startsWith("error: ")) << run.err.toStdString();
    }
}

// The divide point of 2500 ms falls into the gap between the records, so no record is cut and no
// question comes up.
TEST(CliTextTools, SplitWritesTwoFilesBesideTheFile)
{
    TempFolder dir;
    const QString file = dir.write("a.srt", subRip);
    const CliRun run = runCli({"split", "--at-time", "00:00:02.500", file});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.isEmpty());
    // The doubled backslash is a literal backslash and n in the output: a break inside a message
    // is written that way, and the report stays on one line.
    EXPECT_EQ(run.err, "information: \"a.srt\" was split into\\n\"" + dir.path("a CD1.srt") + "\" and \""
                           + dir.path("a CD2.srt") + "\"\n");
    EXPECT_EQ(TempFolder::read(dir.path("a CD1.srt")), "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n");
    // Times in the second file count from the divide point: 3000 - 2500 = 500 ms and 4000 - 2500 =
    // 1500 ms. The record number starts at 1 again.
    EXPECT_EQ(TempFolder::read(dir.path("a CD2.srt")),
              "1\r\n00:00:00,500 --> 00:00:01,500\r\n<i>World</i>\r\n\r\n");
    // The source keeps even its bare line feeds, since split reads it and writes elsewhere.
    EXPECT_EQ(TempFolder::read(file), subRip);
}

// The steps build on each other in one folder: a refused cut, an accepted cut that creates both
// files, a refused overwrite and an accepted one.
TEST(CliTextTools, SplitQuestionsAreAnsweredByYes)
{
    TempFolder dir;
    const QString file = dir.write("a.sub", microDvd);
    // Frame 87 (3480 ms) lies inside the second record.
    const QStringList args{"split", "--at-frame", "87", "--segment", "Disc", file};
    const QString question = "warning: The divide point is in a line (75..100)\\nShould I divide this line?\n";
    CliRun run = runCli(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, question);
    EXPECT_EQ(files(dir), QStringList{"a.sub"});

    // The command word has to come first, so --yes is put after it and the remaining arguments are
    // taken from index 1 on.
    run = runCli(QStringList{"split", "--yes"} + args.mid(1));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The cut record appears in both files with the same text. The first part ends at the divide
    // frame, 87, and the second runs from 0 to 100 - 87 = 13.
    EXPECT_EQ(TempFolder::read(dir.path("a Disc1.sub")), "{25}{50}Hello\r\n{75}{87}World\r\n");
    EXPECT_EQ(TempFolder::read(dir.path("a Disc2.sub")), "{0}{13}World\r\n");

    // Both files exist now: without --yes nothing is replaced.
    dir.write("a Disc2.sub", "old");
    // Frame 60 lies between the records, so the overwrite question is the one that stops this run.
    run = runCli(QStringList{"split", "--at-frame", "60", "--segment", "Disc", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "question: \"" + dir.path("a Disc1.sub") + "\"\\nThis file already exists! Overwrite?\n");
    EXPECT_EQ(TempFolder::read(dir.path("a Disc2.sub")), "old");

    run = runCli(QStringList{"split", "--yes", "--at-frame", "60", "--segment", "Disc", file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(TempFolder::read(dir.path("a Disc1.sub")), "{25}{50}Hello\r\n");
    // Counted from frame 60, the second record runs from 75 - 60 = 15 to 100 - 60 = 40. One --yes
    // covers the replacement of both files.
    EXPECT_EQ(TempFolder::read(dir.path("a Disc2.sub")), "{15}{40}World\r\n");
}

// The divide point must lie strictly inside the subtitle, which runs from frame 25 to frame 100,
// so both ends are refused. A time is checked against the same limits in milliseconds, 1000 + 1 to
// 4000 - 1, even though the file holds frames.
TEST(CliTextTools, SplitOutsideTheSubtitleIsRefused)
{
    struct Case {
        QStringList args;
        QString err;
    };
    const Case cases[] = {
        {{"split", "--at-frame", "25"}, "error: Please choose a value in [26..99]\n"},
        {{"split", "--at-frame", "100"}, "error: Please choose a value in [26..99]\n"},
        {{"split", "--at-time", "00:00:04,000"},
         "error: Please choose a value in\\n[00:00:01,001..00:00:03,999]\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        TempFolder dir;
        const CliRun run = runCli(c.args + QStringList{dir.write("a.sub", microDvd)});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(files(dir), QStringList{"a.sub"});
    }
}
