/*
 * Tests the time repair on records put straight into the store, in the variant that shows boxes
 * and in the silent one. Two tables hold worked results for repairs that pass and for faults, one
 * test uses very large inputs, and the last compares the fast code with the slow oracle on
 * generated records. Bench.load must come before each run, because the benches are shared between
 * cases and keep what the previous one left. Times are in milliseconds for both timing bases;
 * frame numbers appear only in the written lines.
 */
#include "verify/RepairTimes.h"

#include "document/LineLocation.h"
#include "support/EngineFixture.h"
#include "verify/RepairTimesOracle.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <limits>
#include <ostream>
#include <random>
#include <set>
#include <vector>

namespace tolvane {
namespace {

using test::EngineFixture;

constexpr qint32 Max32 = std::numeric_limits<qint32>::max();

// The tables fill this by position, so the order of the fields matters. The defaulted comparison
// lets whole lists of records be checked at once.
struct Rec {
    qint32 start;
    qint32 end;
    QString text;
    bool operator==(const Rec &) const = default;
};

// GoogleTest finds this by its name and argument type and uses it to print records when a
// comparison fails.
void PrintTo(const Rec &r, std::ostream *os)
{
    *os << "{" << r.start << ", " << r.end << ", \"" << r.text.toStdString() << "\"}";
}

using Recs = std::vector<Rec>;

// An engine reused from case to case: a fresh store costs more than the
// repair of a few records. Loading fills the records and, as the
// verification would have left it, one LineStore line per record in the
// editor, after clearing whatever the previous case left.
struct Bench : EngineFixture {
    // The number of records the last load put in. The store's own count may have shrunk since then
    // through removals.
    int usedEntries = 0;

    void load(TimingBase base, const Recs &recs)
    {
        DocumentStore &s = store;
        // The largest of the three counts covers every entry the previous case may have filled,
        // even after its records were merged or its lines rewritten.
        const int used = std::max({usedEntries, s.LineCount, s.RecordCount});
        for (int i = 1; i <= used; ++i) {
            s.LineStore[i].clear();
            s.RecordStart[i] = 0;
            s.RecordEnd[i] = 0;
            s.RecordText[i].clear();
        }
        usedEntries = int(recs.size());
        s.ChangeCount = 0;
        s.ReportedChangeCount = 0;
        s.VerificationPassed = false;
        s.LineHighlighted = false;
        dialogs.shown.clear();

        s.Base = base;
        s.Kind = base == TimingBase::Frames ? SubtitleKind::MicroDvd : SubtitleKind::SubRip;
        // At 25 frames a second one frame lasts 40 ms, so 5000 ms is written as frame 125 in the
        // expected lines.
        s.FrameRate = 25;
        s.DocumentLoaded = true;
        QStringList lines;
        for (int i = 1; i <= usedEntries; ++i)
            lines.append(QStringLiteral("line %1").arg(i));
        setLines(lines);
        s.RecordCount = usedEntries;
        // The store counts from 1, the vector from 0.
        for (int i = 1; i <= usedEntries; ++i) {
            s.RecordStart[i] = recs[i - 1].start;
            s.RecordEnd[i] = recs[i - 1].end;
            s.RecordText[i] = recs[i - 1].text;
        }
        editor.setText(lines.join(QStringLiteral("\r\n")));
    }
};

// The benches live for the whole run, and asking for the same number gives the same object. Two
// results that are to be compared must therefore come from different numbers.
Bench &bench(int which)
{
    static Bench benches[4];
    return benches[which];
}

// Reads only as far as RecordCount; entries freed by removals have to be checked separately.
Recs records(const EngineFixture &f)
{
    Recs result;
    for (int i = 1; i <= f.store.RecordCount; ++i)
        result.push_back({f.store.RecordStart[i], f.store.RecordEnd[i], f.store.RecordText[i]});
    return result;
}

QString changesBox(int count)
{
    return QStringLiteral("Problems were detected - there were made %1 changes").arg(count);
}

int caretLine(const EngineFixture &f)
{
    // Each CR LF line break holds one CR, so the breaks before the caret give the line number,
    // counted from 1.
    return 1 + int(f.editor.text().first(f.editor.caretPosition()).count(u'\r'));
}

// ---------------------------------------------------------------------------
// Repairs that pass.

struct PassingCase {
    const char *name;
    TimingBase base;
    Recs input;
    Recs expected;
    // The absolute ChangeCount after the repair, which is also the number in the box, since load
    // sets both counters to 0.
    int changes;
};

// The sums in the last column follow the order of the work: "|A||B|" loses 3 separators and
// "||C|||D||" loses 6. In the two-pass row, "<b><s><<<<s>b>s>b>" first loses the inner <s>, which
// joins a <b>; the second pass removes that <b>, which joins an <s>, and removes that too. The <b>
// joined by this last deletion stays, after 3 changes. In the row with empty records, 2 removals,
// 1 separator and 1 removal in the second pass make 4.
const PassingCase passingCases[] = {
    {"equal start and end take the next start",
     TimingBase::Frames,
     {{4000, 4000, "A"}, {4400, 8000, "B"}},
     {{4000, 4400, "A"}, {4400, 8000, "B"}},
     1},
    {"lone record without values gets 0 and the default length",
     TimingBase::Frames,
     {{NoValue, NoValue, "A"}},
     {{0, 3000, "A"}},
     2},
    {"missing start follows the previous end, missing end meets the next start",
     TimingBase::Frames,
     {{1000, 2000, "A"}, {NoValue, 9000, "B"}, {10000, NoValue, "C"}, {20000, 21000, "D"}},
     {{1000, 2000, "A"}, {6000, 9000, "B"}, {10000, 20000, "C"}, {20000, 21000, "D"}},
     2},
    {"missing start never goes before the previous end",
     TimingBase::Frames,
     {{1000, 5000, "A"}, {NoValue, 6000, "B"}},
     {{1000, 5000, "A"}, {5000, 6000, "B"}},
     1},
    {"repeat with touching times merges into the first",
     TimingBase::Times,
     {{1000, 2000, "A"}, {2000, 3000, "A"}, {3000, 4000, "B"}},
     {{1000, 3000, "A"}, {3000, 4000, "B"}},
     1},
    {"a chain of repeats merges into one, a merge reaching the next repeat",
     TimingBase::Times,
     {{0, 1, "X"}, {1, 2, "X"}, {2, 3, "X"}, {3, 4, "X"}, {4, 5, "Y"}, {5, 6, "X"}},
     {{0, 4, "X"}, {4, 5, "Y"}, {5, 6, "X"}},
     3},
    {"repeat differing in case or with a gap stays",
     TimingBase::Times,
     {{1000, 2000, "A"}, {2000, 3000, "a"}, {3500, 4000, "a"}},
     {{1000, 2000, "A"}, {2000, 3000, "a"}, {3500, 4000, "a"}},
     0},
    {"separators trimmed and collapsed, one change each",
     TimingBase::Frames,
     {{0, 1000, "|A||B|"}, {1000, 2000, "||C|||D||"}},
     {{0, 1000, "A|B"}, {1000, 2000, "C|D"}},
     3 + 6},
    {"repeated opening tag removed in SubRip form",
     TimingBase::Times,
     {{0, 1000, "<i>a<i>b</i>"}},
     {{0, 1000, "<i>ab</i>"}},
     1},
    {"repeated opening tag kept in MicroDVD form",
     TimingBase::Frames,
     {{0, 1000, "<i>a<i>b</i>"}},
     {{0, 1000, "<i>a<i>b</i>"}},
     0},
    {"opening tags after the closing one start a new span",
     TimingBase::Times,
     {{0, 1000, "<b>1<b>2</b>3<b>4<b>5<i>6<i>"}},
     {{0, 1000, "<b>12</b>3<b>45<i>6"}},
     3},
    {"a tag joined by a deletion is deleted too",
     TimingBase::Times,
     {{0, 1000, "<i>x<<i>i>y"}},
     {{0, 1000, "<i>xy"}},
     2},
    {"a closing tag right after the opening one ends its span",
     TimingBase::Times,
     {{0, 1000, "<i></i>x<i>y"}},
     {{0, 1000, "<i></i>x<i>y"}},
     0},
    {"at most two passes: a tag joined in the second pass stays",
     TimingBase::Times,
     {{0, 1000, "<b><s><<<<s>b>s>b>"}},
     {{0, 1000, "<b><s><b>"}},
     3},
    {"two equal records: second start moved, then lengthened",
     TimingBase::Times,
     {{10000, 12000, "A"}, {10000, 12000, "B"}},
     {{10000, 12000, "A"}, {12000, 15000, "B"}},
     2},
    {"overlap with a later next start shortens the first",
     TimingBase::Times,
     {{1000, 5000, "A"}, {3000, 6000, "B"}},
     {{1000, 3000, "A"}, {3000, 6000, "B"}},
     1},
    {"lone record ending before it starts starts 3 s before its end",
     TimingBase::Frames,
     {{9000, 7000, "A"}},
     {{4000, 7000, "A"}},
     1},
    {"... but not before 0",
     TimingBase::Frames,
     {{2000, 1000, "A"}},
     {{0, 1000, "A"}},
     1},
    {"empty records removed, the text emptied by the first pass removed in the second",
     TimingBase::Frames,
     {{0, 500, ""}, {0, 1000, "A"}, {1000, 1500, ""}, {1000, 2000, "|"}, {2000, 3000, "B"}},
     {{0, 1000, "A"}, {2000, 3000, "B"}},
     2 + 1 + 1},
    {"start near the largest value gets the largest end instead of wrapping",
     TimingBase::Frames,
     {{Max32 - 1000, NoValue, "A"}},
     {{Max32 - 1000, Max32, "A"}},
     1},
    {"only empty records: nothing left, every removal counted",
     TimingBase::Frames,
     {{0, 1000, ""}, {NoValue, NoValue, ""}},
     {},
     2},
    {"no records at all",
     TimingBase::Times,
     {},
     {},
     0},
};

TEST(RepairTimesTest, RepairsWhatItCanAndReportsTheCount)
{
    for (const PassingCase &c : passingCases) {
        SCOPED_TRACE(c.name);
        Bench &f = bench(0);
        f.load(c.base, c.input);
        // Starting from false shows that the repair itself sets the flag.
        f.store.VerificationPassed = false;
        RepairTimes(f.engine);

        EXPECT_TRUE(f.store.VerificationPassed);
        EXPECT_EQ(records(f), c.expected);
        EXPECT_EQ(f.store.ChangeCount, c.changes);
        if (c.changes == 0) {
            EXPECT_TRUE(f.dialogs.shown.isEmpty());
        } else {
            // One box covers both passes together.
            ASSERT_EQ(f.dialogs.shown.size(), 1);
            EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Information);
            EXPECT_EQ(f.dialogs.shown[0].text, changesBox(c.changes));
        }
        // Entries freed by removals are empty again.
        for (int i = int(c.expected.size()) + 1; i <= int(c.input.size()); ++i) {
            EXPECT_EQ(f.store.RecordStart[i], 0);
            EXPECT_EQ(f.store.RecordEnd[i], 0);
            EXPECT_TRUE(f.store.RecordText[i].isEmpty());
        }
    }
}

TEST(RepairTimesTest, CountIncludesEarlierUnreportedChanges)
{
    Bench &f = bench(0);
    f.load(TimingBase::Frames, {{NoValue, 1000, "A"}});
    // Four earlier changes are still unreported, and filling the missing start adds one: the total
    // becomes 8, while the box says 8 - 3 = 5.
    f.store.ChangeCount = 7;
    f.store.ReportedChangeCount = 3;
    RepairTimes(f.engine);
    EXPECT_EQ(f.store.ChangeCount, 8);
    EXPECT_EQ(f.dialogs.texts(), QStringList{changesBox(5)});

    // Changes already reported and none made now: no box.
    Bench &quiet = bench(1);
    quiet.load(TimingBase::Frames, {{0, 1000, "A"}});
    quiet.store.ChangeCount = 4;
    quiet.store.ReportedChangeCount = 4;
    RepairTimes(quiet.engine);
    EXPECT_TRUE(quiet.dialogs.shown.isEmpty());
    EXPECT_TRUE(quiet.store.VerificationPassed);
}

// ---------------------------------------------------------------------------
// Faults that stop the repair.

TEST(RepairTimesTest, LastRecordWithoutValuesNamesItsLineWithoutRewriting)
{
    // In these cases the last record that has a text lacks both values, so no end can be reckoned
    // for it.
    struct Case {
        Recs input;
        QStringList lines;
        int line; // the line of the record that failed
    } cases[] = {
        {{{0, 1000, "A"}, {NoValue, NoValue, "B"}}, {"{0}{25}A", "{}{}B"}, 2},
        // Records without text are gone before the check: the report still
        // names the line of the record that failed.
        {{{400, 800, "A"}, {1200, 1600, ""}, {NoValue, NoValue, "X"}}, {"{10}{20}A", "{30}{40}", "{}{}X"}, 3},
        {{{0, 1000, "A"}, {0, 1000, ""}, {NoValue, NoValue, "X"}, {0, 1000, ""}},
         {"{0}{25}A", "{0}{25}", "{}{}X", "{0}{25}"}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        Bench &f = bench(0);
        f.load(TimingBase::Frames, c.input);
        // Replaces the "line n" texts from load, because this fault quotes the stored line as it
        // stands.
        for (int i = 0; i < c.lines.size(); ++i)
            f.store.LineStore[i + 1] = c.lines[i];
        // Taken after load, which sets the editor text itself, so that only a rewrite by the
        // repair would raise it.
        const int rewrites = f.editor.setTextCount();
        f.store.VerificationPassed = true;
        RepairTimes(f.engine);

        EXPECT_FALSE(f.store.VerificationPassed);
        ASSERT_EQ(f.dialogs.shown.size(), 1);
        EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
        // This box ends with the quoted line and gives no reason.
        EXPECT_EQ(f.dialogs.shown[0].text,
                  QStringLiteral("Problems with line nr. %1:\r\n\"%2\"").arg(c.line).arg(c.lines[c.line - 1]));
        EXPECT_EQ(f.editor.setTextCount(), rewrites);
        // The caret must use the original line: in the second case the failing record has become
        // number 2 by then, but its line is still 3.
        EXPECT_EQ(caretLine(f), c.line);
    }
}

struct FaultCase {
    const char *name;
    TimingBase base;
    Recs input;
    // The line in the rewritten text, which in SubRip form is not the record number.
    int line;
    QString lineText;
    QString reason;
};

// The quoted lines show the values repaired before the fault. In the second case 5000-1000 first
// gets the end min(8000, 2000) = 2000; its start cannot move back, because the record before ends
// at 3000, so it is written as {125}{50}. In the first case B's end is taken from the next start,
// but its own start has no previous end to follow. In the last case the end is held at the largest
// value and so equals the start; 2147483647 / 40 gives frame 53687091.
const FaultCase faultCases[] = {
    {"start that cannot be determined",
     TimingBase::Frames,
     {{0, NoValue, "A"}, {NoValue, NoValue, "B"}, {5000, 6000, "C"}},
     2,
     "{}{125}B",
     "I can't determine the start value!"},
    {"start not before end, MicroDVD line of the record",
     TimingBase::Frames,
     {{0, 3000, "A"}, {5000, 1000, "B"}, {2000, 4000, "C"}},
     2,
     "{125}{50}B",
     "The start value is equal or bigger than the end value!"},
    {"start not before end, time line of the SubRip block",
     TimingBase::Times,
     {{0, 3000, "A|a"}, {5000, 1000, "B"}, {2000, 4000, "C"}},
     2 + (4 + 1),
     "00:00:05,000 --> 00:00:02,000",
     "The start value is equal or bigger than the end value!"},
    {"last record at the largest start cannot end after it",
     TimingBase::Frames,
     {{0, 1000, "A"}, {Max32, NoValue, "B"}},
     2,
     "{53687091}{53687091}B",
     "The start value is equal or bigger than the end value!"},
};

TEST(RepairTimesTest, ReportsTheRecordOnItsRewrittenLine)
{
    for (const FaultCase &c : faultCases) {
        SCOPED_TRACE(c.name);
        Bench &f = bench(0);
        f.load(c.base, c.input);
        RepairTimes(f.engine);

        EXPECT_FALSE(f.store.VerificationPassed);
        ASSERT_EQ(f.dialogs.shown.size(), 1);
        EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
        EXPECT_EQ(f.dialogs.shown[0].text, QStringLiteral("Problems with line nr. %1:\r\n\"%2\"\r\n%3")
                                               .arg(c.line)
                                               .arg(c.lineText, c.reason));
        // The store must hold the rewritten line too, no longer the "line n" text from load.
        EXPECT_EQ(f.store.LineStore[c.line], c.lineText);
        EXPECT_EQ(caretLine(f), c.line);
        EXPECT_FALSE(f.editor.colouredRanges().isEmpty());
    }
}

// ---------------------------------------------------------------------------
// The silent variant.

TEST(RepairTimesTest, SilentlyRepairsOnceWithoutTagsOrMessages)
{
    // The repeated <i> stays although the base is Times, so the one change counted is the deleted
    // separator.
    Bench &f = bench(0);
    // The text emptied by the separator rule stays: there is no second pass.
    f.load(TimingBase::Times, {{0, 1000, "<i>a<i>b"}, {1000, 2000, "|"}});
    // Read after load, so an unchanged count means the repair left the editor alone.
    const int rewrites = f.editor.setTextCount();
    EXPECT_TRUE(RepairTimesSilently(f.store));
    EXPECT_EQ(records(f), (Recs{{0, 1000, "<i>a<i>b"}, {1000, 2000, ""}}));
    EXPECT_EQ(f.store.ChangeCount, 1);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_EQ(f.editor.setTextCount(), rewrites);

    for (const FaultCase &c : faultCases) {
        SCOPED_TRACE(c.name);
        Bench &g = bench(1);
        g.load(c.base, c.input);
        // Set to true so that a silent fault which cleared it would be noticed; the return value
        // is the only sign of failure.
        g.store.VerificationPassed = true;
        EXPECT_FALSE(RepairTimesSilently(g.store));
        EXPECT_TRUE(g.dialogs.shown.isEmpty());
        EXPECT_TRUE(g.store.VerificationPassed);
        // The faults from the table would rewrite the lines in the other variant; here the text
        // from load must still be there.
        EXPECT_EQ(g.store.LineStore[1], QStringLiteral("line 1"));
    }

    // The fault without a reason takes a different path from those in the table, so it is tried
    // separately.
    Bench &h = bench(2);
    h.load(TimingBase::Frames, {{0, 1000, "A"}, {NoValue, NoValue, "B"}});
    EXPECT_FALSE(RepairTimesSilently(h.store));
    EXPECT_TRUE(h.dialogs.shown.isEmpty());
}

// ---------------------------------------------------------------------------
// Large inputs that the step-by-step rules handle one record at a time.

TEST(RepairTimesTest, LargeInputsGiveTheSameResultAsRecordByRecord)
{
    // Removing one record at a time would move the rest of the array at each step, so inputs of
    // this size are practical only for code that works in a single sweep.
    Bench &f = bench(0);
    const int n = 200000;
    Recs input;
    input.reserve(n);
    // Every other record empty; the others repeat each other and touch.
    for (int i = 0; i < n; ++i)
        input.push_back(i % 2 ? Rec{0, 0, QString()} : Rec{i * 10, i * 10 + 20, "A"});
    // Record i, for even i, runs from 10i to 10i + 20, which is where record i + 2 starts. Once
    // the empty ones are gone the rest touch and share a text, so they merge into one.
    f.load(TimingBase::Times, input);
    RepairTimes(f.engine);
    EXPECT_TRUE(f.store.VerificationPassed);
    // The last record with a text has i = n - 2 = 199998 and ends at 2000000.
    EXPECT_EQ(records(f), (Recs{{0, (n - 2) * 10 + 20, "A"}}));
    // 100000 empty records are removed and 99999 merges follow, 199999 changes in all.
    EXPECT_EQ(f.store.ChangeCount, n / 2 + (n / 2 - 1));
    EXPECT_EQ(f.store.RecordText[2], QString());
    EXPECT_EQ(f.store.RecordEnd[n], 0);

    Bench &g = bench(1);
    // Of the 300000 separators only one between A and B stays, which makes 299999 changes. The
    // second text holds 50001 opening tags and no closing one, so all but the first are deleted,
    // adding 50000.
    const QString bars(100000, u'|');
    QString tags = QStringLiteral("<i>");
    for (int i = 0; i < 50000; ++i)
        tags += QStringLiteral("x<i>");
    g.load(TimingBase::Times, {{0, 1000, bars + "A" + bars + "B" + bars}, {1000, 2000, tags}});
    RepairTimes(g.engine);
    EXPECT_EQ(g.store.RecordText[1], QStringLiteral("A|B"));
    EXPECT_EQ(g.store.RecordText[2], QStringLiteral("<i>") + QString(50000, u'x'));
    EXPECT_EQ(g.store.ChangeCount, 3 * 100000 - 1 + 50000);
}

// ---------------------------------------------------------------------------
// The fast repair against the step-by-step one on generated records.

struct Snapshot {
    Recs entries; // every entry that was in use before, freed ones included
    int recordCount;
    qint32 changeCount;
    bool passed;
    QStringList shown;
    QList<MessageIcon> icons;
    QStringList lines;
    QString editorText;
    int caret;
    bool operator==(const Snapshot &) const = default;
};

// Prints records, counts and texts so that a mismatch in a generated case can be read from the
// test output.
void PrintTo(const Snapshot &s, std::ostream *os)
{
    *os << "count " << s.recordCount << ", changes " << s.changeCount << ", passed " << s.passed
        << ", records";
    for (const Rec &r : s.entries) {
        *os << ' ';
        PrintTo(r, os);
    }
    *os << ", shown [" << s.shown.join(u" / ").toStdString() << "], editor \""
        << s.editorText.toStdString() << "\" at " << s.caret;
}

// Takes the number of entries from the caller, since RecordCount would leave out the freed ones,
// which must match as well.
Snapshot snapshot(const EngineFixture &f, int usedEntries)
{
    Snapshot s{{}, f.store.RecordCount, f.store.ChangeCount, f.store.VerificationPassed,
               f.dialogs.texts(), {}, f.lines(), f.editor.text(), f.editor.caretPosition()};
    for (int i = 1; i <= usedEntries; ++i)
        s.entries.push_back({f.store.RecordStart[i], f.store.RecordEnd[i], f.store.RecordText[i]});
    for (const auto &shown : f.dialogs.shown)
        s.icons.append(shown.icon);
    return s;
}

// Draws from a seeded engine, so a failing seed gives the same records again with the same
// standard library. A change in the order or number of the draws changes what every seed stands
// for.
class RecordGenerator {
public:
    explicit RecordGenerator(unsigned seed)
        : m_random(seed)
    {
    }

    Recs records(TimingBase base)
    {
        // Zero is included, so the repair also meets a store without records.
        const int n = pick(0, 30);
        Recs recs;
        for (int i = 0; i < n; ++i) {
            Rec r{value(base), value(base), text()};
            // About three records in ten copy the previous text. The end is still drawn freely, so
            // some of these repeats end before they start.
            if (!recs.empty() && pick(0, 9) < 3) {
                // A likely repeat: same text, starting where the last ends.
                r.text = recs.back().text;
                r.start = recs.back().end;
            }
            recs.push_back(r);
        }
        return recs;
    }

    // Both limits can be drawn.
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_random); }

private:
    // Missing values only come from MicroDVD text.
    qint32 value(TimingBase base)
    {
        // Few values, two of them listed twice, make equal times, touching records and overlaps
        // common.
        static constexpr qint32 values[] = {0, 1000, 2000, 2000, 3000, 4000, 5000, 5000, 7000, 12000};
        const int roll = pick(0, 99);
        if (base == TimingBase::Frames && roll < 20)
            return NoValue;
        // In the Frames base only rolls 20 and 21 get here, in the Times base rolls 0 to 21. Both
        // results lie far beyond 100 hours, so in SubRip form they lead to the refusal, and adding
        // a length to them tests the cut at the largest value.
        if (roll < 22)
            return Max32 - pick(0, 1) * 2000;
        return values[pick(0, std::size(values) - 1)];
    }

    QString text()
    {
        // The broken pieces let a deletion join a new tag, as "<<i>i>" does once its inner <i> is
        // removed.
        static const char *const parts[] = {"A",   "B",  "|",   "||",    "<i>",    "</i>",
                                            "<b>", "</b>", "<", "i>", "<<i>i>", "<<s>b>",
                                            "<s>", "{y:i}", "x"};
        // About one text in six is empty, which gives the removal step work.
        if (pick(0, 5) == 0)
            return QString();
        QString t;
        for (int k = pick(1, 5); k > 0; --k)
            t += QLatin1String(parts[pick(0, std::size(parts) - 1)]);
        return t;
    }

    std::mt19937 m_random;
};

TEST(RepairTimesTest, MatchesStepByStepRepairOnGeneratedRecords)
{
    // Collects the kinds of ending seen, so that agreement between the two repairs cannot come
    // from inputs that reach only one of them.
    std::set<QString> outcomes;
    for (unsigned seed = 0; seed < 600; ++seed) {
        RecordGenerator gen(seed);
        // Odd seeds use Times, even ones Frames, so both bases get 300 cases.
        const TimingBase base = seed % 2 ? TimingBase::Times : TimingBase::Frames;
        const Recs input = gen.records(base);
        const qint32 changesBefore = gen.pick(0, 3);
        // No more can have been reported than were made.
        const qint32 reportedBefore = gen.pick(0, changesBefore);
        SCOPED_TRACE(testing::Message() << "seed " << seed);

        Bench &fast = bench(0);
        Bench &literal = bench(1);
        for (Bench *f : {&fast, &literal}) {
            f->load(base, input);
            f->store.ChangeCount = changesBefore;
            f->store.ReportedChangeCount = reportedBefore;
        }
        RepairTimes(fast.engine);
        test::literalRepairTimes(literal.engine);
        // One entry more than was loaded, so a write just past the last record shows up as a
        // difference too.
        const int used = int(input.size()) + 1;
        EXPECT_EQ(snapshot(fast, used), snapshot(literal, used));
        // The last line of a fault box is its reason; a box with a single line is kept whole.
        for (const QString &text : fast.dialogs.texts())
            outcomes.insert(text.section(u'\n', -1));
        if (fast.dialogs.shown.isEmpty())
            outcomes.insert(QStringLiteral("nothing shown"));

        // Separate benches, loaded again from the same input, because the first pair has already
        // been repaired. Their change counts start at 0.
        Bench &fastSilent = bench(2);
        Bench &literalSilent = bench(3);
        fastSilent.load(base, input);
        literalSilent.load(base, input);
        EXPECT_EQ(RepairTimesSilently(fastSilent.store),
                  test::literalRepairTimesSilently(literalSilent.store));
        EXPECT_EQ(snapshot(fastSilent, used), snapshot(literalSilent, used));
    }
    // The generated records reach the main outcomes.
    for (const char *outcome : {"nothing shown", "I can't determine the start value!",
                                "The start value is equal or bigger than the end value!"})
        EXPECT_TRUE(outcomes.count(QString::fromLatin1(outcome))) << outcome;
    // The change box contains a number that varies, so it is recognised by how it begins.
    EXPECT_TRUE(std::any_of(outcomes.begin(), outcomes.end(),
                            [](const QString &o) { return o.startsWith(u"Problems were detected"); }));
}

} // namespace
} // namespace tolvane
