/*
 * Wraps short texts with a fake measurer and compares the new text, the returned number of changes
 * and the places of the tags with expected values. Tags are not part of the text while it is
 * wrapped: they travel beside it as marks with positions counted from 1, and InsertTags puts them
 * back at the end. The removal of spaces beside "|" is also tested alone, first on fixed cases and
 * then on random texts against a slow reference that removes one space at a time.
 */
#include "texttools/WrapByWidth.h"

#include "support/QtPrinters.h"
#include "texttools/FakeMeasurer.h"
#include "texttools/TextToolsPrinters.h"

#include <gtest/gtest.h>

#include <random>

using namespace tolvane;
using tolvane::test::FakeMeasurer;

namespace {

// The clean-up as written, one space at a time, looking again at the same
// place after removing a space before "|"; a space after "|" is removed and
// the scan goes on after the "|".
int literalRemoveSpacesAtBreaks(QString &text, TagMarks &marks)
{
    int removed = 0;
    // Starts at 1 because each step looks at the pair p - 1 and p; a text shorter than two
    // characters never enters the loop.
    qsizetype p = 1;
    // Mark 0 is skipped, as it is the plain entry that the lists here begin with. Mark positions
    // count from 1 and p counts from 0, so p + 1 is the place of text[p]; a mark exactly there
    // keeps its number and only later ones move down.
    const auto moveMarksAfter = [&marks](qsizetype position) {
        for (std::size_t k = 1; k < marks.size(); ++k) {
            if (marks[k].position > position)
                --marks[k].position;
        }
    };
    while (p < text.size()) {
        if (text[p - 1] == u' ' && text[p] == u'|') {
            // p stays, so the "|" is now at p - 1 and the next turn can remove a space behind it:
            // "ab | cd" loses both spaces. A second space in front is no longer looked at, so "ab
            // |cd" keeps one.
            text.remove(p - 1, 1);
            moveMarksAfter(p + 1);
            ++removed;
        } else if (text[p - 1] == u'|' && text[p] == u' ') {
            text.remove(p, 1);
            moveMarksAfter(p + 1);
            ++removed;
            // Stepping on here limits the removal to one space after each "|": "ab|  cd" becomes
            // "ab| cd".
            ++p;
        } else {
            ++p;
        }
    }
    return removed;
}

// The second argument is a percentage of the first. 50.5 and 51.5 are tested together because
// rounding halves up would give 51 and 52, and cutting off would give 50 and 51; only rounding to
// even gives 50 and 52.
TEST(WrapByWidth, WrapWidthRoundsHalvesToEven)
{
    EXPECT_EQ(WrapWidth(640, 99), 634); // 633.6
    EXPECT_EQ(WrapWidth(1010, 5), 50);  // 50.5
    EXPECT_EQ(WrapWidth(1030, 5), 52);  // 51.5
    EXPECT_EQ(WrapWidth(1920, 100), 1920);
    EXPECT_EQ(WrapWidth(0, 99), 0);
}

TEST(WrapByWidth, LaidOutLinesBecomeTheRecordText)
{
    struct Case {
        const char *name;
        QString text;
        TimingBase base;
        int width;
        QString wrapped;
        // Inserted breaks plus removed spaces: "a|well-known|word" has two breaks that each
        // replace a space, so 4, while the broken long word has two breaks and no lost space, so
        // 2.
        int changes;
    };
    const Case cases[] = {
        // The hard break leaves "Where? " and "- Here.": one "|" and one
        // removed space.
        {"dialogue dash", "Where? - Here.", TimingBase::Frames, 634, "Where?|- Here.", 2},
        {"fits", "Hello there", TimingBase::Frames, 634, "Hello there", 0},
        {"word wrap", "Hello there my friend", TimingBase::Frames, 120, "Hello there|my friend", 2},
        {"the hyphen comes back and is no place to break", "a well-known word", TimingBase::Frames, 100,
         "a|well-known|word", 4},
        {"a word wider than the box is broken", "abcdefghijkl mn", TimingBase::Frames, 50, "abcde|fghij|kl mn", 2},
        {"dash at the start", "- Hello there", TimingBase::Frames, 634, "- Hello there", 0},
        {"no width: nothing changes", "Hello there my friend", TimingBase::Frames, 0, "Hello there my friend", 0},
        {"no width leaves hyphens alone", "well-known", TimingBase::Frames, 0, "well-known", 0},
        {"empty", "", TimingBase::Frames, 634, "", 0},
        {"the character with code 1 is the user's", QStringLiteral("A\u0001B -\u0001C"), TimingBase::Frames, 634,
         QStringLiteral("A\u0001B -\u0001C"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeMeasurer measurer;
        QString text = c.text;
        // The list must hold its plain first entry even when the text has no tags.
        TagMarks marks{TagMark{}};
        EXPECT_EQ(WrapByWidth(text, marks, c.base, PlayerFont{}, c.width, measurer), c.changes);
        EXPECT_EQ(text, c.wrapped);
    }
}

TEST(WrapByWidth, TagsKeepTheirPlacesAcrossBreaksAndRemovedSpaces)
{
    // "{y:i}Hello there{c:1} friend", 60 pixels: six characters a line.
    FakeMeasurer measurer;
    QString text = QStringLiteral("Hello there friend");
    // Position 1 is in front of "H" and 12 is in front of the space after "there". Each break
    // replaces one space, so the places still fit: 12 is now in front of the second "|".
    TagMarks marks{{1, {}}, {1, "{y:i}"}, {12, "{c:1}"}};
    EXPECT_EQ(WrapByWidth(text, marks, TimingBase::Frames, PlayerFont{}, 60, measurer), 4);
    EXPECT_EQ(text, "Hello|there|friend");
    InsertTags(text, marks);
    EXPECT_EQ(text, "{y:i}Hello|there{c:1}|friend");

    // A tag at the start of a laid-out line stays in front of its text.
    text = QStringLiteral("Hello there friend");
    // Position 7 is the "t" of "there". The inserted "|" and the removed space cancel out, so the
    // tag must not slip to the end of the line before.
    marks = {{1, {}}, {7, "{c:1}"}};
    WrapByWidth(text, marks, TimingBase::Frames, PlayerFont{}, 60, measurer);
    InsertTags(text, marks);
    EXPECT_EQ(text, "Hello|{c:1}there|friend");
}

TEST(WrapByWidth, TheLayoutGetsTheStylesOfTheTags)
{
    // Nine characters fit 90 pixels in the regular style, not in bold.
    FakeMeasurer measurer;
    QString text = QStringLiteral("aaaa bbbb");
    TagMarks marks{TagMark{}};
    EXPECT_EQ(WrapByWidth(text, marks, TimingBase::Times, PlayerFont{}, 90, measurer), 0);

    text = QStringLiteral("aaaa bbbb");
    marks = {{1, {}}, {1, "<b>"}};
    EXPECT_EQ(WrapByWidth(text, marks, TimingBase::Times, PlayerFont{}, 90, measurer), 2);
    EXPECT_EQ(text, "aaaa|bbbb");
    // Run 0 has the style of the player font and run 1 the style after the tag, even though the
    // tag stands in front of the first character.
    ASSERT_EQ(measurer.lastRuns.size(), 2u);
    EXPECT_FALSE(measurer.lastRuns[0].bold);
    EXPECT_TRUE(measurer.lastRuns[1].bold);
    EXPECT_EQ(measurer.lastRuns[1].family, "Arial");
    EXPECT_EQ(measurer.lastRuns[1].pixelSize, 35);

    // A bold player font, then </b>: measured in the regular style.
    PlayerFont bold;
    bold.bold = true;
    text = QStringLiteral("aaaa bbbb");
    marks = {{1, {}}, {1, "</b>"}};
    EXPECT_EQ(WrapByWidth(text, marks, TimingBase::Times, bold, 90, measurer), 0);
    EXPECT_TRUE(measurer.lastRuns[0].bold);
    EXPECT_FALSE(measurer.lastRuns[1].bold);
}

TEST(WrapByWidth, SpacesBesideBreaksGo)
{
    struct Case {
        QString text;
        QString cleaned;
        int removed;
    };
    // Every "|" can take at most one space on each side. In "ab |  cd" one goes from the front and
    // one from behind, which leaves "ab| cd".
    const Case cases[] = {
        {"ab |cd", "ab|cd", 1},
        {"ab| cd", "ab|cd", 1},      // a line that begins with a space loses the space
        {"ab  |cd", "ab |cd", 1},    // one space for each "|"
        {"ab | cd", "ab|cd", 2},
        {"ab |  cd", "ab| cd", 2},
        {" |", "|", 1},
        {"| ", "|", 1},
        {"a b", "a b", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString text = c.text;
        TagMarks marks{TagMark{}};
        EXPECT_EQ(RemoveSpacesAtBreaks(text, marks), c.removed);
        EXPECT_EQ(text, c.cleaned);
    }
}

TEST(WrapByWidth, OnePassCleanUpMatchesOneSpaceAtATime)
{
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(11);
    // The space is in twice, so about half of the characters are spaces and runs of them beside
    // "|" are frequent.
    const QString alphabet = QStringLiteral("  |a");
    for (int n = 0; n < 20000; ++n) {
        QString text;
        const int length = int(random() % 12);
        for (int i = 0; i < length; ++i)
            text += alphabet[int(random() % alphabet.size())];
        TagMarks marks{TagMark{}};
        const int tags = int(random() % 4);
        // Positions run from 1 to length + 1, the last one being behind the final character. The
        // marks are not sorted, so both versions must cope with any order.
        for (int t = 0; t < tags; ++t)
            marks.push_back({int(random() % (length + 1)) + 1, QStringLiteral("{t}")});
        SCOPED_TRACE(text.toStdString());
        QString fast = text;
        QString slow = text;
        TagMarks fastMarks = marks;
        TagMarks slowMarks = marks;
        ASSERT_EQ(RemoveSpacesAtBreaks(fast, fastMarks), literalRemoveSpacesAtBreaks(slow, slowMarks));
        ASSERT_EQ(fast, slow);
        ASSERT_EQ(fastMarks, slowMarks);
    }
}

} // namespace
