#include "document/FileReader.h"

#include "support/EngineFixture.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::EngineFixture;
using tolvane::test::TempFolder;

// The editor text a file gets is its lines joined with CR LF, whether it is
// taken from the file's text as it stands (CR LF files) or built anew.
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
