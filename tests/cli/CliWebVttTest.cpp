#include "support/CliRunner.h"
#include "support/TempFiles.h"

#include <QFile>

#include <gtest/gtest.h>

using tolvane::test::CliRun;
using tolvane::test::TempFolder;
using tolvane::test::runCli;

namespace {

const QByteArray vtt = "WEBVTT - made by hand\n\n"
                       "NOTE a comment\n\n"
                       "intro\n00:00:01.000 --> 00:00:02.500 align:start\n<v Ann>Tom &amp; <i>Jerry</i>\nrun!\n\n"
                       "00:03.000 --> 00:04.000\n<c.loud>1 &lt; 2</c>\n";

const QByteArray srtForm = "1\r\n00:00:01,000 --> 00:00:02,500\r\nTom & <i>Jerry</i>\r\nrun!\r\n\r\n"
                           "2\r\n00:00:03,000 --> 00:00:04,000\r\n1 < 2\r\n";

const QByteArray vttOut = "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.500\r\nTom &amp; <i>Jerry</i>\r\nrun!\r\n\r\n"
                          "00:00:03.000 --> 00:00:04.000\r\n1 &lt; 2\r\n";

// Header, note, settings, voice and class.
const QString leftOut = QStringLiteral("information: Formatting and blocks that the SubRip form cannot hold (styles, "
                                       "positions, cue settings, notes) were left out while reading; pieces left out: 5\n");

} // namespace

TEST(CliWebVtt, VerifyPrintsTheSubRipForm)
{
    TempFolder dir;
    const CliRun run = runCli({"verify", dir.write("a.vtt", vtt)});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, srtForm);
    EXPECT_EQ(run.err, leftOut);
}

// WebVTT read into the SubRip form and written out again keeps every cue's
// times and text; what it writes reads back to the very same text.
TEST(CliWebVtt, ToVttRoundTrip)
{
    TempFolder dir;
    const CliRun first = runCli({"verify", "--to", "vtt", dir.write("a.vtt", vtt)});
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, vttOut);

    const QString written = dir.write("b.vtt", first.out);
    const CliRun again = runCli({"verify", "--to", "vtt", written});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, vttOut);
    EXPECT_TRUE(again.err.isEmpty()) << "nothing left out the second time: " << again.err.toStdString();
    EXPECT_EQ(runCli({"verify", written}).out, srtForm);

    // A SubRip file is written as WebVTT too.
    const CliRun fromSrt = runCli({"verify", "--to", "vtt", dir.write("c.srt", srtForm)});
    EXPECT_EQ(fromSrt.status, 0) << fromSrt.err.toStdString();
    EXPECT_EQ(fromSrt.out, vttOut);
}

TEST(CliWebVtt, SavesAVttNameAsWebVtt)
{
    TempFolder dir;
    const QString file = dir.write("a.srt", srtForm);

    const QString fresh = dir.path("fresh.VTT");
    const CliRun saved = runCli({"verify", "-o", fresh, file});
    EXPECT_EQ(saved.status, 0) << saved.err.toStdString();
    EXPECT_TRUE(saved.out.isEmpty());
    EXPECT_EQ(TempFolder::read(fresh), vttOut);
    EXPECT_EQ(QFile::permissions(fresh), QFile::permissions(file)) << "a new file gets FILE's permissions";

    // A name taken is replaced only after Yes, its file kept as the backup.
    const QString taken = dir.write("out.vtt", "old");
    const CliRun declined = runCli({"verify", "-o", taken, file});
    EXPECT_EQ(declined.status, 1);
    EXPECT_EQ(TempFolder::read(taken), QByteArray("old"));
    EXPECT_TRUE(declined.err.endsWith(QStringLiteral("question: This file already exists! Overwrite?\n")));

    const CliRun replaced = runCli({"verify", "--yes", "-o", taken, file});
    EXPECT_EQ(replaced.status, 0) << replaced.err.toStdString();
    EXPECT_EQ(TempFolder::read(taken), vttOut);
    EXPECT_EQ(TempFolder::read(taken + ".bak"), QByteArray("old"));
    EXPECT_EQ(TempFolder::read(file), srtForm) << "the source is left alone";

    // Retiming commands save the same way.
    const QString shifted = dir.path("shifted.vtt");
    EXPECT_EQ(runCli({"shift", "--by", "1000", "--units", "ms", "-o", shifted, file}).status, 0);
    EXPECT_TRUE(TempFolder::read(shifted).startsWith("WEBVTT\r\n\r\n00:00:02.000 --> 00:00:03.500\r\n"));

    // WebVTT holds no frames.
    const CliRun frames = runCli({"verify", "--to", "sub", "-o", dir.path("x.vtt"), file});
    EXPECT_EQ(frames.status, 2);
    EXPECT_FALSE(QFile::exists(dir.path("x.vtt")));
}

TEST(CliWebVtt, CharacterTheEncodingCannotHoldNamesItsSubtitle)
{
    TempFolder dir;
    // The fifth: the WebVTT text has a line less per subtitle, and would put
    // the character in the fourth by the SubRip text's count.
    QByteArray srt;
    for (int i = 1; i <= 4; ++i)
        srt += QByteArray::number(i) + "\r\n00:00:0" + QByteArray::number(i) + ",000 --> 00:00:0"
            + QByteArray::number(i) + ",500\r\nA\r\n\r\n";
    const QString file = dir.write("a.srt", srt + "5\r\n00:00:06,000 --> 00:00:07,000\r\n\xC5\xBE & \xE2\x82\xAC\r\n");
    const CliRun run = runCli({"verify", "--to", "vtt", "--output-encoding", "ISO-8859-2", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.endsWith(QStringLiteral("The first one is in subtitle nr. 5\n"))) << run.err.toStdString();
}
