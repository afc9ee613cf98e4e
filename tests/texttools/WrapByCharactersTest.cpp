/*
 * Checks how a text is broken into lines of at most n characters, with "|" as the break. The work
 * has two stages: breaks go in before dialogue dashes first, then each part between breaks is
 * wrapped at its spaces. Only the second stage counts as changes, which is why many rows expect a
 * new text and a count of 0. Marks go along with the text because an inserted break shifts the
 * characters after it. The dash stage is also compared on random texts with a literal model that
 * inserts one break at a time.
 */
#include "texttools/WrapByCharacters.h"

#include "support/QtPrinters.h"
#include "texttools/TextToolsPrinters.h"

#include "document/CharacterClasses.h"

#include <gtest/gtest.h>

#include <random>

using namespace tolvane;

namespace {

// The dialogue-dash step as written: each "|" inserted into the text in
// place, the tags at or after it moved at once.
void literalBreakBeforeDialogueDashes(QString &text, TagMarks &marks)
{
    // A dash needs a character before it and a space after it, so shorter texts can't hold a
    // match.
    if (text.size() < 3)
        return;
    qsizetype p = 2; // 1-based
    // Starting at 2 makes text[i - 1] valid, and stopping one before the end makes text[i + 1]
    // valid. The size is read anew in each round because the breaks lengthen the text.
    while (p <= text.size() - 1) {
        const qsizetype i = p - 1;
        if (text[i] != u'-' || text[i + 1] != u' ') {
            ++p;
            continue;
        }
        const QChar before = text[i - 1];
        const auto insertBreak = [&] {
            text.insert(i, u'|');
            // Slot 0 stands for no tag and stays put. A tag right at the dash moves with it, so
            // the break lands before the tag: in "Wait.- Go now" a tag at 6 goes to 7.
            for (std::size_t k = 1; k < marks.size(); ++k) {
                if (marks[k].position >= p)
                    ++marks[k].position;
            }
            ++p; // the dash moved one place on
        };
        if (before == u'!' || before == u'.' || before == u'?') {
            // After one of these three marks the dash gets its break whatever follows it, even a
            // small letter. Otherwise a capital or an apostrophe must follow, and a "|" already in
            // front rules out a second one. The dash may be the last character but one, so i + 2
            // has to be checked before it is read.
            insertBreak();
        } else if (before != u'|' && i + 2 < text.size()
                   && (isUpperCaseLetter(text[i + 2]) || text[i + 2] == u'\'')) {
            // Turning the space into the break keeps the length, so no mark has to move: "Hi. -
            // Yes." becomes "Hi.|- Yes.".
            if (before == u' ')
                text[i - 1] = u'|';
            else
                insertBreak();
        }
        ++p; // the next search starts right after the dash
    }
}

// One text wrapped at n characters a line. The field changes is the wanted return value, which
// counts the breaks made at spaces by the length limit but not those before dialogue dashes.
struct Case {
    const char *name;
    QString text;
    int n;
    QString wrapped;
    int changes;
};

void expectWraps(const Case &c)
{
    SCOPED_TRACE(c.name);
    QString text = c.text;
    // Just the default mark of slot 0, so these cases look at the text alone; the marks have a
    // test of their own below.
    TagMarks marks{TagMark{}};
    EXPECT_EQ(WrapByCharacters(text, marks, c.n), c.changes);
    EXPECT_EQ(text, c.wrapped);
}

TEST(WrapByCharacters, DialogueDashesStartLinesUncounted)
{
    // Each text is shorter than 40 characters, so the length limit never acts and each new break
    // comes from the dash rules.
    const Case cases[] = {
        {"space before the dash becomes the break", "Hi. - Yes.", 40, "Hi.|- Yes.", 0},
        {"break inserted after a full stop", "Wait.- Go", 40, "Wait.|- Go", 0},
        {"after ! and ?", "No!- Yes?- Ok", 40, "No!|- Yes?|- Ok", 0},
        {"before a capital", "yes - Go", 40, "yes|- Go", 0},
        {"before an accented capital", "yes - Žena", 40, "yes|- Žena", 0},
        {"before an apostrophe", "so - 'tis", 40, "so|- 'tis", 0},
        {"no break before a small letter", "a - b", 40, "a - b", 0},
        {"no break before a small accented letter", "a - žena", 40, "a - žena", 0},
        {"a capital outside the code page counts by its letter case", "a - Жена", 40, "a|- Жена", 0},
        {"hyphen in a word", "well-known", 40, "well-known", 0},
        {"dash at the start", "- Hello", 40, "- Hello", 0},
        {"dash at the end", "Hello. -", 40, "Hello. -", 0},
        {"dash after a break is left", "|- Yes", 40, "|- Yes", 0},
        {"short text", "- A", 40, "- A", 0},
        {"dash without a space after it", "Hi.-Yes", 40, "Hi.-Yes", 0},
    };
    for (const Case &c : cases)
        expectWraps(c);
}

// The character with code 1 is the user's: no step may take it for a mark
// of its own.
TEST(WrapByCharacters, CharacterOneStaysAsItIs)
{
    // If guarded spaces were marked with this character and each one turned back into a space at
    // the end, "B -" followed by code 1 and "C" would come out as "B - C". In the second case such
    // a character sits beside a dash whose own space is guarded, so the two must be told apart.
    const QChar one(1);
    const Case cases[] = {
        {"after a dash", QStringLiteral("A") + one + QStringLiteral("B -") + one + QStringLiteral("C"), 40,
         QStringLiteral("A") + one + QStringLiteral("B -") + one + QStringLiteral("C"), 0},
        {"beside a guarded dash", QStringLiteral("aaaaaaaaaaaaaaaaaa -") + one + QStringLiteral(" - bbbb"), 20,
         QStringLiteral("aaaaaaaaaaaaaaaaaa|-") + one + QStringLiteral(" - bbbb"), 1},
    };
    for (const Case &c : cases)
        expectWraps(c);
}

TEST(WrapByCharacters, GreedyBreaksAtSpacesCount)
{
    // This text has 19 characters, one below the limit used in the table.
    const QString twenty = QStringLiteral("aaaa bbbb cccc dddd");
    // A break replaces a space, so that space doesn't count towards n: in the second row
    // "aaaaaaaaa bbbbbbbbbb" fills all 20 places and the space at 21 becomes the break. In the row
    // about the guard, the space after the dash is the right-most one in reach but may not be
    // used, so the break falls back to the space before the dash. The last row gets three breaks
    // but counts 2, as the one before the dash is free.
    const Case cases[] = {
        {"fits", twenty, 20, twenty, 0},
        {"exactly n characters fit", QStringLiteral("aaaaaaaaa bbbbbbbbbb ccc"), 20,
         QStringLiteral("aaaaaaaaa bbbbbbbbbb|ccc"), 1},
        {"right-most space within n", QStringLiteral("aaaa bbbb cccc dddd eeee ffff"), 20,
         QStringLiteral("aaaa bbbb cccc dddd|eeee ffff"), 1},
        {"several lines", QStringLiteral("one two three four five six seven eight nine ten eleven"), 20,
         QStringLiteral("one two three four|five six seven eight|nine ten eleven"), 2},
        {"a word longer than n stays whole, the break after it",
         QStringLiteral("abcdefghijklmnopqrstuvwxyz and more"), 20, QStringLiteral("abcdefghijklmnopqrstuvwxyz|and more"),
         1},
        {"a long word without a space after it", QStringLiteral("a abcdefghijklmnopqrstuvwxyz"), 20,
         QStringLiteral("a|abcdefghijklmnopqrstuvwxyz"), 1},
        {"no line breaks right after a dash", QStringLiteral("Hello - wonderful people of the town"), 20,
         QStringLiteral("Hello - wonderful|people of the town"), 1},
        {"the guard of a dash comes back as a space", QStringLiteral("aaaaaaaaaaaaaaaaaa - bbbb"), 20,
         QStringLiteral("aaaaaaaaaaaaaaaaaa|- bbbb"), 1},
        {"each part between dash breaks on its own",
         QStringLiteral("Where are you going today? - To the market and back"), 20,
         QStringLiteral("Where are you going|today?|- To the market and|back"), 2},
    };
    for (const Case &c : cases)
        expectWraps(c);
}

TEST(WrapByCharacters, OnePassDashBreaksMatchInsertingOneAtATime)
{
    std::mt19937 random(5);
    // Dashes and spaces are repeated to make "- " frequent, and the rest covers each character the
    // rules ask about: the three end marks, a break, a small letter, a capital and an apostrophe.
    const QString alphabet = QStringLiteral("- - .!?|aA' ");
    for (int n = 0; n < 20000; ++n) {
        QString text;
        const int length = int(random() % 12);
        for (int i = 0; i < length; ++i)
            text += alphabet[int(random() % alphabet.size())];
        TagMarks marks{TagMark{}};
        for (int t = int(random() % 4); t > 0; --t)
            marks.push_back({int(random() % (length + 1)) + 1, QStringLiteral("{t}")});
        SCOPED_TRACE(text.toStdString());
        QString fast = text;
        QString slow = text;
        TagMarks fastMarks = marks;
        TagMarks slowMarks = marks;
        // Called directly and not through WrapByCharacters, so that no break from the length limit
        // mixes with the dash breaks being compared.
        BreakBeforeDialogueDashes(fast, fastMarks);
        literalBreakBeforeDialogueDashes(slow, slowMarks);
        ASSERT_EQ(fast, slow);
        ASSERT_EQ(fastMarks, slowMarks);
    }
}

TEST(WrapByCharacters, AtMost99BreaksInAPart)
{
    // 150 words of 19 characters: every space is a break, but only 99 are
    // placed; the rest stays on the 100th line.
    QStringList words;
    // Two words with their space take 39 characters, so no line of 20 can hold more than one.
    // Neighbouring words use different letters, so a line that is off by one word shows in the
    // comparisons below.
    for (int i = 0; i < 150; ++i)
        words.append(QString(19, QChar(u'a' + i % 26)));
    QString text = words.join(u' ');
    TagMarks marks{TagMark{}};
    EXPECT_EQ(WrapByCharacters(text, marks, 20), 99);
    const QStringList lines = text.split(u'|');
    ASSERT_EQ(lines.size(), 100);
    EXPECT_EQ(lines[98], words[98]);
    EXPECT_EQ(lines[99], words.mid(99).join(u' '));

    // The limit holds per part: a dialogue dash starts a new count.
    QString twoParts = words.mid(0, 120).join(u' ') + QStringLiteral(". - ") + words.mid(0, 120).join(u' ').toUpper();
    // Each half has 119 spaces between its words, more than the 99 it may break, so the sum is 2 *
    // 99 and the dash break isn't counted. The second half is in capitals because this dash has a
    // space in front of it and so becomes a break only before a capital or an apostrophe. The
    // marks can be used again, as they hold no tag.
    EXPECT_EQ(WrapByCharacters(twoParts, marks, 20), 198);
}

TEST(WrapByCharacters, TagsAfterAnInsertedDashBreakMoveWithTheText)
{
    struct TagCase {
        const char *name;
        QString text;
        TagMarks marks;
        QString wrapped;
        TagMarks moved;
    };
    // The limit of 40 leaves only dash breaks here. In "A.- B.- C" the tag at 4 lies behind one
    // inserted break and moves to 5, while those at 8 and 9 lie behind both and move to 10 and 11.
    const TagCase cases[] = {
        // A tag at the dash and one further on.
        {"inserted break", "Wait.- Go now", {{1, {}}, {6, "{y:i}"}, {10, "{y:b}"}}, "Wait.|- Go now",
         {{1, {}}, {7, "{y:i}"}, {11, "{y:b}"}}},
        // A space that becomes the break moves nothing.
        {"replaced space", "Hi. - Yes", {{1, {}}, {5, "{y:i}"}}, "Hi.|- Yes", {{1, {}}, {5, "{y:i}"}}},
        {"two insertions", "A.- B.- C", {{1, {}}, {4, "{1}"}, {8, "{2}"}, {9, "{3}"}}, "A.|- B.|- C",
         {{1, {}}, {5, "{1}"}, {10, "{2}"}, {11, "{3}"}}},
        {"tags before the break stay", "Ab.- Cd", {{1, {}}, {2, "{x}"}}, "Ab.|- Cd", {{1, {}}, {2, "{x}"}}},
    };
    for (const TagCase &c : cases) {
        SCOPED_TRACE(c.name);
        QString text = c.text;
        TagMarks marks = c.marks;
        WrapByCharacters(text, marks, 40);
        EXPECT_EQ(text, c.wrapped);
        EXPECT_EQ(marks, c.moved);
    }
}

} // namespace
