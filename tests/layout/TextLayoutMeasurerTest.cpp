/*
 * Checks where TextLayoutMeasurer breaks styled text for a box of a given pixel width, and that
 * SmartWrap breaks by the same widths. Box widths are mostly not fixed numbers: a test measures
 * its text with QFontMetricsF in the same font, then adds a pixel where the text must fit or takes
 * one off where it must not. The resulting lines are compared with their spaces, so a lost or
 * moved blank fails. Fonts can only be measured once a GUI application exists, which the suite's
 * set-up ensures before the first test.
 */
#include "layout/TextLayoutMeasurer.h"

#include "support/EngineFixture.h"
#include "support/GuiApplication.h"
#include "support/QtPrinters.h"
#include "texttools/SmartWrap.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>

using namespace tolvane;

namespace {

const QString Family = QStringLiteral("Liberation Sans");
constexpr int Size = 20;

class TextLayoutMeasurerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureGuiApplication(); }

    static QFont font(bool bold = false)
    {
        QFont f(Family);
        f.setPixelSize(Size);
        f.setBold(bold);
        // Hinting may round letter widths to whole pixels, and sums of widths would then drift
        // from those the layout uses.
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }

    // The width of text in the test font, as the font's own widths give it.
    static double advance(const QString &text, bool bold = false)
    {
        return QFontMetricsF(font(bold)).horizontalAdvance(text);
    }

    // Lays text out as a single run. The width is cut to whole pixels, so callers add 1 to a
    // measured width: 100.6 + 1 becomes 101, which still holds the text, where 100 would not.
    QStringList lines(const QString &text, double width, bool bold = false)
    {
        return measurer.layoutLines({TextRun{text, Family, Size, bold, false}}, int(std::floor(width)));
    }

    TextLayoutMeasurer measurer;
};

TEST_F(TextLayoutMeasurerTest, ArialIsMeasuredWithLiberationSans)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(Size);
    // QFontInfo tells the family really used; QFont would only repeat the name that was asked for.
    EXPECT_EQ(QFontInfo(arial).family(), Family);
    // Liberation Sans keeps Arial's widths: "a" is 1139 of 2048 units.
    EXPECT_NEAR(advance(QStringLiteral("aaaaaaaaaa")), 10 * 1139.0 * Size / 2048, 0.5);
}

TEST_F(TextLayoutMeasurerTest, WrapsAtSpacesThatStayOnTheLine)
{
    const QString text = QStringLiteral("Hello there my friend");
    EXPECT_EQ(lines(text, advance(text) + 1), QStringList{text});
    // The box is measured without the blank after "my", yet that blank stays on the first line: a
    // blank at a break may hang over the edge.
    EXPECT_EQ(lines(text, advance(QStringLiteral("Hello there my")) + 1),
              (QStringList{"Hello there my ", "friend"}));
    // Room for part of "my" is not enough, so the whole word moves down.
    EXPECT_EQ(lines(text, advance(QStringLiteral("Hello there m")) + 1),
              (QStringList{"Hello there ", "my friend"}));
}

TEST_F(TextLayoutMeasurerTest, HardBreaksAndHyphens)
{
    // The hard break's characters are on no line.
    EXPECT_EQ(lines("Where? \r\n- Here.", 600), (QStringList{"Where? ", "- Here."}));
    // Room for "a well-" but not for "a well-known": without its hyphen
    // being no place to break, the line would end after it.
    const double room = advance(QStringLiteral("a well-known")) - 1;
    // Proves that "a well-" would fit, so that the next check tests the hyphen rule and not a lack
    // of room.
    ASSERT_GT(room, advance(QStringLiteral("a well-")) + 1);
    EXPECT_EQ(lines("a well-known", room), (QStringList{"a ", "well-known"}));
    const QString word = QStringLiteral("well-known");
    EXPECT_EQ(lines(word + " x", advance(QStringLiteral("well-known x")) + 1), QStringList{word + " x"});
    // The character with code 1 is text like any other.
    const QString one = QStringLiteral("A\u0001B -\u0001C");
    EXPECT_EQ(lines(one, 600), QStringList{one});
}

TEST_F(TextLayoutMeasurerTest, AWordWiderThanTheBoxIsBrokenWhereItNoLongerFits)
{
    // The box holds five of the sixteen letters, and the break adds no hyphen and drops no letter.
    const QStringList result = lines(QStringLiteral("abcdefghijklmnop"), advance(QStringLiteral("abcde")) + 1);
    ASSERT_GE(result.size(), 3);
    EXPECT_EQ(result.first(), "abcde");
    EXPECT_EQ(result.join(QString()), "abcdefghijklmnop");
}

// A word of thousands of letters, in two styles: every line fits the box
// and the lines join to the word.
TEST_F(TextLayoutMeasurerTest, AVeryLongWordIsBrokenIntoLinesThatFit)
{
    const QString regular(3000, u'a');
    const QString bold(3000, u'b');
    const std::vector<TextRun> runs{{"x " + regular, Family, Size, false, false}, {bold + " y", Family, Size, true, false}};
    const int width = 300;
    const QStringList result = measurer.layoutLines(runs, width);
    EXPECT_EQ(result.join(QString()), "x " + regular + bold + " y");
    ASSERT_GT(result.size(), 2);
    // The blank is used as a break before the long word is cut, even though this leaves the first
    // line nearly empty.
    EXPECT_EQ(result.first(), "x ");
    for (const QString &line : result) {
        // In the long word the regular letters stand before the bold ones, so the count of b
        // splits a line into a left and a right part, each measured in its own style.
        const qsizetype bolds = line.count(u'b');
        const double used = advance(line.left(line.size() - bolds)) + advance(line.right(bolds), true);
        EXPECT_LE(used, width + 1) << line.size();
    }
}

TEST_F(TextLayoutMeasurerTest, EachRunIsMeasuredInItsOwnStyle)
{
    const QString text = QStringLiteral("Hello there");
    const double regular = advance(text) + 1;
    // Without this difference the same box could not hold the regular text and break the bold one.
    ASSERT_GT(advance(text, true), regular);
    EXPECT_EQ(lines(text, regular, false), QStringList{text});
    EXPECT_EQ(lines(text, regular, true), (QStringList{"Hello ", "there"}));
    // Bold only from "there" on, in a second run.
    const std::vector<TextRun> runs{{QStringLiteral("Hello "), Family, Size, false, false},
                                    {QStringLiteral("there"), Family, Size, true, false}};
    // The boxes below lie just above and just below this sum, so measuring both runs in one style
    // would fail one of the checks.
    const double mixed = advance(QStringLiteral("Hello ")) + advance(QStringLiteral("there"), true);
    EXPECT_EQ(measurer.layoutLines(runs, int(std::ceil(mixed)) + 1), QStringList{text});
    EXPECT_EQ(measurer.layoutLines(runs, int(std::floor(mixed)) - 1), (QStringList{"Hello ", "there"}));
    // A larger size in its own run.
    const std::vector<TextRun> large{{QStringLiteral("Hello "), Family, Size, false, false},
                                     {QStringLiteral("there"), Family, 2 * Size, false, false}};
    // The box holds the text at the normal size; only the doubled second run pushes "there" down.
    EXPECT_EQ(measurer.layoutLines(large, int(std::ceil(regular))), (QStringList{"Hello ", "there"}));
}

TEST_F(TextLayoutMeasurerTest, SmartWrapByWidthThroughTheLayout)
{
    test::EngineFixture fixture;
    DocumentStore &store = fixture.store;
    store.RecordCount = 2;
    store.RecordStart[1] = 1000;
    store.RecordEnd[1] = 2000;
    store.RecordText[1] = QStringLiteral("Where? - Here.");
    store.RecordStart[2] = 3000;
    store.RecordEnd[2] = 4000;
    store.RecordText[2] = QStringLiteral("{y:b}A well-known face, seen here at the station every morning at eight");
    store.Base = TimingBase::Frames;
    store.Kind = SubtitleKind::MicroDvd;
    store.DocumentLoaded = true;

    SmartWrapSettings settings; // 640x480, 99 %: 634 pixels, Arial 35 px
    SmartWrap(fixture.engine, settings, &measurer);
    // This text is far narrower than 634 pixels, so the break comes from the dash, not from the
    // width. The bar replaces the blank before it.
    EXPECT_EQ(store.RecordText[1], "Where?|- Here.");
    const QStringList wrapped = store.RecordText[2].split(u'|');
    ASSERT_EQ(wrapped.size(), 2);
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(35);
    bold.setBold(true);
    bold.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(bold);
    // The five characters of "{y:b}" take no room on the screen, but they make the text bold, so
    // it is measured in bold.
    const QString first = wrapped[0].mid(5); // after the tag
    EXPECT_LE(metrics.horizontalAdvance(first), 634);
    const QString next = wrapped[1].section(u' ', 0, 0);
    // The next word would not have fitted, so the first line was filled as far as it goes.
    EXPECT_GT(metrics.horizontalAdvance(first + u' ' + next), 634);
    EXPECT_EQ(wrapped.join(u' '), "{y:b}A well-known face, seen here at the station every morning at eight");
}

} // namespace
