// The check of the whole text against verification: it lists every fault
// verification meets when the user mends them one by one, in that order,
// with the same lines, columns and messages, and leaves the document alone.

#include "commands/SubtitleCheck.h"
#include "commands/VerificationCycle.h"
#include "document/LineLocation.h"
#include "texts/InterfaceTexts.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tolvane;
using tolvane::test::EngineFixture;

namespace {

// Texts are joined and split by the same break, so line n of the editor is element n - 1 of the
// list.
const QString LineBreak = QStringLiteral("\r\n");

// A document whose text was typed or pasted and not verified yet.
void loadText(EngineFixture &f, const QStringList &lines, bool advanced)
{
    // The lines go into the editor alone and the store's line count stays 0. DocumentLoaded has to
    // be set, because the check lists nothing without it.
    f.settings.AdvancedRepair = advanced;
    f.store.DocumentLoaded = true;
    f.editor.setText(lines.join(LineBreak));
}

// Keeps the order of the findings, which the comparison with verification's successive stops
// relies on.
std::vector<Finding> errorsOf(const std::vector<Finding> &findings)
{
    std::vector<Finding> errors;
    for (const Finding &finding : findings) {
        if (finding.kind == Finding::Kind::Error)
            errors.push_back(finding);
    }
    return errors;
}

// Where verification stopped: the last error it showed and the caret it
// left on the fault.
struct Stop {
    QString message;
    // Counted from 1, as replaceLine expects.
    int line;
    int column;
};

// Runs verification once and returns nothing if the text passes. The dialogs are cleared first, so
// a message from an earlier run cannot be taken for this one's; with several errors shown, the
// last one counts.
std::optional<Stop> verify(EngineFixture &f)
{
    f.dialogs.shown.clear();
    if (TextInLines(f.engine))
        return std::nullopt;
    Stop stop{QString(), 0, 0};
    for (const auto &shown : f.dialogs.shown) {
        if (shown.icon == MessageIcon::Error)
            stop.message = shown.text;
    }
    // Works out the caret's line and column into the store, so it has to run before the two fields
    // are read.
    GetLocNr(f.store, f.editor);
    stop.line = f.store.CaretLine;
    stop.column = f.store.CaretColumn;
    return stop;
}

void expectSameFault(const Finding &listed, const Stop &stop)
{
    EXPECT_EQ(listed.message, stop.message);
    // A finding without a line has no place to compare, so only its message is checked.
    if (listed.line > 0) {
        EXPECT_EQ(listed.line, stop.line);
        EXPECT_EQ(listed.column, stop.column);
    }
}

// The user mends a line of the text the editor shows.
void replaceLine(EngineFixture &f, int line, const QString &text)
{
    // Starts from the text now in the editor, not from the case's own lines, so earlier fixes, and
    // whatever verification itself changed, are kept.
    QStringList lines = f.editor.text().split(LineBreak);
    // A failed ASSERT here returns from this helper only; the calling test goes on with the text
    // unchanged.
    ASSERT_GE(line, 1);
    ASSERT_LE(line, lines.size());
    lines[line - 1] = text;
    f.editor.setText(lines.join(LineBreak));
}

// Starts lie 50 frames apart and each subtitle lasts 25, so none touches the next: from frame 200
// the first two are {200}{225} and {250}{275}.
QStringList goodMicroDvdLines(int count, int fromFrame)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        const int start = fromFrame + 50 * i;
        lines.append(QStringLiteral("{%1}{%2}Line %3").arg(start).arg(start + 25).arg(i));
    }
    return lines;
}

QStringList ssaHeader()
{
    QStringList lines = {QStringLiteral("[Script Info]"), QStringLiteral("Title: check"),
                         QStringLiteral("ScriptType: v4.00"), QStringLiteral("")};
    for (int i = 0; i < 14; ++i)
        lines.append(QStringLiteral("; note %1").arg(i));
    lines.append(QStringLiteral("[Events]"));
    return lines;
}

// The text follows the ninth comma. All three values are put in by one arg call, so a percent sign
// and digit inside a value would not be replaced in turn.
QString ssaEvent(const char *start, const char *end, const char *text)
{
    return QStringLiteral("Dialogue: Marked=0,%1,%2,Default,,0000,0000,0000,,%3")
        .arg(QLatin1String(start), QLatin1String(end), QLatin1String(text));
}

// A case holds one text with several faults, and its number of fixes is also the number of errors
// the check must list.
struct MultiFaultCase {
    const char *name;
    SubtitleKind kind; // whose rules read it
    QStringList lines;
    bool advanced;
    // What the user writes over each line verification stops at, in turn.
    QStringList fixes;
};

std::vector<MultiFaultCase> multiFaultCases()
{
    const QString e = QString();
    // In the first case only blocks 2 and 5 end before they start (15 s to 5 s, 35 s to 25 s),
    // hence two fixes. Block 3 starts at 12 s, before block 2, yet that is not listed as an error.
    std::vector<MultiFaultCase> cases = {
        {"SubRip times out of order", SubtitleKind::SubRip,
         {"1", "00:00:10,000 --> 00:00:20,000", "A", e, "2", "00:00:15,000 --> 00:00:05,000", "B", e,
          "3", "00:00:12,000 --> 00:00:20,000", "C", e, "4", "00:00:30,000 --> 00:00:40,000", "D", e,
          "5", "00:00:35,000 --> 00:00:25,000", "E", e, "6", "00:00:32,000 --> 00:00:40,000", "F"},
         true,
         {"00:00:15,000 --> 00:00:16,000", "00:00:35,000 --> 00:00:36,000"}},
        {"SubRip blocks without blank lines and broken time lines", SubtitleKind::SubRip,
         {"1", "00:00:01,000 --> 00:00:02,000", "A", "2", "00:00:03,000 --> 00:00:04,000", "B",
          "3", "00:00:05,00 --> 00:00:06,000", "C", "4", "00:00:07,000 -> 00:00:08,000", "D",
          "5", "00:00:09,000 --> 00:0x:10,000", "E"},
         false,
         {"00:00:05,000 --> 00:00:06,000", "00:00:07,000 --> 00:00:08,000", "00:00:09,000 --> 00:00:10,000"}},
        {"SubRip counters out of order, the question declined", SubtitleKind::SubRip,
         {"1", "00:00:01,000 --> 00:00:02,000", "A", e, "3", "00:00:03,000 --> 00:00:04,000", "B", e,
          "4", "00:00:05,000 --> 00:00:06,000", "C"},
         false,
         {"2", "3"}},
        {"MicroDVD frames reversed", SubtitleKind::MicroDvd,
         {"{250}{500}A", "{375}{125}B", "{300}{500}C", "{750}{1000}D", "{875}{625}E", "{800}{1000}F"},
         true,
         {"{375}{400}B", "{875}{900}E"}},
        {"MicroDVD text where a number should be, after an empty line", SubtitleKind::MicroDvd,
         QStringList{"{1}{25}A", "{1x}{50}B", e, "{60}{80}C", "{9o}{120}D", "{130}{150}E", "Hello"}
             + goodMicroDvdLines(12, 200),
         false,
         {"{10}{50}B", "{90}{120}D", "{160}{170}Hello"}},
        {"SubViewer broken time lines", SubtitleKind::SubViewer,
         {"00:00:01.00,00:00:02.00", "One", e, "00:00:03.00,00:00:0x.00", "Two", e, "00:00:05.00,00:00:06.00",
          "Three", e, "00:00:07.00;00:00:08.00", "Four"},
         false,
         {"00:00:03.00,00:00:04.00", "00:00:07.00,00:00:08.00"}},
        {"SSA events cut short or with broken times", SubtitleKind::Ssa,
         ssaHeader()
             + QStringList{ssaEvent("0:00:01.00", "0:00:02.00", "First"),
                           ssaEvent("0:00:03.00", "0:0x:04.00", "Second"), "Dialogue: Marked=0,0:00:05.00",
                           ssaEvent("0:00:07.00", "0:00:08.00", "Fourth")},
         false,
         {ssaEvent("0:00:03.00", "0:00:04.00", "Second"), ssaEvent("0:00:05.00", "0:00:06.00", "Third")}},
        {"time-prefixed text where a number or a colon should be", SubtitleKind::TimePrefixed,
         {"00:00:01:A", "00:0x:02:B", "00:00:03:C", "00:00:04-D", "00:00:05:E"},
         false,
         {"00:00:02:B", "00:00:04:D"}},
    };
    return cases;
}

} // namespace

TEST(SubtitleCheck, ListsTheFaultsVerificationMeetsOneByOneWhenEachIsMendedByHand)
{
    for (const MultiFaultCase &c : multiFaultCases()) {
        SCOPED_TRACE(c.name);
        EngineFixture f;
        loadText(f, c.lines, c.advanced);
        const std::vector<Finding> errors = errorsOf(CheckSubtitle(f.engine, CheckAnswers::Decline));
        // Equal counts keep errors[i] below within range.
        ASSERT_EQ(errors.size(), std::size_t(c.fixes.size()));

        // Has no end condition because verification runs once more than there are fixes: with two
        // fixes, runs 0 and 1 stop at a fault and run 2 must pass.
        for (int i = 0;; ++i) {
            SCOPED_TRACE(i);
            const std::optional<Stop> stop = verify(f);
            if (!stop) {
                EXPECT_EQ(i, c.fixes.size());
                break;
            }
            // Guards c.fixes[i], and prints the message of a fault the check did not list.
            ASSERT_LT(i, c.fixes.size()) << stop->message.toStdString();
            // Checked at each stop, as a mended line must not make the text be read by another
            // format's rules.
            EXPECT_EQ(f.store.Kind, c.kind);
            expectSameFault(errors[std::size_t(i)], *stop);
            // One line replaces one line, so the line numbers listed at the outset still hold for
            // the faults further down.
            replaceLine(f, stop->line, c.fixes[i]);
        }
    }
}

// The check reads the text as verification would and changes nothing:
// not the editor, the lines, the counts or the caret, and it shows nothing.
TEST(SubtitleCheck, LeavesTheDocumentAndTheScreenAsTheyWere)
{
    for (const MultiFaultCase &c : multiFaultCases()) {
        SCOPED_TRACE(c.name);
        EngineFixture f;
        loadText(f, c.lines, c.advanced);
        // A place other than the start, so that a caret reset to 0 would be noticed.
        f.editor.setCaretPosition(3);
        const QString text = f.editor.text();
        CheckSubtitle(f.engine, CheckAnswers::Decline);
        EXPECT_EQ(f.editor.text(), text);
        EXPECT_EQ(f.editor.caretPosition(), 3);
        EXPECT_TRUE(f.editor.colouredRanges().isEmpty());
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
        // loadText stored no lines, so anything above 0 here would have been left behind by the
        // check.
        EXPECT_EQ(f.store.LineCount, 0);
        EXPECT_EQ(f.store.RecordCount, 0);
        EXPECT_EQ(f.store.ChangeCount, 0);
        EXPECT_FALSE(f.store.Verified);
        EXPECT_FALSE(f.store.CounterOrderAccepted);
    }
}

// Each kind of repair the rules make is named once, on the line verification
// makes it on (a repair of a subtitle's times or text on the line its times
// stand on); a text with repairs and no fault passes verification, which
// then makes them and says so.
TEST(SubtitleCheck, NamesEveryRepairVerificationWouldMake)
{
    const QString e = QString();
    // The two times leave a gap of one second, so they call for no overlap repair of their own.
    const QString t1 = QStringLiteral("00:00:01,000 --> 00:00:02,000");
    const QString t2 = QStringLiteral("00:00:03,000 --> 00:00:04,000");
    struct Repaired {
        int line;
        TextKey what;
    };
    struct Case {
        const char *name;
        QStringList lines;
        bool advanced;
        CheckAnswers answers;
        std::vector<Repaired> repairs;
    } cases[] = {
        {"spaces at the end, an empty MicroDVD line", {"{1}{25}A  ", e, "{30}{50}B", "{60}{80}C"}, true,
         CheckAnswers::Decline, {{1, TextKey::RepairLineEnds}, {2, TextKey::RepairEmptyLine}}},
        {"a brace lost before the end value", {"{1}{25}A", "{30{50}B", "{60}{80}C", "{90}{99}D", "{100}{120}E"},
         false, CheckAnswers::Decline, {{2, TextKey::RepairFrameBraces}}},
        {"a block without its counter", {t1, "One", e, "2", t2, "Two"}, true, CheckAnswers::Decline,
         {{1, TextKey::RepairBlockLines}}},
        {"a time line without spaces round the arrow",
         {"1", "00:00:01,000-->00:00:02,000", "One", e, "2", t2, "Two"}, true, CheckAnswers::Decline,
         {{2, TextKey::RepairTimeLine}}},
        {"counters out of order, the question answered OK",
         {"1", t1, "One", e, "3", t2, "Two", e, "4", "00:00:05,000 --> 00:00:06,000", "Three"}, false,
         CheckAnswers::Accept, {{5, TextKey::RepairRenumbered}, {9, TextKey::RepairRenumbered}}},
        {"a subtitle without text", {"{1}{25}A", "{30}{50}", "{60}{80}C"}, true, CheckAnswers::Decline,
         {{2, TextKey::RepairRecordWithoutText}}},
        {"a subtitle running into the next", {"{1}{50}A", "{25}{75}B", "{100}{125}C"}, true, CheckAnswers::Decline,
         {{1, TextKey::RepairOverlap}}},
        {"a subtitle repeated right after itself", {"{1}{25}A", "{25}{50}A", "{60}{80}C"}, true,
         CheckAnswers::Decline, {{2, TextKey::RepairMerged}}},
        {"empty display lines", {"{1}{25}A||B|", "{30}{50}B", "{60}{80}C"}, true, CheckAnswers::Decline,
         {{1, TextKey::RepairDisplayLines}}},
        {"an opening tag repeated inside its span", {"1", t1, "<i>One <i>more</i>", e, "2", t2, "Two"}, true,
         CheckAnswers::Decline, {{2, TextKey::RepairRepeatedTag}}},
        {"lines after the last block", {"1", t1, "One", e, "2", t2, "Two", e, e, "Stray"}, true,
         CheckAnswers::Decline, {{10, TextKey::RepairLinesLeftOut}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EngineFixture f;
        loadText(f, c.lines, c.advanced);
        const std::vector<Finding> findings = CheckSubtitle(f.engine, c.answers);
        // With the kind checked below, this also rules out an error among the findings. The order
        // has to match as well.
        ASSERT_EQ(findings.size(), c.repairs.size());
        for (std::size_t i = 0; i < findings.size(); ++i) {
            EXPECT_EQ(findings[i].kind, Finding::Kind::Repair);
            EXPECT_EQ(findings[i].line, c.repairs[i].line);
            EXPECT_EQ(findings[i].message, f.texts.text(c.repairs[i].what));
        }
        // Verification puts the counter question to the user, so the OK has to be waiting before
        // TextInLines runs.
        if (c.answers == CheckAnswers::Accept)
            f.dialogs.answers = {Answer::Ok};
        f.dialogs.shown.clear();
        EXPECT_TRUE(TextInLines(f.engine));
        // Has to stop the test here, as last() must not be called on an empty list.
        ASSERT_FALSE(f.dialogs.shown.isEmpty());
        EXPECT_EQ(f.dialogs.shown.last().icon, MessageIcon::Information);
    }
}

// A text that needs nothing lists nothing, and verification passes it
// without a change.
TEST(SubtitleCheck, FindsNothingInAWellFormedText)
{
    EngineFixture f;
    loadText(f, {"1", "00:00:01,000 --> 00:00:02,000", "One", "", "2", "00:00:03,000 --> 00:00:04,000", "Two"},
             false);
    EXPECT_TRUE(CheckSubtitle(f.engine, CheckAnswers::Decline).empty());
    EXPECT_TRUE(TextInLines(f.engine));
    // A repair would have raised this count, so 0 shows the text went through as it was.
    EXPECT_EQ(f.store.ChangeCount, 0);
}

// Without a document there is nothing to check.
TEST(SubtitleCheck, FindsNothingWithoutADocument)
{
    EngineFixture f;
    // The x stands where a number belongs, so a loaded document would have a fault to list. The
    // empty result therefore comes from DocumentLoaded not being set.
    f.editor.setText(QStringLiteral("{1}{x}A"));
    EXPECT_TRUE(CheckSubtitle(f.engine, CheckAnswers::Decline).empty());
}
