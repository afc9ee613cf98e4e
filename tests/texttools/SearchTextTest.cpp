/*
 * Checks the text search on three levels: the plain SearchText function, searchFromSelection,
 * which repeats the search and moves the caret, and searchWalk, which lists the match places in
 * one pass. SearchText takes a start counted from 1 and answers an index counted from 0, or -1. A
 * slow written-out search is the reference for generated texts, and repeated single searches are
 * the reference for searchWalk. The walk tests share one SearchState whose fromBeginning flag is
 * used up by a search that finds something, so it has to be set again before another walk.
 */
#include "texttools/SearchText.h"
#include "texttools/SearchWords.h"

#include "document/LineLocation.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace tolvane;

namespace {

// The search as it reads when written out: every candidate position in
// turn, the text compared character by character.
int literalSearch(const QString &text, const QString &pattern, int start, bool caseSensitive, bool wholeWord)
{
    // A start below 1 is no position, and a start that leaves fewer characters than the pattern
    // has cannot match. With "abcabc" and "abc", start 5 leaves 6 - 4 = 2 characters, fewer than
    // 3, so the answer is -1.
    if (start < 1 || text.size() - (start - 1) < pattern.size())
        return -1;
    // Characters are compared in the folded copies, but word bounds are read from the unfolded
    // text with the same indexes. This works only while searchableText keeps the length of its
    // input.
    const QString searchable = searchableText(text, caseSensitive);
    const QString folded = searchableText(pattern, caseSensitive);
    // Tells whether the character at first continues a word. A surrogate pair is joined into one
    // code point before the test, because half a pair says nothing about the letter. Digits and
    // blanks are not cased letters, so they bound a word.
    const auto joinsWord = [&](qsizetype first, qsizetype width) {
        const char32_t c = width == 2 ? QChar::surrogateToUcs4(text[first], text[first + 1]) : text[first].unicode();
        return c == U'-' || isCasedLetter(c);
    };
    // The range is checked here, so a caller may pass an index below 0 or that of the last
    // character.
    const auto pairAt = [&](qsizetype k) {
        return k >= 0 && k + 1 < text.size() && text[k].isHighSurrogate() && text[k + 1].isLowSurrogate();
    };
    for (qsizetype a = start - 1; a + folded.size() <= searchable.size(); ++a) {
        // The character before the match takes one or two units. With a pair in units 0 and 1 and
        // a = 2, pairAt(0) holds and both are read together; otherwise the single unit at a - 1 is
        // read. At a = 0 the start of the text is itself a bound.
        if (wholeWord && a > 0 && (pairAt(a - 2) ? joinsWord(a - 2, 2) : joinsWord(a - 1, 1)))
            continue;
        bool equal = true;
        for (qsizetype k = 0; k < folded.size() && equal; ++k)
            equal = searchable[a + k] == folded[k];
        if (!equal)
            continue;
        const qsizetype after = a + folded.size();
        // A match that ends with the text needs no bound behind it. A failed bound moves on to the
        // next candidate instead of ending the search, which is how "artist, art" gets to 8.
        if (wholeWord && after < text.size() && joinsWord(after, pairAt(after) ? 2 : 1))
            continue;
        return int(a);
    }
    return -1;
}

} // namespace

TEST(SearchText, FindsTheFirstMatchFromTheStartPosition)
{
    struct Case {
        const char16_t *text;
        const char16_t *pattern;
        int start;
        bool caseSensitive;
        bool wholeWord;
        // Counted from 0, while start counts from 1: "ab c" searched from 4 answers 3.
        int expected;
    };
    const Case cases[] = {
        // Whole words: letters and "-" join, anything else bounds.
        {u"an art.", u"art", 1, true, true, 3},
        {u"art|Next", u"art", 1, true, true, 0},
        {u"start", u"art", 1, true, true, -1},
        {u"artist", u"art", 1, true, true, -1},
        {u"pop-art", u"art", 1, true, true, -1},
        {u"art-pop", u"art", 1, true, true, -1},
        {u"3art4", u"art", 1, true, true, 1},
        {u"one\r\nart\r\ntwo", u"art", 1, true, true, 5},
        {u"artist, art", u"art", 1, true, true, 8},
        {u"\u010Dart \u010D art", u"art", 1, true, true, 7},
        {u"start", u"art", 1, true, false, 2},
        {u"pop-art", u"art", 1, true, false, 4},
        // Case folding by the locale's rules, accented letters included.
        {u"say hello", u"HELLO", 1, false, false, 4},
        {u"say hello", u"HELLO", 1, true, false, -1},
        {u"\u010Desk\u00C9 slovo", u"\u010CESK\u00E9", 1, false, true, 0},
        {u"\u00C9LAN", u"\u00E9lan", 1, false, false, 0},
        {u"\u00C9LAN", u"\u00E9lan", 1, true, false, -1},
        // A letter whose lower case is longer keeps every later offset.
        {u"\u0130stanbul", u"STAN", 1, false, false, 1},
        {u"\u0130stanbul \u0130stanbul", u"BUL", 7, false, false, 14},
        // Start positions near the end; no wrap-around.
        {u"abcabc", u"abc", 1, true, false, 0},
        {u"abcabc", u"abc", 2, true, false, 3},
        {u"abcabc", u"abc", 4, true, false, 3},
        {u"abcabc", u"abc", 5, true, false, -1},
        {u"abcabc", u"abc", 7, true, false, -1},
        {u"abcabc", u"abc", 0, true, false, -1},
        {u"abc", u"abcd", 1, true, false, -1},
        {u"ab c", u"c", 4, true, true, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString() + " / " + QString::fromUtf16(c.pattern).toStdString()
                     + " @" + std::to_string(c.start));
        EXPECT_EQ(SearchText(QString::fromUtf16(c.text), QString::fromUtf16(c.pattern), c.start, c.caseSensitive,
                             c.wholeWord),
                  c.expected);
    }
}

TEST(SearchText, AgreesWithTheLiteralSearchOnGeneratedTexts)
{
    // Few letters, mostly "a", so that patterns repeat themselves and nearly
    // match everywhere; cased and uncased letters, a letter whose lower case
    // is longer, a character outside the BMP, and word bounds.
    const QStringList pieces = {"a", "a", "a", "a", "b", "A", "-", " ", "\r\n", "1",
                                QString::fromUtf16(u"\u00E9"), QString::fromUtf16(u"\u00C9"),
                                QString::fromUtf16(u"\u0130"), QString::fromUtf16(u"\U0001F600")};
    // The fixed seed draws the same texts in each run, so a failure can be repeated.
    std::mt19937 random(19);
    // count is a number of pieces, not of characters: the line break and the character outside the
    // BMP add two units each.
    const auto pick = [&](int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += pieces[int(random() % pieces.size())];
        return text;
    };
    for (int round = 0; round < 600; ++round) {
        const QString text = pick(int(random() % 40));
        QString pattern = pick(1 + int(random() % 4));
        // Often a piece of the text itself, so that there are matches.
        if (round % 2 == 0 && text.size() > 1) {
            // from is below the size, so at least one unit is left and the modulo in the next
            // statement is never by 0. The cut goes by units and may fall inside a surrogate pair
            // or a line break.
            const qsizetype from = qsizetype(random() % text.size());
            pattern = text.sliced(from, 1 + qsizetype(random() % std::min<qsizetype>(8, text.size() - from)));
        }
        // Both ends go one step outside the usable range: 0 is no position, and size + 1 leaves
        // nothing for a pattern of at least one character.
        for (int start = 0; start <= text.size() + 1; ++start) {
            for (const bool caseSensitive : {false, true}) {
                for (const bool wholeWord : {false, true}) {
                    ASSERT_EQ(SearchText(text, pattern, start, caseSensitive, wholeWord),
                              literalSearch(text, pattern, start, caseSensitive, wholeWord))
                        << text.toStdString() << " / " << pattern.toStdString() << " @" << start << " "
                        << caseSensitive << wholeWord;
                }
            }
        }
    }
    // A pattern that nearly matches everywhere, and one that matches at the end.
    const QString many(3000, u'a');
    EXPECT_EQ(SearchText(many, u'b' + QString(500, u'a'), 1, true, false), -1);
    // The "b" stands at 3000 with 700 letters of the pattern before it, so the match starts at
    // 2300. Each earlier start agrees for 700 characters and fails on the last one.
    EXPECT_EQ(SearchText(many + u'b' + many, QString(700, u'a') + u'b', 1, true, false), 3000 - 700);
    EXPECT_EQ(SearchText(many + QStringLiteral(" B") + many, QString(700, u'a') + u'b', 1, false, true), -1);
    // "b-" starts at 3001 behind a blank, but after 700 letters another "a" follows and joins the
    // word. In the next check the pattern has all 3000 letters, ends with the text and is found.
    EXPECT_EQ(SearchText(many + QStringLiteral(" b-") + many, QStringLiteral("B-") + QString(700, u'A'), 1, false,
                         true),
              -1);
    EXPECT_EQ(SearchText(many + QStringLiteral(" b-") + many, QStringLiteral("B-") + QString(3000, u'A'), 1, false,
                         true),
              3001);
}

namespace {

// Holds three lines in which "art" stands at the indexes 4, 9, 20 and 24, the third of them inside
// "start". The expected positions in the tests below are counted in this text.
class SearchWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.editor.setText(QStringLiteral("one art\r\nart two\r\nstart art"));
        fixture.store.DocumentLoaded = true;
        state.text = QStringLiteral("art");
        state.fromBeginning = true;
    }

    // Search, then Search again until nothing is found: each match as
    // "line:column" of the caret on it.
    QStringList walk()
    {
        QStringList found;
        int selectionEnd = fixture.editor.caretPosition();
        // The limit ends the loop if a search should go on finding the same match; the texts used
        // here have far fewer than 20.
        for (int guard = 0; guard < 20; ++guard) {
            const SearchMatch match = searchFromSelection(fixture.engine, state, selectionEnd);
            if (match.position < 0)
                break;
            EXPECT_EQ(fixture.editor.caretPosition(), match.position);
            // Sets CaretLine and CaretColumn from the caret, so it has to run after the search has
            // moved it.
            GetLocNr(fixture.store, fixture.editor);
            found.append(QString::number(fixture.store.CaretLine) + u':'
                         + QString::number(fixture.store.CaretColumn));
            // The next search starts behind this match, so matches do not overlap: "aa" in "aaaa"
            // is found at columns 1 and 3, not at 2.
            selectionEnd = match.position + match.length;
        }
        return found;
    }

    test::EngineFixture fixture;
    SearchState state;
};

} // namespace

TEST_F(SearchWalkTest, SearchAgainWalksEveryMatchThenTellsNothingIsLeft)
{
    EXPECT_EQ(walk(), (QStringList{"1:5", "2:1", "3:3", "3:7"}));
    // The message comes once, from the last search, which finds nothing; the four matches before
    // it show none.
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{fixture.texts.text(TextKey::E36)});
}

TEST_F(SearchWalkTest, WholeWordsSkipPartsOfWords)
{
    state.wholeWord = true;
    // 3:3 drops out because "art" follows a letter there, the first "t" of "start".
    EXPECT_EQ(walk(), (QStringList{"1:5", "2:1", "3:7"}));
}

TEST_F(SearchWalkTest, TheOnePassWalkStopsWhereSearchAgainStops)
{
    struct Case {
        const char16_t *text;
        const char16_t *pattern;
        bool wholeWord;
        bool perfectMatch;
    };
    const Case cases[] = {
        {u"one art\r\nart two\r\nstart art", u"art", false, false},
        {u"one art\r\nart two\r\nstart art", u"art", true, false},
        {u"aaaa\r\naa", u"aa", false, false},
        {u"Art ART art\r\n\r\nx-art ARTS", u"ART", true, true},
        {u"\u0130stanbul \u0130STANBUL\r\nistanbul", u"STAN", false, false},
        {u"a\r\nb\r\na\r\nb", u"\r\nb", false, false},
        {u"nothing here", u"art", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        fixture.editor.setText(QString::fromUtf16(c.text));
        fixture.editor.setCaretPosition(0);
        state.text = QString::fromUtf16(c.pattern);
        state.wholeWord = c.wholeWord;
        state.perfectMatch = c.perfectMatch;
        state.fromBeginning = true;
        const QList<MatchPlace> places = searchWalk(fixture.editor.text(), state);
        QStringList onePass;
        for (const MatchPlace &place : places)
            onePass.append(QString::number(place.line) + u':' + QString::number(place.column));
        // The walk needs the flag for its first search, whatever the call above left in the state.
        state.fromBeginning = true;
        EXPECT_EQ(onePass, walk());
    }
    // The state still holds "art" from the last case, which this text does not contain.
    EXPECT_EQ(searchWalk(QStringLiteral("aaaa\r\naa"), state).size(), 0);
    state.text = QStringLiteral("aa");
    state.perfectMatch = false;
    state.wholeWord = false;
    EXPECT_EQ(searchWalk(QStringLiteral("aaaa\r\naa"), state),
              (QList<MatchPlace>{{1, 1}, {1, 3}, {2, 1}}));
}

TEST_F(SearchWalkTest, OnlyTheFirstSearchStartsAtTheBeginning)
{
    fixture.editor.setCaretPosition(12);
    // The selection end 12 is ignored while fromBeginning is set; a search from there would give
    // 20. The second search starts at 4 + 3 = 7 and finds 9.
    const SearchMatch first = searchFromSelection(fixture.engine, state, 12);
    EXPECT_EQ(first.position, 4);
    EXPECT_FALSE(state.fromBeginning);
    EXPECT_EQ(searchFromSelection(fixture.engine, state, first.position + first.length).position, 9);
}

TEST_F(SearchWalkTest, NothingFoundLeavesTheCaretWhereTheSearchBegan)
{
    state.fromBeginning = false;
    state.text = QStringLiteral("artx");
    EXPECT_EQ(searchFromSelection(fixture.engine, state, 7).position, -1);
    EXPECT_EQ(fixture.editor.caretPosition(), 7);
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{fixture.texts.text(TextKey::E36)});

    // A text longer than the rest of the editor text is not found at once.
    fixture.dialogs.shown.clear();
    // From 18 to the end there are 9 characters, and this pattern has 10.
    state.text = QStringLiteral("start art!");
    EXPECT_EQ(searchFromSelection(fixture.engine, state, 18).position, -1);
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{fixture.texts.text(TextKey::E36)});
}

TEST_F(SearchWalkTest, AnEmptySearchTextDoesNothing)
{
    state.text.clear();
    EXPECT_EQ(searchFromSelection(fixture.engine, state, 3).position, -1);
    // The flag is not used up, so the next search that has a text still starts at the beginning.
    EXPECT_TRUE(state.fromBeginning);
    EXPECT_TRUE(fixture.dialogs.shown.isEmpty());
}

TEST(SearchState, ClosingTheDialogKeepsOrDropsTheTypedText)
{
    SearchState state;
    state.text = QStringLiteral("first");
    state.confirmed = true;
    // With confirmed set, closing takes text over into confirmedText; without it, confirmedText is
    // put back into text.
    state.dialogClosing();
    EXPECT_EQ(state.confirmedText, QStringLiteral("first"));

    // Typed, then closed with Escape: Search again keeps the previous text.
    state.confirmed = false;
    state.text = QStringLiteral("second");
    state.dialogClosing();
    EXPECT_EQ(state.text, QStringLiteral("first"));
    EXPECT_EQ(state.confirmedText, QStringLiteral("first"));
}

TEST(SearchState, ReinitializationKeepsTheTextsAndOptions)
{
    // The five flags all start as true, so one that is false afterwards was cleared by the call,
    // and the order of the initializers does not matter for them.
    SearchState state{QStringLiteral("a"), QStringLiteral("b"), true, true, true, true, true};
    state.Reinitialization();
    EXPECT_EQ(state.text, QStringLiteral("a"));
    EXPECT_EQ(state.confirmedText, QStringLiteral("b"));
    EXPECT_FALSE(state.fromBeginning);
    EXPECT_TRUE(state.wholeWord);
    EXPECT_TRUE(state.perfectMatch);
    EXPECT_FALSE(state.confirmed);
    EXPECT_FALSE(state.again);
}
