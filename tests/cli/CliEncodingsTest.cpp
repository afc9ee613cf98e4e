// tolvane-cli encodings, --encoding and --output-encoding.
#include "document/TextEncoding.h"

#include "support/CliRunner.h"
#include "support/EncodingSamples.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::CliRun;
using tolvane::test::EncodingSample;
using tolvane::test::runCli;
using tolvane::test::TempFolder;

namespace {

// Puts a sample's bytes between ASCII frame marks, so it suits only encodings that keep ASCII as
// single bytes. CRLF between the lines and none at the end is the form the tool writes itself,
// which lets the tests compare its output byte for byte.
QByteArray subtitleBytes(const QByteArray &text)
{
    return QByteArray("{10}{20}") + text + QByteArray("\r\n{30}{40}End");
}

} // namespace

TEST(CliEncodings, ListsTheNamesTheOptionsTake)
{
    const CliRun run = runCli({"encodings"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    // The list is compared whole, so an encoding that is added, renamed or moved fails here.
    EXPECT_EQ(run.out, QByteArray("UTF-8\nUTF-8 BOM\nUTF-16LE\nUTF-16BE\nWindows-1250\nWindows-1251\nWindows-1252\n"
                                  "Windows-1253\nWindows-1254\nWindows-1257\nISO-8859-2\nISO-8859-15\nKOI8-R\n"));
    EXPECT_TRUE(runCli({"--help"}).out.contains("tolvane-cli encodings"));
}

TEST(CliEncodings, ReadsInTheGivenEncodingAndWritesInTheOutputOne)
{
    TempFolder dir;
    for (const EncodingSample &sample : test::encodingSamples()) {
        SCOPED_TRACE(sample.language);
        // The option gets the name that the program's own encodingName gives, so that function and
        // the command line have to agree.
        const QString name = encodingName({sample.kind, false});
        const QString file = dir.write("film.sub", subtitleBytes(sample.bytes));

        // Read in it, printed back byte for byte.
        const CliRun same = runCli({"verify", "--encoding", name, file});
        EXPECT_EQ(same.status, 0) << same.err.toStdString();
        EXPECT_EQ(same.out, subtitleBytes(sample.bytes));

        // Read in it, written as UTF-8, and back again.
        const QString utf8 = dir.path("utf8.sub");
        const CliRun converted = runCli({"verify", "--encoding", name, "--output-encoding", "utf-8", "-o", utf8, file});
        EXPECT_EQ(converted.status, 0) << converted.err.toStdString();
        EXPECT_EQ(TempFolder::read(utf8), subtitleBytes(sample.text.toUtf8()));
        // No --encoding here: the tool has to recognise the UTF-8 file by itself before it can
        // write the sample's encoding again.
        const CliRun back = runCli({"verify", "--output-encoding", name, utf8});
        EXPECT_EQ(back.status, 0) << back.err.toStdString();
        EXPECT_EQ(back.out, subtitleBytes(sample.bytes));
        // Every sample writes to the same utf8.sub and no run passes --yes, so the file must be
        // gone before the next one.
        QFile::remove(utf8);
        QFile::remove(utf8 + ".bak");
    }
}

// The second subtitle's last line holds characters that Windows-1252 lacks. --yes is given, so no
// question can be what stops the run.
TEST(CliEncodings, CharacterTheOutputEncodingCannotHoldIsAnErrorNamingTheSubtitle)
{
    TempFolder dir;
    const QString file = dir.write(
        "film.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nTwo\r\n"
                    "\xD0\x94\xD0\xB2\xD0\xB0\r\n");
    // Once to standard output and once to a file. Both must fail before anything is written: the
    // output stays empty and out.srt never appears.
    for (const QStringList &output : {QStringList{}, QStringList{"-o", dir.path("out.srt")}}) {
        const CliRun run = runCli(QStringList{"verify", "--yes", "--output-encoding", "Windows-1252"} + output
                                  + QStringList{file});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith("error: This file holds characters that its encoding cannot store: \""))
            << run.err.toStdString();
        // The tool prints a line break inside a message as a backslash and an n, so the whole
        // error stays on one line.
        EXPECT_TRUE(run.err.endsWith("\\nThe first one is in subtitle nr. 2\n")) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(dir.path("out.srt")));
    }
}

TEST(CliEncodings, UnknownNameIsWrongUsage)
{
    // Wrong usage ends with status 2, failed work with 1. The test creates no film.sub: the bad
    // name has to be reported before the file matters.
    for (const char *option : {"--encoding", "--output-encoding"}) {
        const CliRun run = runCli({"verify", QLatin1String(option), "latin-7", "film.sub"});
        EXPECT_EQ(run.status, 2) << option;
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tolvane-cli: ") + QLatin1String(option)
                                       + QStringLiteral(" takes a name that tolvane-cli encodings lists\n")))
            << run.err.toStdString();
    }
}

TEST(CliEncodings, Utf16FileCutInsideACharacterIsVerifiedAndWritten)
{
    // The last emoji lost its second half when the file was cut.
    TempFolder dir;
    const QString text = QString::fromUtf16(u"1\r\n00:00:01,000 --> 00:00:02,000\r\nHi \U0001F600\r\n\r\n"
                                            u"2\r\n00:00:03,000 --> 00:00:04,000\r\nBye \U0001F600");
    // utf16() gives the units in the machine's byte order, so they match the little-endian mark
    // only on a little-endian machine. Each unit is two bytes, hence size() * 2.
    QByteArray bytes = QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    // The closing emoji is a surrogate pair, two units in four bytes; cutting two bytes leaves its
    // first half alone.
    bytes.chop(2);
    const QString file = dir.write("cut16.srt", bytes);
    // Written back with U+FFFD in place of the lone half, the SubRip form's
    // last block ended.
    const QString shown = QString(text).replace(text.size() - 2, 2, QChar(0xFFFD)) + QStringLiteral("\r\n");

    // Damaged text is a warning, not an error. With no output encoding given, the result stays
    // UTF-16 with its byte order mark.
    const CliRun printed = runCli({"verify", file});
    EXPECT_EQ(printed.status, 0) << printed.err.toStdString();
    EXPECT_TRUE(printed.err.startsWith("warning: Some bytes of this file are not valid")) << printed.err.toStdString();
    EXPECT_EQ(printed.out, QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(shown.utf16()),
                                                               shown.size() * 2));

    const QString utf8 = dir.path("utf8.srt");
    const CliRun converted = runCli({"verify", "--output-encoding", "UTF-8", "-o", utf8, file});
    EXPECT_EQ(converted.status, 0) << converted.err.toStdString();
    // The mark of the UTF-16 input is not carried over into the UTF-8 output.
    EXPECT_EQ(TempFolder::read(utf8), shown.toUtf8());
}
