#include "document/FileReader.h"

#include "support/EngineFixture.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::EngineFixture;
using tolvane::test::TempFolder;

// The editor text a file that is no subtitle gets is its lines joined with
// CR LF, whether it is taken from the file's text as it stands (CR LF files)
// or built anew.
TEST(FileReader, EditorTextIsTheLinesJoinedWithCrLf)
{
    const QByteArray cases[] = {
        "a\r\nb\r\nc",
        "a\r\nb\r\nc\r\n",
        "a\r\n\r\nb\r\n\r\n\r\n",   // trailing empty lines are not part of it
        "\r\n\r\n",
        "a\nb\r\nc\n",              // LF alone
        "a\r\nb\rc\r\n",            // a lone CR is dropped
        "a\r\nb\r",                 // lone CR at the end of the text
        "a\r\r\nb\r\n",             // CR CR LF
        "a\r\nb\x1A" "cut\r\nc\r\n", // Ctrl-Z inside a line
        "a\r\n\x1A" "rest\r\n",     // Ctrl-Z at a line start
        "\xEF\xBB\xBF" "caf\xC3\xA9\r\nb\r\n", // UTF-8 with its mark
        "",
    };
    TempFolder dir;
    EngineFixture f;
    for (const QByteArray &bytes : cases) {
        f.store.Reinitialization();
        QString text;
        ASSERT_EQ(readLinesFromFile(dir.write("file.txt", bytes), f.store, &text), ReadResult::Read);
        EXPECT_EQ(text, f.lines().join(QStringLiteral("\r\n"))) << bytes.toHex().constData();
    }
}

TEST(FileReader, EditorTextOfAFileLongerThanTheStore)
{
    QByteArray bytes;
    for (int i = 1; i <= MaxEntries + 10; ++i)
        bytes += i % 2 ? "x\r\n" : "y\r\n";
    TempFolder dir;
    EngineFixture f;
    QString text;
    ASSERT_EQ(readLinesFromFile(dir.write("long.sub", bytes), f.store, &text), ReadResult::Read);
    EXPECT_EQ(f.store.LineCount, MaxEntries);
    EXPECT_TRUE(text.endsWith(QStringLiteral("x\r\ny")));
    EXPECT_EQ(text.size(), f.lines().join(QStringLiteral("\r\n")).size());
}

// A subtitle's editor text ends as the text written in its form will: SubRip
// form with the CR LF after the last line, when the file has it, MicroDVD
// form without. A file already in its written form is then that very text.
TEST(FileReader, EditorTextEndsAsTheWrittenFormOfItsKind)
{
    const QByteArray block1 = "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n";
    const QByteArray block2 = "2\r\n00:00:03,000 --> 00:00:04,000\r\nB";
    struct Case {
        QByteArray bytes;
        SubtitleKind kind;
        QByteArray text;
    };
    const Case cases[] = {
        {block1 + block2 + "\r\n", SubtitleKind::SubRip, block1 + block2 + "\r\n"},
        {block1 + block2 + "\r\n\r\n\r\n", SubtitleKind::SubRip, block1 + block2 + "\r\n"},
        {block1 + block2, SubtitleKind::SubRip, block1 + block2},
        // Not CR LF throughout: built anew from the lines.
        {QByteArray(block1 + block2 + "\r\n").replace("\r\n", "\n"), SubtitleKind::SubRip, block1 + block2},
        {"{1}{2}A\r\n{3}{4}B\r\n{5}{6}C\r\n", SubtitleKind::MicroDvd, "{1}{2}A\r\n{3}{4}B\r\n{5}{6}C"},
    };
    TempFolder dir;
    for (const Case &c : cases) {
        EngineFixture f;
        QString text;
        ReadNotes notes;
        ASSERT_EQ(readLinesFromFile(dir.write("file.txt", c.bytes), f.store, &text, &notes), ReadResult::Read);
        EXPECT_EQ(notes.kind, c.kind) << c.bytes.constData();
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.bytes.constData();
    }
}
