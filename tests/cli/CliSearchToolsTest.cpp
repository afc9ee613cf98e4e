/*
 * Checks the commands that take texts out of a subtitle, put them back, search it or find a place
 * in it, by running the tool on small files in a TempFolder. The import tests carry the most
 * rules: lines replace texts by position, a differing count needs --yes, and some refusals hold
 * even with --yes. Search and locate only print positions, so their tests compare numbers worked
 * out from the two constant subtitles. Failures of a well-formed command give status 1, and a
 * wrong command line gives status 2.
 */
#include "support/CliRunner.h"
#include "support/TempFiles.h"

#include <QFile>

#include <gtest/gtest.h>

using tolvane::test::CliRun;
using tolvane::test::TempFolder;
using tolvane::test::runCli;

namespace {

const QByteArray microDvd = "{25}{50}One art\n{75}{100}Two|start art\n{125}{150}Three\n";
const QByteArray subRip = "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n00:00:03,000 --> 00:00:04,000\nTwo\nlines\n";

} // namespace

TEST(CliSearchTools, TextExportPrintsOrSavesTheTextsInTheDocumentsEncoding)
{
    TempFolder dir;
    // Windows-1250: the texts stay in it.
    const QString file = dir.write("a.sub", "{25}{50}\xE8" "au\n{75}{100}Two|lines\n");
    const CliRun printed = runCli({"text-export", file});
    EXPECT_EQ(printed.status, 0);
    // The literal is split because a hex escape takes every hex digit after it, so the "a" would
    // otherwise join \xE8. Each exported text ends with CRLF, the last one included.
    EXPECT_EQ(printed.out, QByteArray("\xE8" "au\r\nTwo|lines\r\n"));
    EXPECT_TRUE(printed.err.isEmpty()) << printed.err.toStdString();

    const QString srt = dir.write("b.srt", "\xEF\xBB\xBF" + subRip);
    const QString out = dir.path("b text.txt");
    const CliRun saved = runCli({"text-export", "-o", out, srt});
    EXPECT_EQ(saved.status, 0);
    EXPECT_TRUE(saved.out.isEmpty());
    // The byte order mark of the source is carried over, and the line break inside the second
    // subtitle becomes "|", so each subtitle stays on one line of the text file.
    EXPECT_EQ(TempFolder::read(out), QByteArray("\xEF\xBB\xBF" "One\r\nTwo|lines\r\n"));
}

TEST(CliSearchTools, TextImportTakesTheLinesAndAsksAboutTheirCount)
{
    struct Case {
        QStringList args;
        QByteArray textFile;
        int status;
        QByteArray out;
        QString err;
    };
    const QString lower = QStringLiteral("warning: The number of loaded lines is lower than the\\nnumber of lines "
                                         "from subtitle. Are you sure?\n");
    const QString greater = QStringLiteral("warning: The number of loaded lines is greater than the\\nnumber of "
                                           "lines from subtitle. Are you sure?\n");
    const Case cases[] = {
        {{}, "One art\r\nTwo|start art\r\nThree\r\n", 0,
         "{25}{50}One art\r\n{75}{100}Two|start art\r\n{125}{150}Three", "information: No change\n"},
        {{}, "Uno\r\nTwo|start art\r\nTres\r\n", 0, "{25}{50}Uno\r\n{75}{100}Two|start art\r\n{125}{150}Tres",
         "information: I've made 2 changes\n"},
        // An empty line would leave its subtitle to be removed with its times.
        {{"--yes"}, "\r\nTwo|start art\r\n | \r\n", 1, "",
         "error: This text file holds empty lines, and their subtitles would be removed with their times, so nothing "
         "was loaded. Lines nr. 1, 3\n"},
        {{}, "Uno\r\nDos\r\n", 1, "", lower},
        {{"--yes"}, "Uno\r\nDos\r\n", 0, "{25}{50}Uno\r\n{75}{100}Dos", lower + "information: I've made 3 changes\n"},
        {{}, "A\nB\nC\nD\n", 1, "", greater},
        {{"--yes"}, "A\nB\nC\nD\n", 0, "{25}{50}A\r\n{75}{100}B\r\n{125}{150}C",
         greater + "information: I've made 3 changes\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.textFile.toStdString() + " " + c.args.join(' ').toStdString());
        TempFolder dir;
        const QString file = dir.write("a.sub", microDvd);
        const QString textFile = dir.write("a text.txt", c.textFile);
        const CliRun run = runCli(QStringList{"text-import", "--from", textFile} + c.args + QStringList{file});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        // The subtitle file itself is never written.
        EXPECT_EQ(TempFolder::read(file), microDvd);
    }
}

TEST(CliSearchTools, TextImportRefusesAFileItCannotRead)
{
    TempFolder dir;
    const QString file = dir.write("a.sub", microDvd);
    const QString missing = dir.path("none.txt");
    const CliRun run = runCli({"text-import", "--from", missing, file});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err, QStringLiteral("error: Can't open \"") + missing + QStringLiteral("\" for reading!\n"));
}

TEST(CliSearchTools, SearchPrintsEveryMatchUntilNothingIsLeft)
{
    struct Case {
        QStringList args;
        int status;
        QByteArray out;
    };
    // Positions are line:column in the file's own text, frames included: "{25}{50}" takes 8
    // columns and "One " 4, so "art" starts at 13. The match at 2:16 lies inside "start" and goes
    // away with --whole-word. Case is ignored unless --match-case is given, and "--" lets a search
    // text begin with a dash.
    const Case cases[] = {
        {{"art"}, 0, "1:13\n2:16\n2:20\n"},
        {{"--whole-word", "ART"}, 0, "1:13\n2:20\n"},
        {{"--match-case", "ART"}, 1, ""},
        {{"o|s"}, 0, "2:12\n"},
        {{"--", "-x"}, 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        TempFolder dir;
        const CliRun run = runCli(QStringList{"search"} + c.args + QStringList{dir.write("a.sub", microDvd)});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        // The search goes on until it finds nothing more, so this message ends successful runs
        // too; only the status tells whether there was a match.
        EXPECT_EQ(run.err, QStringLiteral("information: Text not found!\n"));
    }
}

TEST(CliSearchTools, TextImportRefusesLinesTheSubtitlesEncodingCannotHold)
{
    TempFolder dir;
    // Windows-1250 subtitle, UTF-8 translation.
    const QString file = dir.write("a.sub", microDvd);
    const QString textFile = dir.write("a text.txt", "Uno\r\n\xD0\x94\xD0\xB2\xD0\xB0\r\nTres\r\n");
    const QString output = dir.path("out.sub");
    // --yes is given to show that it answers questions only and can't force through characters
    // that would be lost.
    const CliRun run = runCli({"text-import", "--from", textFile, "-o", output, "--yes", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err, QStringLiteral("error: This text file holds characters that the subtitle's encoding cannot "
                                      "store, so nothing was loaded. The first one is in line nr. 2: \"")
                           + QString::fromUtf16(u"\u0414\u0432\u0430") + QStringLiteral("\"\n"));
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(TempFolder::read(file), microDvd);
}

TEST(CliSearchTools, TextImportKeepsTheSubtitleWithinWhatOpenTakes)
{
    // The result "{25}{50}" + L letters, "{75}{100}B", "{125}{150}C" with its
    // line ends is L + 35 characters as Open counts them; 10MB is the most.
    const qsizetype most = 10485760 - 35;
    struct Case {
        qsizetype letters;
        int status;
        QString err;
    };
    // In the first two cases the text file has at most 10485734 bytes, within its own limit, so
    // the one letter too many is refused because of the resulting subtitle.
    const Case cases[] = {
        {most, 0, QStringLiteral("information: I've made 3 changes\n")},
        {most + 1, 1,
         QStringLiteral("error: With these lines the subtitle would be too big to be opened again (over 10MB or over "
                        "250000 lines), so nothing was loaded!\n")},
        // The text file itself over the limit.
        {10485760, 1, QStringLiteral("error: This text file is too big - over 10MB!\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.letters);
        TempFolder dir;
        const QString file = dir.write("a.sub", microDvd);
        const QString textFile = dir.write("a text.txt", QByteArray(c.letters, 'x') + "\r\nB\r\nC\r\n");
        const QString output = dir.path("out.sub");
        const CliRun run = runCli({"text-import", "--from", textFile, "-o", output, "--yes", file});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        if (c.status != 0) {
            EXPECT_FALSE(QFile::exists(output));
            continue;
        }
        // What was written opens again.
        const CliRun reopened = runCli({"verify", output});
        EXPECT_EQ(reopened.status, 0) << reopened.err.toStdString();
        // Times, B and C take 8 + 10 + 11 = 29 characters, and the two CRLF between the subtitles
        // make 33. The 35 above also counts a line end after the last one.
        EXPECT_EQ(reopened.out.size(), c.letters + 33);
    }
}

TEST(CliSearchTools, SearchColumnsCountCharacters)
{
    TempFolder dir;
    // UTF-8: one character outside the BMP takes two UTF-16 units.
    const QString file = dir.write("a.srt", "1\n00:00:01,000 --> 00:00:02,000\n\xF0\x9F\x98\x80 art\n\n"
                                            "2\n00:00:03,000 --> 00:00:04,000\n\xC3\xA9\xF0\x9F\x98\x80\xF0\x9F\x98\x80" "art art\n");
    const CliRun run = runCli({"search", "art", file});
    EXPECT_EQ(run.status, 0);
    // Counted in UTF-16 units the columns would be 4, 6 and 10 instead of 3, 4 and 8.
    EXPECT_EQ(run.out, QByteArray("3:3\n7:4\n7:8\n"));
}

TEST(CliSearchTools, LocatePrintsTheSubtitleTheGoToDialogReaches)
{
    struct Case {
        QStringList args;
        QByteArray out;
    };
    // Line numbers out of range go to the nearest subtitle. A time in the gap from 2000 to 3000 ms
    // goes to the closer side, and the midpoint 2500 to the earlier one. Frames are turned into
    // time first: at 23.976 fps frame 60 is about 2502 ms and gives 2, but frame 59 is about 2461
    // ms and gives 1.
    const Case cases[] = {
        {{"--line", "2"}, "2\n"},
        {{"--line", "9"}, "2\n"},
        {{"--line", "0"}, "1\n"},
        {{"--time", "00:00:02,500"}, "1\n"},
        {{"--time", "00:00:02.501"}, "2\n"},
        {{"--time", "00:00:00,000"}, "1\n"},
        {{"--time", "01:00:00,000"}, "2\n"},
        {{"--frame", "40"}, "1\n"},
        {{"--frame", "63"}, "2\n"},
        {{"--fps", "23.976", "--frame", "60"}, "2\n"},
        {{"--fps", "23.976", "--frame", "59"}, "1\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        TempFolder dir;
        const CliRun run = runCli(QStringList{"locate"} + c.args + QStringList{dir.write("a.srt", subRip)});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

TEST(CliSearchTools, WrongUsage)
{
    // Without "--" before it, -x is read as an option. The locate targets exclude each other, and
    // a time needs two-digit hours and minutes below 60. Neither search nor locate takes -o.
    const QStringList cases[] = {
        {"text-import"},
        {"search"},
        {"search", "", "FILE"},
        {"search", "-x"},
        {"locate"},
        {"locate", "--line", "1", "--time", "00:00:01,000"},
        {"locate", "--line", "x"},
        {"locate", "--frame", "-1"},
        {"locate", "--time", "00:61:00.000"},
        {"locate", "--time", "0:00:01,000"},
        {"search", "--line", "1", "a"},
        {"text-export", "--from", "x"},
        {"search", "-o", "out.txt", "a"},
        {"locate", "--line", "1", "-o", "out.txt"},
    };
    TempFolder dir;
    const QString file = dir.write("a.sub", microDvd);
    for (const QStringList &args : cases) {
        const CliRun run = runCli(args + QStringList{file});
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tolvane-cli: "))) << run.err.toStdString();
    }
}
