#include "document/KindDetection.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::EngineFixture;

namespace {

QStringList repeat(const QStringList &block, int times)
{
    QStringList result;
    for (int i = 0; i < times; ++i)
        result += block;
    return result;
}

} // namespace

TEST(KindDetection, IsSubRipTimeLine)
{
    struct Case {
        const char16_t *line;
        bool timeLine;
    } cases[] = {
        {u"00:00:01,000 --> 00:00:04,000", true},
        {u"00:00:01.000 --> 00:00:04.000", true},
        {u"00:00:01,000-->00:00:04,000", true},
        {u"00:00:01,000 --> 00:00:04,000 X1:10 X2:20", true},
        {u"00:00:01,000 --> 00:00:04,000 X1:10 X2:20 Y1:5 Y2:9", false}, // too much beside the times
        {u"0:00:01,00 --> 0:00:04,00", true},
        {u"123456", false}, // under 7 characters
        {u"Hello, how are you today?", false},
        {u"12", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsSubRipTimeLine(QStringView(c.line)), c.timeLine) << QString::fromUtf16(c.line).toStdString();
}

// Every position of an exact time line, broken one at a time: the dash
// lies between "," and "." and must not pass as the point; characters past
// ASCII must not pass as digits.
TEST(KindDetection, ExactTimeLineTakesEveryPositionAsWritten)
{
    const QString exact = QStringLiteral("01:23:45,678 --> 12:34:56.789");
    EXPECT_TRUE(IsExactSubRipTimeLine(exact));
    EXPECT_FALSE(IsExactSubRipTimeLine(exact.first(28)));
    EXPECT_FALSE(IsExactSubRipTimeLine(exact + QLatin1Char('0')));
    for (const char16_t wrong : {u'-', u'/', u':', u'a', u' ', char16_t(0x0660), char16_t(0x8030), char16_t(0xFF10)}) {
        for (qsizetype k = 0; k < exact.size(); ++k) {
            if (exact[k] == QChar(wrong))
                continue;
            QString line = exact;
            line[k] = QChar(wrong);
            EXPECT_FALSE(IsExactSubRipTimeLine(line)) << "position " << k << " unit " << int(wrong);
        }
    }
}

TEST(KindDetection, DetectsEachKind)
{
    const QStringList srtBlock = {QStringLiteral("1"), QStringLiteral("00:00:01,000 --> 00:00:02,000"),
                                  QStringLiteral("Hello"), QString()};
    QStringList ssa = repeat({QStringLiteral("[Script Info]")}, 20);
    ssa += repeat({QStringLiteral("Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,Hi")}, 4);
    struct Case {
        const char *name;
        QStringList lines;
        SubtitleKind kind;
    } cases[] = {
        {"microdvd", {QStringLiteral("{1}{2}"), QStringLiteral("{}{}text"), QStringLiteral("{10}{20}Hi")},
         SubtitleKind::MicroDvd},
        // Exactly three quarters MicroDVD lines is enough.
        {"three quarters", {QStringLiteral("{1}{2}a"), QStringLiteral("{3}{4}b"), QStringLiteral("{5}{6}c"), QStringLiteral("x")},
         SubtitleKind::MicroDvd},
        {"two thirds", {QStringLiteral("{1}{2}a"), QStringLiteral("{3}{4}b"), QStringLiteral("x")}, SubtitleKind::Unknown},
        {"subrip", repeat(srtBlock, 3), SubtitleKind::SubRip},
        {"subviewer",
         repeat({QStringLiteral("00:00:01.00,00:00:02.00"), QStringLiteral("Hello"), QString()}, 3),
         SubtitleKind::SubViewer},
        {"ssa", ssa, SubtitleKind::Ssa},
        // An SSA text under 20 lines is never SSA.
        {"short ssa", repeat({QStringLiteral("Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,Hi")}, 5),
         SubtitleKind::Unknown},
        // Twenty lines of prose hold no dialogue line: no SSA; one is enough.
        {"twenty prose lines", repeat({QStringLiteral("Just some text")}, 20), SubtitleKind::Unknown},
        {"twenty lines, one dialogue",
         repeat({QStringLiteral("[Script Info]")}, 19)
             + QStringList{QStringLiteral("Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,Hi")},
         SubtitleKind::Ssa},
        {"time prefixed", {QStringLiteral("00:00:05:Hello"), QStringLiteral("00:00:09:World")}, SubtitleKind::TimePrefixed},
        // Only a colon line: not enough digit lines.
        {"bad prefix", {QStringLiteral("0a:00:05:Hello"), QStringLiteral("0b:00:09:World")}, SubtitleKind::Unknown},
        {"prose", {QStringLiteral("Just some text"), QStringLiteral("and more")}, SubtitleKind::Unknown},
    };
    for (const Case &c : cases) {
        EngineFixture f;
        f.setLines(c.lines);
        EXPECT_EQ(DetectSubtitleKind(f.store), c.kind) << c.name;
    }
}

TEST(KindDetection, CheckTextContent)
{
    struct Case {
        QStringList lines;
        std::optional<TextKey> error; // key of the message; none when the text passes
    } cases[] = {
        {{QStringLiteral("{1}{2}Hello")}, std::nullopt},
        {{}, TextKey::E3},
        // 30 % non-text passes; 40 % is refused.
        {{QStringLiteral("abcdefg+++")}, std::nullopt},
        {{QStringLiteral("abcdef++++")}, TextKey::E5},
        {{QStringLiteral("abcdef++++"), QStringLiteral("\t\t\t\t\t")}, TextKey::E5},
        // Longer lines are judged eight characters at a time: blocks of
        // printable ASCII with "+" and "=", blocks with control characters
        // and accented letters, and the characters after the last block.
        // 19 of 50 passes; one more "+" in the last character is 40 %.
        {{QString::fromUtf8("++++====a\x01" "b\x02" "c\x03" "d\x04ééééééé+="),
          QStringLiteral("abcdefgh+=+=+abcdefghijkl")},
         std::nullopt},
        {{QString::fromUtf8("++++====a\x01" "b\x02" "c\x03" "d\x04ééééééé+="),
          QStringLiteral("abcdefgh+=+=+abcdefghijk+")},
         TextKey::E5},
    };
    for (const Case &c : cases) {
        EngineFixture f;
        f.setLines(c.lines);
        EXPECT_EQ(CheckTextContent(f.engine), !c.error.has_value());
        if (c.error) {
            ASSERT_EQ(f.dialogs.shown.size(), 1);
            EXPECT_EQ(f.dialogs.shown[0].text, f.texts.text(*c.error));
            EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
        } else {
            EXPECT_TRUE(f.dialogs.shown.isEmpty());
        }
    }
}

TEST(KindDetection, TooBigCountsTwoCharactersPerLineBreak)
{
    EngineFixture f;
    // 10485760 = lengths + 2 per line exactly: passes; one more character: refused.
    const int lines = 1024;
    const int length = 10485760 / lines - 2;
    QStringList text = repeat({QString(length, u'a')}, lines);
    f.setLines(text);
    EXPECT_TRUE(CheckTextContent(f.engine));
    f.store.LineStore[1].append(u'a');
    EXPECT_FALSE(CheckTextContent(f.engine));
    EXPECT_EQ(f.dialogs.texts(), QStringList{f.texts.text(TextKey::E4)});
}
