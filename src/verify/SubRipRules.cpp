#include "verify/SubRipRules.h"

#include "document/CharacterClasses.h"
#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/KindDetection.h"
#include "document/Settings.h"
#include "document/TimeValues.h"
#include "texts/InterfaceTexts.h"
#include "verify/FaultReport.h"
#include "verify/FaultSink.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

// How the block rules run in one sweep
// ------------------------------------
// Taken step by step, the block rules are one pass from line 1 that starts
// over from line 1 whenever it has to put an empty line before a counter
// line. Run that way, a file of 60000 blocks without blank lines needs 60000 passes over a
// growing text, each moving every later line for every insertion: hours.
//
// A restart only ever happens at a counter line whose previous line is not
// empty, and everything before that point has already been seen by the same
// pass. Going over it again reads the same lines and takes the same decisions:
// the counter lines inserted there are already in place and are found as
// ordinary counters with the right value, the inserted empty lines are already
// in place, and the time lines checked there were left in a form that the
// check passes without touching (a rebuilt line, or one that got its spaces
// around the arrow). The only visible effect of going over the prefix again is
// that every counter there with a value out of order adds one change again
// (the question is not asked again: it has been answered OK, or the pass
// would have ended). So instead of starting over, the sweep keeps, for every
// counter line it met, the state just before it (block count, previous
// counter, counters out of order so far); a restart adds the out-of-order
// count of the prefix to the changes and resumes at the restart point with
// that state.
//
// One repair can change a decision of the prefix: with basic repair, the
// spaces put around the arrow can make a time line fail the time-line test,
// so the counter line above it stops being one and every later block number
// moves. When that happens the sweep resumes from the state saved before the
// first such counter of the pass instead, and walks again from there, exactly
// as the full pass would. Such a counter lies at most one block before the
// previous restart point, so a line is walked again at most twice.
//
// The lines stay in the store until the first insertion (a well-formed
// file never needs one). From then on they are moved out of the store into
// a new list as the sweep reaches them; insertions happen at the end of
// that list, and the list is written back once, so no insertion moves the
// rest of the text.
//
// The check of every fault goes on after one: a counter out of order whose
// question was declined counts as the number it should have, a time line
// that may not be repaired stays as it is, and the sweep walks on to the
// next block, as it would once the user had mended that line.

namespace tolvane {

namespace {

constexpr QStringView ZeroTime = u"00:00:00.000";
constexpr QStringView ZeroTimeLine = u"00:00:00.000 --> 00:00:00.000";
constexpr QStringView Arrow = u"-->";
constexpr QStringView SpacedArrow = u" --> ";
constexpr int TimeFieldLength = 12;
constexpr int EndTimeColumn = 18;
constexpr int FullTimeLineLength = 29;
constexpr int ArrowColumn = 13;
constexpr double LinesPerBlockLimit = 12.0;

// Position (1 to 12) inside one time hh:mm:ss,mmm.
bool fitsTimeField(QChar ch, int position)
{
    switch (position) {
    case 3:
    case 6:
        return ch == QLatin1Char(':');
    case 9:
        return ch == QLatin1Char('.') || ch == QLatin1Char(',');
    default:
        return isDigit(ch);
    }
}

// 1-based column of the first character of the time starting at column from
// that does not fit, or 0 when the whole time fits. The text must reach the
// end of the time.
int timeFieldMismatch(QStringView text, int from)
{
    for (int k = 1; k <= TimeFieldLength; ++k) {
        if (!fitsTimeField(text[from + k - 2], k))
            return from + k - 1;
    }
    return 0;
}

struct TimeLineOutcome {
    int changes = 0;
    bool faulty = false;
    QString reason;
    int column = 0;
};

TimeLineOutcome passed(int changes)
{
    return {changes, false, QString(), 0};
}

TimeLineOutcome fault(int changes, QString reason, int column)
{
    return {changes, true, std::move(reason), column};
}

TimeLineOutcome lineTooShort(const Engine &engine, int changes, const QString &line)
{
    return fault(changes, engine.texts.text(TextKey::LineTooShort), int(line.size()) + 1);
}

// The fault for the character at column (inside a time starting at column
// from) that does not fit.
QString timeFieldFault(const Engine &engine, const QString &line, int column, int from)
{
    const QChar found = line[column - 1];
    switch (column - from + 1) {
    case 3:
    case 6:
        return CharacterFault(found, QLatin1Char(':'));
    case 9:
        return CharacterFault(found, QLatin1Char('.'));
    default:
        return CharacterFault(engine, found);
    }
}

// Columns 13 to 17 against " --> ", for a line whose arrow is not at 13.
TimeLineOutcome arrowFault(const Engine &engine, int changes, const QString &line)
{
    for (int k = 0; k < SpacedArrow.size(); ++k) {
        const int column = ArrowColumn + k;
        if (column > line.size())
            return lineTooShort(engine, changes, line);
        if (line[column - 1] != SpacedArrow[k])
            return fault(changes, CharacterFault(line[column - 1], SpacedArrow[k]), column);
    }
    return passed(changes);
}

// Whether the first " --> " of the line starts at ArrowColumn. An earlier
// one would end before the column after it, so only that far is searched.
bool arrowFirstAtColumn(QStringView line)
{
    const qsizetype searched = ArrowColumn - 1 + SpacedArrow.size();
    return line.size() >= searched && line.first(searched).indexOf(SpacedArrow) == ArrowColumn - 1;
}

// Advanced repair: the line always comes out as two times around " --> ".
TimeLineOutcome rebuildTimeLine(QString &line)
{
    if (line.size() < TimeFieldLength) {
        line = ZeroTimeLine.toString();
        return passed(2);
    }
    int changes = 0;
    if (timeFieldMismatch(line, 1) != 0) {
        line.prepend(ZeroTime);
        ++changes;
    }
    if (timeFieldMismatch(line, int(line.size()) - TimeFieldLength + 1) != 0) {
        line.append(ZeroTime);
        ++changes;
    }
    if (!arrowFirstAtColumn(line))
        ++changes;
    QString rebuilt;
    rebuilt.reserve(FullTimeLineLength);
    rebuilt.append(QStringView(line).first(TimeFieldLength));
    rebuilt.append(SpacedArrow);
    rebuilt.append(QStringView(line).last(TimeFieldLength));
    line = rebuilt;
    return passed(changes);
}

// Basic repair: only the spaces around the arrow are put in; every other
// fault is reported.
TimeLineOutcome checkTimeLine(const Engine &engine, QString &line)
{
    if (line.size() < TimeFieldLength)
        return lineTooShort(engine, 0, line);
    if (const int column = timeFieldMismatch(line, 1))
        return fault(0, timeFieldFault(engine, line, column, 1), column);

    qsizetype arrow = line.indexOf(Arrow); // 0-based
    if (arrow < 0)
        return arrowFault(engine, 0, line);

    int changes = 0;
    if (arrow > 0 && line[arrow - 1] != QLatin1Char(' ')) {
        line.insert(arrow, QLatin1Char(' '));
        ++arrow;
        ++changes;
    }
    const qsizetype after = arrow + Arrow.size();
    if (line.size() > after && line[after] != QLatin1Char(' ')) {
        line.insert(after, QLatin1Char(' '));
        ++changes;
    }
    if (!arrowFirstAtColumn(line))
        return arrowFault(engine, changes, line);
    if (line.size() < FullTimeLineLength)
        return lineTooShort(engine, changes, line);
    if (const int column = timeFieldMismatch(line, EndTimeColumn))
        return fault(changes, timeFieldFault(engine, line, column, EndTimeColumn), column);
    return passed(changes);
}

// True when the digits of a counter line give exactly value; digits past the
// 32-bit range never do.
bool counterEquals(QStringView digits, int value)
{
    qint64 number = 0;
    for (QChar ch : digits) {
        number = number * 10 + (ch.unicode() - u'0');
        if (number > std::numeric_limits<qint32>::max())
            return false;
    }
    return number == value;
}

class SubRipSweep {
public:
    SubRipSweep(Engine &engine, FaultSink &sink);
    void run();

private:
    // What the pass knows just before it reaches a counter line.
    struct Snapshot {
        int line;
        int blocks;
        int previousCounter;
        int outOfOrder;
    };

    enum class Step { Next, Restart, Stop };

    int lineCount() const
    {
        return m_inPlace ? m_storedCount : emittedCount() + int(m_input.size() - m_nextInput);
    }
    int emittedCount() const { return int(m_output.size()) - 1; }
    // Line numbers count the lines reached first, then the rest.
    const QString &lineAt(int line) const
    {
        if (m_inPlace)
            return line >= 1 && line <= m_storedCount ? m_store.LineStore[std::size_t(line)] : noLine();
        if (line >= 1 && line <= emittedCount())
            return m_output[std::size_t(line)];
        return lineNotReached(line);
    }
    static const QString &noLine();
    const QString &lineNotReached(int line) const;
    bool isTimeLine(int line) const { return IsSubRipTimeLine(lineAt(line)); }
    void emitUpTo(int line);
    // A line the sweep has reached, to be changed where it lies.
    QString &reachedLine(int line);
    void takeLinesOut();
    bool insertLine(int before, QString text);

    Step visit(int line);
    Step visitCounter(int line);
    void insertCounterAfter(int line);
    bool counterInOrder(int line, int value);
    std::optional<TimeLineOutcome> checkTimeLineOf(int counter);
    void restart();
    void finish();

    void addChanges(qint64 amount) { m_changes += amount; }
    void report(int line, const QString &reason, int column);
    void writeBack();

    Engine &m_engine;
    FaultSink &m_sink;
    DocumentStore &m_store;
    const bool m_advanced;

    // Until the first insertion the lines are read and changed in the store.
    bool m_inPlace = true;
    const int m_storedCount;
    std::vector<QString> m_input;  // lines not reached yet, from m_nextInput on
    std::size_t m_nextInput = 0;
    std::vector<QString> m_output; // lines 1.. reached so far (entry 0 unused)
    qint64 m_changes;
    bool m_written = false;

    int m_line = 1;
    int m_bound;          // last line of the current pass, moved on by its counter insertions
    int m_blocks = 0;     // counter lines found so far
    int m_previous = 1;   // line of the latest counter
    int m_outOfOrder = 0; // counters with a wrong value so far
    std::vector<Snapshot> m_snapshots;      // one per counter, in line order
    std::optional<std::size_t> m_firstFlip; // snapshot of the first counter whose time line stopped being one
    // A block may be walked twice (below an empty line put in before its
    // counter, or again after a time line stopped being one): what was sent
    // to the sink of it is not sent again.
    int m_renumberedNoted = 0; // the last block whose new number was sent
    int m_declined = 0;        // the last block whose counter question was declined
    int m_lastTimeFault = 0;   // the line of the last time line fault sent
};

SubRipSweep::SubRipSweep(Engine &engine, FaultSink &sink)
    : m_engine(engine)
    , m_sink(sink)
    , m_store(engine.store)
    , m_advanced(engine.settings.AdvancedRepair)
    , m_storedCount(std::clamp(engine.store.LineCount, 0, MaxEntries))
    , m_changes(engine.store.ChangeCount)
{
    m_bound = m_storedCount;
}

// The lines leave the store for the two lists, the ones up to the line
// being visited already reached.
void SubRipSweep::takeLinesOut()
{
    m_inPlace = false;
    m_input.reserve(std::size_t(m_storedCount));
    for (int i = 1; i <= m_storedCount; ++i)
        m_input.push_back(std::exchange(m_store.LineStore[i], QString()));
    m_output.reserve(std::size_t(m_storedCount) + 1);
    m_output.emplace_back();
    emitUpTo(m_line);
}

const QString &SubRipSweep::noLine()
{
    static const QString none;
    return none;
}

QString &SubRipSweep::reachedLine(int line)
{
    if (m_inPlace)
        return m_store.LineStore[std::size_t(line)];
    emitUpTo(line);
    return m_output[std::size_t(line)];
}

const QString &SubRipSweep::lineNotReached(int line) const
{
    const QString &none = noLine();
    if (line < 1)
        return none;
    const std::size_t index = m_nextInput + std::size_t(line - emittedCount() - 1);
    return index < m_input.size() ? m_input[index] : none;
}

void SubRipSweep::emitUpTo(int line)
{
    if (m_inPlace)
        return;
    const std::size_t wanted = std::size_t(std::max(line, 0)) + 1; // entry 0 is unused
    while (m_output.size() < wanted && m_nextInput < m_input.size())
        m_output.push_back(std::move(m_input[m_nextInput++]));
}

// Insertions happen at the line being visited, which is the end of the
// output list; the store's capacity is never exceeded.
bool SubRipSweep::insertLine(int before, QString text)
{
    if (lineCount() >= MaxEntries)
        return false;
    if (m_inPlace)
        takeLinesOut();
    emitUpTo(before - 1);
    m_output.insert(m_output.begin() + before, std::move(text));
    return true;
}

void SubRipSweep::run()
{
    // A time line on the first line lacks its counter as much as one after
    // an empty line.
    if (isTimeLine(1))
        insertCounterAfter(0);
    for (;;) {
        if (m_line > m_bound) {
            finish();
            return;
        }
        switch (visit(m_line)) {
        case Step::Next:
            ++m_line;
            break;
        case Step::Restart:
            restart();
            break;
        case Step::Stop:
            return;
        }
    }
}

SubRipSweep::Step SubRipSweep::visit(int line)
{
    emitUpTo(line);
    const QString &text = lineAt(line);
    if (text.isEmpty() || !IsDigitsOnly(text)) {
        // A time line right after an empty or a text line lacks its counter.
        if (isTimeLine(line + 1))
            insertCounterAfter(line);
        return Step::Next;
    }
    if (!isTimeLine(line + 1))
        return Step::Next; // digits that are just text
    return visitCounter(line);
}

void SubRipSweep::insertCounterAfter(int line)
{
    const int number = std::max(1, std::min(m_blocks + 1, lineCount()));
    if (insertLine(line + 1, QString::number(number))) {
        addChanges(1);
        m_sink.repaired(line + 1, Repair::BlockLines);
        // The lines it pushes down are still this pass's to visit.
        ++m_bound;
    }
}

SubRipSweep::Step SubRipSweep::visitCounter(int line)
{
    m_snapshots.push_back({line, m_blocks, m_previous, m_outOfOrder});
    ++m_blocks;
    const int outOfOrderBefore = m_outOfOrder;
    if (!counterInOrder(line, m_blocks))
        return Step::Stop;

    if (m_blocks > 1 && line > 1 && !lineAt(line - 1).isEmpty()) {
        // Without room for the empty line there is nothing to start over
        // for: the block is taken as it stands.
        if (insertLine(line, QString())) {
            addChanges(1);
            m_sink.repaired(line, Repair::BlockLines);
            return Step::Restart;
        }
    }
    // Told once the counter has its place: the walk meets it again below
    // an empty line put in before it.
    if (m_outOfOrder > outOfOrderBefore && m_blocks > m_renumberedNoted) {
        m_renumberedNoted = m_blocks;
        m_sink.repaired(line, Repair::Renumbered);
    }
    if (m_blocks == 1) {
        m_previous = line;
        return Step::Next;
    }

    const std::optional<TimeLineOutcome> outcome = checkTimeLineOf(m_previous);
    if (outcome && outcome->faulty && !m_sink.goesOn())
        return Step::Stop;
    if (outcome && outcome->changes > 0 && !m_firstFlip && !isTimeLine(m_previous + 1))
        m_firstFlip = m_snapshots.size() - 2; // the snapshot of m_previous
    m_previous = line;
    return Step::Next;
}

// False when the pass ends here because the user declined the question.
bool SubRipSweep::counterInOrder(int line, int value)
{
    if (counterEquals(lineAt(line), value))
        return true;
    if (value <= m_declined)
        return true;
    if (!m_store.CounterOrderAccepted && !m_advanced) {
        const Answer answer = m_engine.dialogs.ask(MessageIcon::Question, m_engine.texts.text(TextKey::CounterOrderQuestion),
                                                   Buttons::OkCancel, Answer::Ok);
        if (answer != Answer::Ok) {
            report(line, QStringLiteral("<>\"") + QString::number(value) + QLatin1Char('"'), 1);
            // Going on, the block has the number it should have.
            m_declined = value;
            return m_sink.goesOn();
        }
        m_store.CounterOrderAccepted = true;
    }
    // The block is renumbered when the records are written back.
    addChanges(1);
    ++m_outOfOrder;
    return true;
}

// Checks (or rebuilds) the time line under a counter and reports its fault.
// Nothing is checked when that line lies past the text.
std::optional<TimeLineOutcome> SubRipSweep::checkTimeLineOf(int counter)
{
    const int line = counter + 1;
    if (line > lineCount())
        return std::nullopt;
    QString &text = reachedLine(line);
    // Either rule leaves an exact time line as it is.
    TimeLineOutcome outcome = IsExactSubRipTimeLine(text) ? passed(0)
        : m_advanced                                      ? rebuildTimeLine(text)
                                                          : checkTimeLine(m_engine, text);
    addChanges(outcome.changes);
    if (!outcome.faulty) {
        if (outcome.changes > 0)
            m_sink.repaired(line, Repair::TimeLine);
    } else if (line > m_lastTimeFault) {
        m_lastTimeFault = line;
        report(line, outcome.reason, outcome.column);
    }
    return outcome;
}

void SubRipSweep::restart()
{
    // Everything before the resume point is walked the same way again; only
    // its counters out of order count once more.
    const std::size_t from = m_firstFlip ? *m_firstFlip : m_snapshots.size() - 1;
    const Snapshot resume = m_snapshots[from];
    m_snapshots.resize(from);
    m_firstFlip.reset();

    addChanges(resume.outOfOrder);
    m_line = resume.line; // the inserted empty line, or the counter of the first changed block
    m_blocks = resume.blocks;
    m_previous = resume.previousCounter;
    m_outOfOrder = resume.outOfOrder;
    m_bound = lineCount();
}

void SubRipSweep::finish()
{
    const std::optional<TimeLineOutcome> outcome = checkTimeLineOf(m_previous);
    if (outcome && outcome->faulty && !m_sink.goesOn())
        return;
    writeBack();
    if (double(m_store.LineCount) / LinesPerBlockLimit > m_blocks) {
        m_store.VerificationPassed = false;
        m_engine.dialogs.error(m_engine.texts.text(TextKey::TooFewTimeLines));
        return;
    }
    m_store.RecordCount = m_blocks;
}

// Stopping, the lines go back to the store first: the report shows them.
void SubRipSweep::report(int line, const QString &reason, int column)
{
    if (m_sink.goesOn()) {
        m_sink.lineFault(line, column, lineAt(line), reason);
        return;
    }
    writeBack();
    m_sink.lineFault(line, column, m_store.LineStore[std::size_t(line)], reason);
}

void SubRipSweep::writeBack()
{
    if (m_written)
        return;
    m_written = true;
    if (!m_inPlace) {
        emitUpTo(lineCount());
        const int count = emittedCount();
        for (int i = 1; i <= count; ++i)
            m_store.LineStore[std::size_t(i)] = std::move(m_output[std::size_t(i)]);
        m_store.LineCount = count;
    } else {
        m_store.LineCount = m_storedCount;
    }
    // A pathological text can re-count more changes than the counter holds.
    m_store.ChangeCount = qint32(std::min<qint64>(m_changes, std::numeric_limits<qint32>::max()));
}

} // namespace

void VerifySubRipBlocks(Engine &engine, FaultSink &sink)
{
    SubRipSweep(engine, sink).run();
}

void VerifySubRipBlocks(Engine &engine)
{
    StoppingSink sink(engine);
    VerifySubRipBlocks(engine, sink);
}

} // namespace tolvane
