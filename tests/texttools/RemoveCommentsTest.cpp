/*
 * Checks the removal of bracketed comments from texts and the deletion of records left empty. A
 * table of small texts fixes the rules, then random texts and records are run through both the
 * fast functions and their literal counterparts, which must agree in result and count. The last
 * tests call RemoveComments on a whole engine and look at the store, the editor and the report.
 */
#include "texttools/RemoveComments.h"

#include "texttools/RecordsFixture.h"
#include "texttools/RemoveCommentsOracle.h"

#include <gtest/gtest.h>

#include <random>

using namespace tolvane;
using tolvane::test::TestRecord;

namespace {

// By default a brace group goes only if it holds a colon; this drops that condition and leaves the
// other settings at their defaults.
RemoveCommentsSettings allBraces()
{
    RemoveCommentsSettings s;
    s.bracesWithColon = false;
    return s;
}

// Turns on just the passes asked for, with the brace pass taking groups without a colon as well.
RemoveCommentsSettings only(bool braces, bool angle, bool square)
{
    RemoveCommentsSettings s;
    s.braces = braces;
    s.bracesWithColon = false;
    s.angleBrackets = angle;
    s.squareBrackets = square;
    return s;
}

TEST(RemoveCommentsTextTest, GroupsNestedUnbalancedAndEmpty)
{
    struct Case {
        const char *name;
        RemoveCommentsSettings settings;
        QString before;
        QString after;
        int removed;
    };
    // The passes run in the order braces, angle brackets, square brackets, and the count shows it.
    // In "<{a:b}>c" the braces go first and leave "<>c", then the angle pass takes "<>", making 2.
    // In "<[x]>y" the angle group takes "[x]" along with it, making 1. In "{a{b:c}d}e" the colon
    // goes with the inner group, so the "{ad}" that is left no longer qualifies and stays.
    const Case cases[] = {
        {"only the brace group with a colon", {}, "{y:i}Hello {a sigh}", "Hello {a sigh}", 1},
        {"every brace group", allBraces(), "{y:i}Hello {a sigh}", "Hello ", 2},
        {"an empty group without a colon stays", {}, "{}", "{}", 0},
        {"an empty group goes when all braces go", allBraces(), "{}", "", 1},
        {"the inner group first, then the one around it", allBraces(), "{a{b:c}d}e", "e", 2},
        {"around a colon only inside the removed group", {}, "{a{b:c}d}e", "{ad}e", 1},
        {"a kept group blocks the openers before it", {}, "{a{b}:c}", "{a{b}:c}", 0},
        {"a lone opener is text", {}, "x < y", "x < y", 0},
        {"angle tags", {}, "<i>Hi</i>", "Hi", 2},
        {"a closer first is text", {}, "a>b<c>d", "a>bd", 1},
        {"an opener that meets another opener first", {}, "[a[b]c", "[ac", 1},
        {"an opener at the end", {}, "abc[", "abc[", 0},
        {"an opener with no closer", {}, "{a:b", "{a:b", 0},
        {"the empty first line stays", {}, "[MUSIC]|Hello", "|Hello", 1},
        {"a whole text goes", {}, "[MUSIC]", "", 1},
        {"angle before square: one group", {}, "<[x]>y", "y", 1},
        {"square only: the inner group", only(false, false, true), "<[x]>y", "<>y", 1},
        {"braces before angle brackets", {}, "<{a:b}>c", "c", 2},
        {"no pass enabled", only(false, false, false), "{a}<b>[c]", "{a}<b>[c]", 0},
        {"groups one after another", {}, "[a][b][c]", "", 3},
        {"a colon in the group after a kept one", {}, "{a}{b:c}", "{a}", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // removeComments edits the text it is given, so it works on a copy.
        QString text = c.before;
        EXPECT_EQ(removeComments(text, c.settings), c.removed);
        EXPECT_EQ(text, c.after);
    }
}

// Texts over a small alphabet, rich in brackets and colons.
QString randomText(std::mt19937 &random, int length)
{
    // Six of the eleven characters are brackets, so even short texts are full of nested, crossed
    // and unclosed groups.
    static const QString alphabet = QStringLiteral("{}<>[]:ab |");
    // The distribution includes both its ends, hence the last index and not the size.
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    QString text;
    for (int i = 0; i < length; ++i)
        text += alphabet[pick(random)];
    return text;
}

TEST(RemoveCommentsTextTest, MatchesTheLiteralRemoveAndRestartLoop)
{
    // A fixed seed gives the same texts on each run with the same library, so a failure can be
    // repeated.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> length(0, 40);
    const std::pair<QChar, QChar> kinds[] = {{u'{', u'}'}, {u'<', u'>'}, {u'[', u']'}};
    for (int round = 0; round < 20000; ++round) {
        const QString text = randomText(random, length(random));
        for (const auto &[opener, closer] : kinds) {
            // Each text is tried with three kinds of brackets, with and without the colon rule,
            // and always from a new copy, as both functions change their argument.
            for (const bool colonOnly : {false, true}) {
                QString fast = text;
                QString slow = text;
                const int fastCount = removeGroups(fast, opener, closer, colonOnly);
                const int slowCount = test::literalRemoveGroups(slow, opener, closer, colonOnly);
                ASSERT_EQ(fast, slow) << text.toStdString();
                ASSERT_EQ(fastCount, slowCount) << text.toStdString();
            }
        }
    }
}

TEST(DeleteEmptyRecordsTest, MatchesTheLiteralOneAtATimeLoop)
{
    std::mt19937 random(7);
    std::bernoulli_distribution empty(0.4);
    test::EngineFixture fast;
    test::EngineFixture slow;
    for (int round = 0; round < 300; ++round) {
        // Goes through 0 to 11 records again and again, so the document without records is among
        // the rounds.
        const int count = round % 12;
        std::vector<TestRecord> input;
        for (int i = 0; i < count; ++i)
            input.push_back({i * 100, i * 100 + 50, empty(random) ? QString() : QString::number(i)});
        test::loadRecords(fast, input, TimingBase::Times);
        test::loadRecords(slow, input, TimingBase::Times);
        ASSERT_EQ(deleteEmptyRecords(fast.store), test::literalDeleteEmptyRecords(slow.store));
        ASSERT_EQ(test::records(fast.store), test::records(slow.store));
        // records() stops at the new count. This goes on to the old one, so the entries freed by
        // the deletion have to match those the literal loop emptied.
        for (int k = 1; k <= count; ++k) {
            ASSERT_EQ(fast.store.RecordStart[k], slow.store.RecordStart[k]);
            ASSERT_EQ(fast.store.RecordText[k], slow.store.RecordText[k]);
        }
    }
}

class RemoveCommentsTest : public ::testing::Test {
protected:
    void load(const std::vector<TestRecord> &records, TimingBase base = TimingBase::Times)
    {
        test::loadRecords(fixture, records, base);
    }
    std::vector<TestRecord> records() const { return test::records(fixture.store); }
    QString report(int changes) const { return test::changesReport(fixture, changes); }

    test::EngineFixture fixture;
};

TEST_F(RemoveCommentsTest, EmptiedRecordsAreDeletedAndCounted)
{
    // The third record was empty before the call. It is deleted as well, because groups were
    // removed elsewhere in the document.
    load({{1000, 2000, "Hi"}, {3000, 4000, "[MUSIC]"}, {5000, 6000, ""}, {7000, 8000, "<i>Bye</i>"}});
    RemoveComments(fixture.engine, RemoveCommentsSettings{});
    EXPECT_EQ(records(), (std::vector<TestRecord>{{1000, 2000, "Hi"}, {7000, 8000, "Bye"}}));
    // One square group, two angle tags, two records deleted.
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{report(5)});
    EXPECT_EQ(fixture.store.ChangeCount, 5);
    EXPECT_EQ(fixture.store.ReportedChangeCount, 5);
    // The record kept from fourth place is numbered 2 now and keeps its own times.
    EXPECT_EQ(fixture.editor.text(), "1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n\r\n"
                                     "2\r\n00:00:07,000 --> 00:00:08,000\r\nBye\r\n");
    // Two records are left, so entry 3 is free and must hold no old text.
    EXPECT_EQ(fixture.store.RecordText[3], QString());
    EXPECT_FALSE(fixture.store.ProgrammaticUpdate);
}

TEST_F(RemoveCommentsTest, EveryRecordEmptiedLeavesAnEmptyText)
{
    // One square group, two angle tags and two deleted records make the five changes reported.
    load({{1000, 2000, "[A]"}, {3000, 4000, "<i></i>"}});
    RemoveComments(fixture.engine, RemoveCommentsSettings{});
    EXPECT_EQ(fixture.store.RecordCount, 0);
    EXPECT_EQ(fixture.editor.text(), "");
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{report(5)});
}

TEST_F(RemoveCommentsTest, NothingRemovedMeansNoChangeAndEmptyRecordsStay)
{
    // "{there}" has no colon and stays under the default settings. As no group is removed, the
    // empty second record is not deleted either.
    load({{1000, 2000, "Hi {there}"}, {3000, 4000, ""}}, TimingBase::Frames);
    RemoveComments(fixture.engine, RemoveCommentsSettings{});
    EXPECT_EQ(records(), (std::vector<TestRecord>{{1000, 2000, "Hi {there}"}, {3000, 4000, ""}}));
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{report(0)});
    EXPECT_EQ(fixture.store.ChangeCount, 0);
    EXPECT_EQ(fixture.editor.setTextCount(), 0);
}

TEST_F(RemoveCommentsTest, TheCountAddsToEarlierUnreportedChanges)
{
    load({{1000, 2000, "{a:b}Hi"}}, TimingBase::Frames);
    // Two of the three earlier changes are still unreported. The dialog names just the one made by
    // this call, and afterwards both counts stand at 3 + 1 = 4.
    fixture.store.ChangeCount = 3;
    fixture.store.ReportedChangeCount = 1;
    RemoveComments(fixture.engine, RemoveCommentsSettings{});
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{report(1)});
    EXPECT_EQ(fixture.store.ChangeCount, 4);
    EXPECT_EQ(fixture.store.ReportedChangeCount, 4);
    EXPECT_EQ(fixture.editor.text(), "{25}{50}Hi");
}

TEST_F(RemoveCommentsTest, WithoutADocumentOnlyTheNoticeRuns)
{
    fixture.store.DocumentLoaded = false;
    // With the last notice a day back, the first call shows nothing and the second, right after
    // it, shows the message. The order of the two checks therefore matters.
    fixture.store.LastNoSubtitleNotice = QDateTime::currentDateTimeUtc().addDays(-1);
    RemoveComments(fixture.engine, RemoveCommentsSettings{});
    EXPECT_TRUE(fixture.dialogs.shown.isEmpty());
    RemoveComments(fixture.engine, RemoveCommentsSettings{});
    EXPECT_EQ(fixture.dialogs.texts(), QStringList{fixture.texts.text(TextKey::E46)});
}

} // namespace
