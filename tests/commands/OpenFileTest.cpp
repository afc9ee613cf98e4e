/*
 * Follows a subtitle file from raw bytes to a loaded document: first through decodeText and
 * splitFileText alone, which turn bytes into stored lines, then through OpenFile as a whole, which
 * also verifies the lines into records. The OpenFile tests put a path in store.OpenFileName before
 * the call, since that field is the command's input, and OpenFile may rewrite or clear it. The
 * outcome is read from the store, the editor and the dialogs of the same fixture, and a new
 * fixture for each file keeps one load from colouring the next.
 */
#include "commands/OpenFile.h"
#include "document/FileReader.h"

#include "support/EngineFixture.h"
#include "support/TempFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::EngineFixture;
using tolvane::test::TempFolder;

namespace {

// Builds a new fixture for each call, so lines stored by an earlier case cannot show up in a later
// one.
QStringList splitLines(const QByteArray &bytes)
{
    EngineFixture f;
    splitFileText(decodeText(bytes).text, f.store);
    return f.lines();
}

// The store after a refused file: empty, and the editor read-only and empty.
void expectEmptyStore(const EngineFixture &f)
{
    EXPECT_FALSE(f.store.DocumentLoaded);
    EXPECT_EQ(f.store.LineCount, 0);
    EXPECT_EQ(f.store.RecordCount, 0);
    // The tests set this name before the call, so an empty one shows that the refusal cleared it.
    EXPECT_TRUE(f.store.OpenFileName.isEmpty());
    EXPECT_EQ(f.store.Kind, SubtitleKind::Unknown);
    EXPECT_TRUE(f.editor.isReadOnly());
    EXPECT_TRUE(f.editor.text().isEmpty());
}

} // namespace

TEST(FileReader, LineRules)
{
    // A literal is broken off after \x1A because a hex escape takes in every hex digit that
    // follows: written in one piece, "\x1Ab" would be a single escape.
    struct Case {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\nb\r\nc", {"a", "b", "c"}},
        {"ab\rcd\n", {"abcd"}},                 // a lone CR is dropped
        {"a\n\n\nb\n\n\n", {"a", "", "", "b"}}, // trailing empty lines do not count
        {"\n\n\n", {}},
        {"a\nb\x1A" "rest\nc\n", {"a", "b", "c"}}, // Ctrl-Z inside a line ends that line
        {"a\n\x1A" "b\nc\n", {"a"}},             // Ctrl-Z at a line start ends the text
        {"a\r\n\r\x1A" "b\n", {"a"}},            // a dropped CR leaves the line start
    };
    // The bytes are printed in hex on failure, as CR, LF and Ctrl-Z would not be readable in the
    // output.
    for (const Case &c : cases)
        EXPECT_EQ(splitLines(c.bytes), c.lines) << c.bytes.toHex().constData();
}

TEST(FileReader, StopsAfterTheLastLineTheStoreHolds)
{
    // Line i reads {i}{i+1}x, so the text of a stored line tells which line of the file it came
    // from.
    QByteArray bytes;
    for (int i = 1; i <= MaxEntries + 50000; ++i)
        bytes += "{" + QByteArray::number(i) + "}{" + QByteArray::number(i + 1) + "}x\n";
    EngineFixture f;
    splitFileText(decodeText(bytes).text, f.store);
    EXPECT_EQ(f.store.LineCount, MaxEntries);
    // Lines are stored from index 1, so index MaxEntries holds the last one. The literal also ties
    // MaxEntries to 250000.
    EXPECT_EQ(f.store.LineStore[MaxEntries], QStringLiteral("{250000}{250001}x"));
}

TEST(OpenFile, LoadsAndVerifiesAMicroDvdFile)
{
    TempFolder dir;
    EngineFixture f;
    f.store.OpenFileName = dir.write("film.sub", "{10}{20}Hello\r\n{30}{40}World|again\r\n\r\n");
    ASSERT_TRUE(OpenFile(f.engine));
    EXPECT_TRUE(f.store.Verified);
    EXPECT_EQ(f.store.Kind, SubtitleKind::MicroDvd);
    EXPECT_EQ(f.store.RecordCount, 2);
    // Frame 30 comes out as 1200, 40 for each frame: the record holds a converted time, not the
    // frame number.
    EXPECT_EQ(f.store.RecordStart[2], 1200);
    // The empty line at the end and the last line break are gone, while the break between the two
    // subtitles stays CR LF.
    EXPECT_EQ(f.editor.text(), QStringLiteral("{10}{20}Hello\r\n{30}{40}World|again"));
    EXPECT_FALSE(f.editor.isReadOnly());
    EXPECT_EQ(f.store.BackupFileName, f.store.OpenFileName + QStringLiteral(".bak"));
    EXPECT_EQ(f.store.ReloadFileName, f.store.OpenFileName);
    EXPECT_FALSE(f.store.JustLoaded);
    EXPECT_TRUE(f.dialogs.shown.isEmpty()) << "a clean load shows nothing";
}

// Old Mac files end their lines with a lone CR. Read by LF alone, each is
// one long line (every subtitle in one record, or no kind at all).
TEST(OpenFile, LoneCarriageReturnsEndTheLinesOfAFileWithoutLineFeedsOrOfNoKindOtherwise)
{
    // The text of record 2 is compared as well as the count, which shows that the breaks fell in
    // the right places. In the mixed file, LF alone would give the line "1" and then everything
    // else as one line.
    struct Case {
        const char *name;
        QByteArray bytes;
        int records;
        QString secondText;
    } cases[] = {
        {"film.sub", "{10}{20}Hello\r{30}{40}World\r", 2, QStringLiteral("World")},
        {"film.srt", "1\r00:00:01,000 --> 00:00:02,000\rHello\r\r2\r00:00:03,000 --> 00:00:04,000\rWorld\r\r", 2,
         QStringLiteral("World")},
        // One CR LF among lone CRs: the LF reading finds no kind.
        {"mixed.srt", "1\r\n00:00:01,000 --> 00:00:02,000\rHello\r\r2\r00:00:03,000 --> 00:00:04,000\rWorld|again\r", 2,
         QStringLiteral("World|again")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        EngineFixture f;
        f.store.OpenFileName = dir.write(c.name, c.bytes);
        // A failed ASSERT leaves the whole test, not just this case, so the dialog texts are
        // printed to tell why the file was refused.
        ASSERT_TRUE(OpenFile(f.engine)) << f.dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(f.store.Verified);
        EXPECT_EQ(f.store.RecordCount, c.records);
        EXPECT_EQ(f.store.RecordText[2], c.secondText);
    }
}

TEST(OpenFile, GivesASubRipFormDocumentTheSrtExtension)
{
    TempFolder dir;
    EngineFixture f;
    // These times carry two decimals and the blocks no counters. The load has to add counters 1 to
    // 3 and widen 01.00 to 01,000.
    f.store.OpenFileName = dir.write("film.txt", "00:00:01.00,00:00:02.00\r\nHello\r\n\r\n00:00:03.00,00:00:04.00\r\nWorld\r\n\r\n"
                                                        "00:00:05.00,00:00:06.00\r\nAgain\r\n");
    ASSERT_TRUE(OpenFile(f.engine));
    // Kind still names the format the file was read as, although the text and the file name
    // already have the SubRip form.
    EXPECT_EQ(f.store.Kind, SubtitleKind::SubViewer);
    EXPECT_EQ(f.store.Base, TimingBase::Times);
    EXPECT_EQ(f.store.OpenFileName, dir.path("film.srt"));
    EXPECT_EQ(f.store.LoadedFileName, dir.path("film.srt"));
    EXPECT_EQ(f.editor.text(),
              QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n"
                             "2\r\n00:00:03,000 --> 00:00:04,000\r\nWorld\r\n\r\n"
                             "3\r\n00:00:05,000 --> 00:00:06,000\r\nAgain\r\n"));
}

TEST(OpenFile, RefusesBadFilesAndLeavesTheStoreEmpty)
{
    TempFolder dir;
    QByteArray binary;
    // Seven of the ten bytes in each row are control or non-ASCII bytes, so the file is refused
    // for its content, not its size.
    for (int i = 0; i < 512; ++i)
        binary += "\x01\x02\x03\x04\x05\x81\x83" "ab\n";
    QByteArray tooBig;
    // Rows of 1001 bytes pass the limit at row 10476, with 10486476 bytes. They are plain letters,
    // so only the size can be the reason for the refusal.
    const QByteArray line = QByteArray(1000, 'a') + "\n";
    while (tooBig.size() <= 10485760)
        tooBig += line;
    QFile::remove(dir.path("unreadable.sub"));
    // The two blank files differ by one line: two spaces make a line, so its kind is looked for
    // and not found, whereas bare line breaks leave no line at all.
    struct Case {
        QString path;
        QString message;
    } cases[] = {
        {dir.path("missing.sub"), '"' + dir.path("missing.sub") + "\" doesn't exist!"},
        {dir.path(""), "Can't open \"" + dir.path("") + "\" for reading!"},
        {dir.write("empty.sub", ""), "This file is empty!"},
        {dir.write("blank.sub", "\r\n\n\n  \n"), "Unknown subtitle type!"},
        {dir.write("blank2.sub", "\r\n\n\n"), "This file is empty!"},
        {dir.write("big.sub", tooBig), "This text file is too big - over 10MB!"},
        {dir.write("binary.sub", binary), "This is not a text!"},
        {dir.write("prose.txt", "Just a letter\nto a friend.\n"), "Unknown subtitle type!"},
    };
    for (const Case &c : cases) {
        EngineFixture f;
        f.store.OpenFileName = c.path;
        EXPECT_FALSE(OpenFile(f.engine)) << c.path.toStdString();
        // Comparing the whole list also proves that a refusal shows exactly one dialog.
        EXPECT_EQ(f.dialogs.texts(), QStringList{c.message});
        expectEmptyStore(f);
    }
}

TEST(OpenFile, ReadOnlyFileOpensAndStaysReadOnly)
{
    TempFolder dir;
    EngineFixture f;
    const QString path = dir.write("ro.sub", "{1}{2}Hi\n");
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    f.store.OpenFileName = path;
    ASSERT_TRUE(OpenFile(f.engine));
    // QFile::permissions also reports the User flags, which say what the current user may do. The
    // mask drops them, as they would make the comparison with the owner and group flags fail.
    const auto modeBits = QFileDevice::Permissions(0x7077);
    EXPECT_EQ(QFile::permissions(path) & modeBits, readOnly);
    EXPECT_EQ(f.store.OpenedAttributes, int(readOnly.toInt()));
}

TEST(OpenFile, UnreadableFileIsRefusedAndKeepsItsPermissions)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TempFolder dir;
    EngineFixture f;
    const QString path = dir.write("locked.sub", "{1}{2}Hi\n");
    // An empty flag set takes away every permission, even the owner's, so opening the file for
    // reading fails.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    f.store.OpenFileName = path;
    EXPECT_FALSE(OpenFile(f.engine));
    EXPECT_EQ(QFile::permissions(path), QFileDevice::Permissions());
}

TEST(OpenFile, FileLongerThanTheStoreLoadsItsFirst250000LinesWhole)
{
    const QString leftOut = QStringLiteral(
        "This file holds more lines than can be loaded: only the first 250000 lines were loaded, and "
        "saving it will leave out the rest!");
    const auto microDvdLines = [](int count, const QByteArray &tail) {
        QByteArray bytes;
        bytes.reserve(count * 24);
        for (int i = 1; i <= count; ++i)
            bytes += "{" + QByteArray::number(i * 10) + "}{" + QByteArray::number(i * 10 + 5) + "}x" + QByteArray::number(i) + "\n";
        return bytes + tail;
    };
    struct Case {
        const char *what;
        QByteArray bytes;
        bool warned;
    } cases[] = {
        {"300000 lines", microDvdLines(300000, ""), true},
        {"one line more", microDvdLines(250000, "more"), true},
        {"exactly as many", microDvdLines(250000, ""), false},
        {"then empty lines", microDvdLines(250000, "\r\n\n\r\n"), false},
        {"then Ctrl-Z", microDvdLines(250000, "\x1A" "after the end\n"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        EngineFixture f;
        f.store.OpenFileName = dir.write("long.sub", c.bytes);
        ASSERT_TRUE(OpenFile(f.engine));
        // Information dialogs are set aside, so the comparison covers just warnings and errors:
        // the one expected text, or none.
        QStringList notInformation;
        for (const auto &shown : f.dialogs.shown) {
            if (shown.icon != MessageIcon::Information)
                notInformation << shown.text;
        }
        EXPECT_EQ(notInformation, c.warned ? QStringList(leftOut) : QStringList());
        EXPECT_EQ(f.store.RecordCount, MaxEntries);
        EXPECT_EQ(f.store.RecordText[MaxEntries], QStringLiteral("x250000")) << "the last line is whole";
        EXPECT_TRUE(f.editor.text().endsWith(QStringLiteral("{2500000}{2500005}x250000")));
    }
}
