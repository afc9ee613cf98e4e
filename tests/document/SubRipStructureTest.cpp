/*
 * Checks how SubRip blocks are recognised by their structure, with texts for which
 * DetectSubtitleKind answers Unknown among them. Some tests put lines straight into a store and
 * call readSubRipStructure, looking at whether a reading comes back and whether it carries
 * converted text. Others write a film.srt, put its path in the store and run OpenFile, then look
 * at the flags, records, editor text or dialogs left behind. The path has to be set before
 * OpenFile runs. Table cases each get an EngineFixture of their own, so no state passes from one
 * to the next.
 */
#include "document/SubRipStructure.h"
#include "commands/OpenFile.h"
#include "document/KindDetection.h"
#include "document/SubtitleReading.h"

#include "support/EngineFixture.h"
#include "support/RecordChecks.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

using namespace tolvane;
using namespace tolvane::test;

namespace {

// Empty parts stay in the list, so the blank lines between blocks reach the store. A text ending
// in a line break would give one more, empty, line, which is why the texts passed here stop
// without one.
QStringList linesOf(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'));
}

// Times follow from the block number: block 3 runs from 00:00:06,000 to 00:00:06,500. The seconds
// never carry into minutes, so count has to stay below 30 for the times to be valid.
QString blocks(int count, int textLines)
{
    QString text;
    for (int b = 1; b <= count; ++b) {
        text += QStringLiteral("%1\n00:00:%2,000 --> 00:00:%3,500\n")
                    .arg(b)
                    .arg(b * 2, 2, 10, QLatin1Char('0'))
                    .arg(b * 2, 2, 10, QLatin1Char('0'));
        for (int k = 1; k <= textLines; ++k)
            text += QStringLiteral("line %1 of block %2\n").arg(k).arg(b);
        if (b < count)
            text += QLatin1Char('\n');
    }
    // Takes off the break after the last text line, or the split into lines would end in an empty
    // one. blocks(3, 8) thus gives 3 * 10 lines and 2 blank ones, 32 in all.
    text.chop(1);
    return text;
}

// A block without time line, one whose time line lost its start, one whose
// time line lost its end.
constexpr const char *BrokenBlocks
    = "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\nNo time\nat all\n\n"
      "3\n00:00:05,000 --> 00:00:06,000\nThree\n\n4\n              --> 00:00:08,000\nFour\n\n"
      "5\n00:00:09,000 -->\nFive";

} // namespace

// Every text here is one the shares of DetectSubtitleKind refuse.
TEST(SubRipStructure, TakesSubRipBlocksAndNothingElse)
{
    struct Case {
        const char *name;
        QStringList lines;
        // Whether a reading must come back. Pairs of cases mark the limits: one time line among 3
        // lines is taken, one among 27 is not; a block may lack its start or its end, but arrows
        // with no time on either side are refused.
        bool taken;
    } cases[] = {
        {"two blocks, one of three text lines",
         linesOf(
             "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n00:00:03,000 --> 00:00:04,000\nTwo\nthree\nfour"),
         true},
        {"one block", linesOf("1\n00:00:01,000 --> 00:00:02,000\nOnly"), true},
        {"no number lines",
         linesOf("00:00:01,000 --> 00:00:02,000\nOne\nmore\n\n00:00:03,000 --> "
                 "00:00:04,000\nTwo\nthree\nfour\nfive\n\n"
                 "00:00:05,000 --> 00:00:06,000\nSix"),
         true},
        {"eight text lines a block", blocks(3, 8).split(QLatin1Char('\n')), true},
        {"a heading before the blocks",
         linesOf("Made by someone\nfor you\n\n1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n00:00:03,000 --> "
                 "00:00:04,000\nTwo\nthree\nfour"),
         true},
        {"blocks without time line, without start, without end", linesOf(BrokenBlocks), true},
        {"two blocks, one without start",
         linesOf("1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n      --> 00:00:04,000\nTwo"), true},
        {"no blank lines between blocks",
         linesOf("1\n00:00:01,000 --> 00:00:02,000\nOne\nand\n2\n00:00:03,000 --> "
                 "00:00:04,000\nTwo\nthree\nfour"),
         true},

        {"MicroDVD", linesOf("{1}{25}One\n\n{30}{50}Two\n\n{60}{80}Three 00:00:01,000 --> 00:00:02,000"),
         false},
        {"SubViewer 2.0",
         linesOf("[INFORMATION]\n[TITLE]Film\n[END INFORMATION]\n\n00:00:01.00,00:00:04.00\nOne[br]two\n\n"
                 "00:00:05.00,00:00:08.00\nThree\n\n00:00:09.00,00:00:10.00\nFour"),
         false},
        {"SubStation",
         linesOf(
             "[Script Info]\nScriptType: v4.00+\n\n[Events]\nFormat: Layer, Start, End, Style, Text\n"
             "Dialogue: 0,0:00:01.00,0:00:02.00,Default,One\nDialogue: 0,0:00:03.00,0:00:04.00,Default,Two"),
         false},
        {"time-prefixed", linesOf("00:00:01:One\n\n00:00:03:Two|three\n\n00:00:05:Four\n\nend"), false},
        {"prose quoting a time line",
         linesOf("Dear friend,\nthe line\n\n00:00:01,000 --> 00:00:02,000\nis a time.\n\nYours,\nme"), false},
        {"one time line over thirty lines",
         linesOf(
             "00:00:01,000 --> "
             "00:00:02,000\na\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn\no\np\nq\nr\ns\nt\nu\nv\nw\nx\ny\nz"),
         false},
        {"numbers over arrows without times", linesOf("1\n-->\nOne\n\n2\n-->\nTwo"), false},
        {"a WebVTT header",
         linesOf("WEBVTTx\n\n00:01.000 --> 00:02.000\nOne\nuno\n\n00:03.000 --> 00:04.000\nTwo\ndos"), false},
        {"only empty lines but one", linesOf("\n\nword"), false},
    };
    for (const Case &c : cases) {
        EngineFixture f;
        f.setLines(c.lines);
        // Guards the premise of the table, since a text the detector knows by itself would not
        // need the structure reader. A failure here leaves the whole test, so the cases after it
        // do not run.
        ASSERT_EQ(DetectSubtitleKind(f.store), SubtitleKind::Unknown) << c.name;
        const QStringList before = f.lines();
        const std::optional<SubtitleReading> reading = readSubRipStructure(f.store);
        EXPECT_EQ(reading.has_value(), c.taken) << c.name;
        // Holds for refused texts too: the reader answers through its result and must leave the
        // store's lines as they were.
        EXPECT_EQ(f.lines(), before) << c.name;
        if (reading) {
            EXPECT_EQ(reading->kind, SubtitleKind::SubRip) << c.name;
            EXPECT_EQ(reading->fileKind, SubtitleKind::SubRip) << c.name;
            EXPECT_FALSE(reading->converted) << c.name;
            EXPECT_EQ(ReadSubtitleKind(f.store).kind, SubtitleKind::SubRip) << c.name;
        }
    }
}

TEST(SubRipStructure, TakesNothingFromAnEmptyStoreOrJunk)
{
    EngineFixture f;
    EXPECT_FALSE(readSubRipStructure(f.store));
    QStringList junk;
    // Three lines a round, 3000 in all: up to six U+FFFF characters (none when i is a multiple of
    // 7), an empty line, and a lone "1" that could pass for a block number. Numbers without a time
    // line must not be enough.
    for (int i = 0; i < 1000; ++i)
        junk << QString(i % 7, QChar(0xFFFF)) << QString() << QStringLiteral("1");
    f.setLines(junk);
    EXPECT_FALSE(readSubRipStructure(f.store));
}

// The rules put back what the blocks lack; each time and text line stays.
TEST(SubRipStructure, SmallAndUnnumberedFilesOpenVerified)
{
    struct Case {
        const char *name;
        // The bytes as written to disk. In the second case the byte order mark is a literal of its
        // own because a hex escape takes in every hex digit that follows: joined to the time,
        // \xBF00 would be read as one character that is out of range.
        QByteArray file;
        QString text;
        std::vector<ExpectedRecord> records;
    } cases[] = {
        {"two blocks",
         "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n00:00:03,000 --> 00:00:04,500\nTwo\nthree\nfour\n",
         "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n\r\n2\r\n00:00:03,000 --> "
         "00:00:04,500\r\nTwo\r\nthree\r\nfour\r\n",
         {{1000, 2000, "One"}, {3000, 4500, "Two|three|four"}}},
        {"no numbers",
         "\xEF\xBB\xBF"
         "00:00:01,000 --> 00:00:02,000\r\nOne\r\nmore\r\n\r\n00:00:03,000 --> 00:00:04,500\r\nTwo\r\n\r\n"
         "00:00:05,000 --> 00:00:06,000\r\nThree\r\nfour\r\nfive\r\n",
         "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\nmore\r\n\r\n2\r\n00:00:03,000 --> "
         "00:00:04,500\r\nTwo\r\n\r\n"
         "3\r\n00:00:05,000 --> 00:00:06,000\r\nThree\r\nfour\r\nfive\r\n",
         {{1000, 2000, "One|more"}, {3000, 4500, "Two"}, {5000, 6000, "Three|four|five"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        EngineFixture f;
        f.store.OpenFileName = dir.write("film.srt", c.file);
        ASSERT_TRUE(OpenFile(f.engine)) << c.name << ": " << f.dialogs.texts().join('/').toStdString();
        EXPECT_TRUE(f.store.Verified) << c.name;
        EXPECT_EQ(f.store.Kind, SubtitleKind::SubRip) << c.name;
        EXPECT_EQ(f.editor.text(), c.text) << c.name;
        expectRecords(f.store, c.records);
    }
}

// Without the automatic repair of every time line the first block that is
// out of place is named.
TEST(SubRipStructure, BrokenBlocksOpenWithTheFirstFaultPointedAt)
{
    TempFolder dir;
    EngineFixture f;
    f.settings.AdvancedRepair = false;
    f.store.OpenFileName = dir.write("film.srt", BrokenBlocks);
    // Has to be in place before OpenFile, which shows its messages while it runs. The return value
    // is not looked at; the flags below tell that the text was loaded although it failed
    // verification.
    f.dialogs.answers = {Answer::Ok};
    OpenFile(f.engine);
    EXPECT_TRUE(f.store.DocumentLoaded);
    EXPECT_FALSE(f.store.Verified);
    const QStringList shown = f.dialogs.texts();
    ASSERT_EQ(shown.size(), 2) << shown.join('/').toStdString();
    EXPECT_EQ(shown[0], f.texts.text(TextKey::E34)); // block 3 is the second one
    // The time line of block 5, which has a start and no end.
    EXPECT_TRUE(shown[1].contains(QStringLiteral("00:00:09,000 -->"))) << shown[1].toStdString();
}

// Some rippers put the picture's coordinates after the times; the SubRip
// form has no place for them.
TEST(SubRipStructure, DisplayCoordinatesAfterTheTimesAreLeftOutAndCounted)
{
    EngineFixture f;
    f.setLines(linesOf("1\n00:00:01,000 --> 00:00:02,000\nPlain\n\n"
                       "2\n00:00:03,000 --> 00:00:04,000  X1:243 X2:478 Y1:374 Y2:410\nPlaced\nhere\n\n"
                       "3\n00:00:05,000 --> 00:00:06,000 X1:1 X2:2 Y1:3 Y2:4\nAgain"));
    ASSERT_EQ(DetectSubtitleKind(f.store), SubtitleKind::Unknown);
    const std::optional<SubtitleReading> reading = readSubRipStructure(f.store);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->kind, SubtitleKind::SubRip);
    EXPECT_TRUE(reading->converted);
    // Counts the time lines that lost something, not the values: blocks 2 and 3 carry four
    // coordinates each, yet the count is 2.
    EXPECT_EQ(reading->dropped, 2);
    EXPECT_EQ(reading->text, QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nPlain\r\n\r\n"
                                            "2\r\n00:00:03,000 --> 00:00:04,000\r\nPlaced\r\nhere\r\n\r\n"
                                            "3\r\n00:00:05,000 --> 00:00:06,000\r\nAgain"));

    // Text after the times that is no coordinates stays for the rules.
    f.setLines(linesOf("1\n00:00:01,000 --> 00:00:02,000 and more words here\nOne\n\n"
                       "2\n00:00:03,000 --> 00:00:04,000\nTwo"));
    const std::optional<SubtitleReading> other = readSubRipStructure(f.store);
    // Passes when the text is refused as well as when it is taken unconverted. Only a converted
    // reading fails.
    EXPECT_FALSE(other && other->converted);
}
