#include "verify/RepairTimes.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/LineLocation.h"
#include "document/RecordParser.h"
#include "document/RecordWriter.h"
#include "document/TextScan.h"
#include "texts/InterfaceTexts.h"
#include "verify/FaultReport.h"
#include "verify/FaultSink.h"

#include <QStringView>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace tolvane {

namespace {

// Length given to a record whose end is missing or not after its start, and
// the look-back used to place a missing start.
constexpr qint64 DefaultDuration = 3000;

// Sums near the ends of the 32-bit range must not wrap: a start close to the
// largest value keeps the largest value as its end and is then reported as
// not ending after it starts.
qint32 clampedTime(qint64 value)
{
    return qint32(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

// What a pass could not repair.
struct Fault {
    // The last record has neither a start nor an end: named by the line it
    // stands on, without a reason and without rewriting the editor.
    bool lastRecordWithoutValues = false;
    int record = 0;
    TextKey reasonKey{};
};

// The repairs of one pass. Given a sink, each repair is told to it, named
// by the line the record was read from (origin, kept in step as records
// move up).
class TimeRepair {
public:
    explicit TimeRepair(DocumentStore &store, FaultSink *notes = nullptr, std::vector<int> *origin = nullptr)
        : s(store)
        , n(std::clamp(store.RecordCount, 0, MaxEntries))
        , m_notes(notes)
        , m_origin(origin)
    {
    }

    // Every repair and check of a pass but the tag tidying; the faults that
    // stopped it: the first one, or with all every one that the check that
    // found it finds (a check finds nothing once an earlier one did).
    std::vector<Fault> repairRecords(bool all);
    // Only for documents in SubRip form.
    void removeRepeatedOpeningTags();
    // The records whose empty display lines writing takes out.
    void noteDroppedDisplayLines();

private:
    void removeRecordsWithoutText();
    bool fillMissingValues();
    void lengthenZeroDurations();
    void fillMissingStarts();
    void fillMissingEnds();

    void separateOverlaps();
    void separateOverlap(int k);
    void mergeRepeats();
    void tidySeparators();
    void fixFirstAndLastDuration();
    template <typename Test>
    void collect(std::vector<Fault> &faults, TextKey reason, int last, bool all, Test isFaulty) const;

    void moveRecord(int from, int to);
    void finishCompaction(int kept);
    void change(int count = 1) { s.ChangeCount += count; }
    // One change to record k, told to the sink.
    void change(int k, Repair what)
    {
        change();
        note(k, what);
    }
    void note(int k, Repair what) const
    {
        if (m_notes && m_origin && std::size_t(k) < m_origin->size())
            m_notes->repaired((*m_origin)[std::size_t(k)], what);
    }

    DocumentStore &s;
    int n;
    FaultSink *m_notes;
    std::vector<int> *m_origin;
    // Number the last record had before the records without text went: in
    // MicroDVD form, the line that shows it.
    int m_lastKeptRecord = 0;
};

std::vector<Fault> TimeRepair::repairRecords(bool all)
{
    removeRecordsWithoutText();
    if (!fillMissingValues())
        return {Fault{true, m_lastKeptRecord, {}}};
    lengthenZeroDurations();
    fillMissingStarts();
    fillMissingEnds();
    // The repairs after these need every value: a fault here ends the pass.
    std::vector<Fault> faults;
    collect(faults, TextKey::StartUndetermined, n, all, [this](int k) { return s.RecordStart[k] == NoValue; });
    collect(faults, TextKey::EndUndetermined, n, all, [this](int k) { return s.RecordEnd[k] == NoValue; });
    if (!faults.empty())
        return faults;
    separateOverlaps();
    mergeRepeats();
    tidySeparators();
    fixFirstAndLastDuration();
    collect(faults, TextKey::StartNotBeforeEnd, n, all, [this](int k) { return s.RecordStart[k] >= s.RecordEnd[k]; });
    collect(faults, TextKey::EndAfterNextStart, n - 1, all, [this](int k) { return s.RecordStart[k + 1] < s.RecordEnd[k]; });
    return faults;
}

// The records 1..last that isFaulty names, after the faults found so far;
// without all, nothing once there is one.
template <typename Test>
void TimeRepair::collect(std::vector<Fault> &faults, TextKey reason, int last, bool all, Test isFaulty) const
{
    for (int k = 1; k <= last && (all || faults.empty()); ++k) {
        if (isFaulty(k))
            faults.push_back(Fault{false, k, reason});
    }
}

void TimeRepair::moveRecord(int from, int to)
{
    s.RecordStart[to] = s.RecordStart[from];
    s.RecordEnd[to] = s.RecordEnd[from];
    s.RecordText[to] = std::move(s.RecordText[from]);
    if (m_origin && std::size_t(from) < m_origin->size())
        (*m_origin)[std::size_t(to)] = (*m_origin)[std::size_t(from)];
}

// Records kept..n were moved up or dropped: their entries are freed the way
// a single removal frees the last entry.
void TimeRepair::finishCompaction(int kept)
{
    for (int i = kept + 1; i <= n; ++i) {
        s.RecordStart[i] = 0;
        s.RecordEnd[i] = 0;
        s.RecordText[i] = QString();
    }
    change(n - kept);
    n = kept;
    s.RecordCount = n;
}

// Removing the first empty record until none is left keeps the others in
// their order, which one sweep does without moving the tail once per record.
void TimeRepair::removeRecordsWithoutText()
{
    int kept = 0;
    for (int r = 1; r <= n; ++r) {
        if (s.RecordText[r].isEmpty()) {
            note(r, Repair::RecordWithoutText);
            continue;
        }
        ++kept;
        m_lastKeptRecord = r;
        if (kept != r)
            moveRecord(r, kept);
    }
    finishCompaction(kept);
}

// A document left without records has no first or last value to fill.
bool TimeRepair::fillMissingValues()
{
    if (n == 0)
        return true;
    if (s.RecordStart[1] == NoValue) {
        s.RecordStart[1] = 0;
        change(1, Repair::Times);
    }
    if (s.RecordEnd[n] == NoValue) {
        if (s.RecordStart[n] == NoValue)
            return false;
        s.RecordEnd[n] = clampedTime(qint64(s.RecordStart[n]) + DefaultDuration);
        change(n, Repair::Times);
    }
    return true;
}

void TimeRepair::lengthenZeroDurations()
{
    for (int k = 1; k <= n - 1; ++k) {
        if (s.RecordStart[k] == s.RecordEnd[k] && s.RecordStart[k] != NoValue) {
            s.RecordEnd[k] = clampedTime(std::min(qint64(s.RecordStart[k]) + DefaultDuration,
                                                  qint64(s.RecordStart[k + 1])));
            change(k, Repair::Times);
        }
    }
}

void TimeRepair::fillMissingStarts()
{
    for (int k = 2; k <= n; ++k) {
        if (s.RecordStart[k] == NoValue && s.RecordEnd[k - 1] != NoValue) {
            s.RecordStart[k] = clampedTime(std::max(qint64(s.RecordEnd[k - 1]),
                                                    qint64(s.RecordEnd[k]) - DefaultDuration));
            change(k, Repair::Times);
        }
    }
}

void TimeRepair::fillMissingEnds()
{
    for (int k = 1; k <= n - 1; ++k) {
        if (s.RecordEnd[k] == NoValue && s.RecordStart[k + 1] != NoValue) {
            s.RecordEnd[k] = s.RecordStart[k + 1];
            change(k, Repair::Times);
        }
    }
}

void TimeRepair::separateOverlaps()
{
    for (int k = 1; k <= n - 1; ++k)
        separateOverlap(k);
}

void TimeRepair::separateOverlap(int k)
{
    qint32 &start = s.RecordStart[k];
    qint32 &end = s.RecordEnd[k];
    qint32 &nextStart = s.RecordStart[k + 1];
    if (start >= end) {
        end = clampedTime(std::min(qint64(start) + DefaultDuration, qint64(nextStart)));
        change(k, Repair::Times);
        if (start >= end && k > 1 && s.RecordEnd[k - 1] < end) {
            start = clampedTime(std::max(qint64(end) - DefaultDuration, qint64(s.RecordEnd[k - 1])));
            change(k, Repair::Times);
        }
    }
    if (nextStart < end) {
        if (start < nextStart)
            end = nextStart;
        else
            nextStart = clampedTime(std::max(qint64(end), qint64(s.RecordEnd[k + 1]) - DefaultDuration));
        change(k, Repair::Overlap);
    }
}

// Merging record k+1 into k changes only the end of k, so no pair before k
// can become a repeat: restarting the search from the first record after
// every merge finds the same pairs as one sweep that keeps merging into the
// last kept record.
void TimeRepair::mergeRepeats()
{
    if (n == 0)
        return;
    int kept = 1;
    for (int r = 2; r <= n; ++r) {
        if (s.RecordText[kept] == s.RecordText[r] && s.RecordEnd[kept] == s.RecordStart[r]) {
            s.RecordEnd[kept] = s.RecordEnd[r];
            note(r, Repair::Merged);
            continue;
        }
        ++kept;
        if (kept != r)
            moveRecord(r, kept);
    }
    finishCompaction(kept);
}

// Whether two separators follow one another; looked for separator by
// separator, as a text holds only a few.
bool holdsDoubleSeparator(QStringView text)
{
    for (qsizetype at = indexOfUnit(text, u'|'); at >= 0 && at + 1 < text.size(); at = indexOfUnit(text, u'|', at + 1)) {
        if (text[at + 1] == u'|')
            return true;
    }
    return false;
}

// Leading and trailing separators go, runs inside shrink to one; every
// deleted "|" is one change, whatever the order of deletion.
int tidySeparatorsOf(QString &text)
{
    const QChar bar = QLatin1Char('|');
    if (!text.startsWith(bar) && !text.endsWith(bar) && !holdsDoubleSeparator(text))
        return 0;
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == bar)
        ++first;
    while (last > first && text[last - 1] == bar)
        --last;
    QString tidy;
    tidy.reserve(last - first);
    for (qsizetype i = first; i < last; ++i) {
        if (text[i] == bar && text[i - 1] == bar)
            continue;
        tidy.append(text[i]);
    }
    const int removed = int(text.size() - tidy.size());
    if (removed > 0)
        text = std::move(tidy);
    return removed;
}

void TimeRepair::tidySeparators()
{
    for (int k = 1; k <= n; ++k) {
        const int removed = tidySeparatorsOf(s.RecordText[k]);
        change(removed);
        if (removed > 0)
            note(k, Repair::DisplayLines);
    }
}

void TimeRepair::noteDroppedDisplayLines()
{
    for (int k = 1; k <= n; ++k) {
        if (writingDropsDisplayLines(s.RecordText[k]))
            note(k, Repair::DisplayLines);
    }
}

void TimeRepair::fixFirstAndLastDuration()
{
    if (n == 0)
        return;
    if (s.RecordStart[1] >= s.RecordEnd[1]) {
        s.RecordStart[1] = clampedTime(std::max<qint64>(0, qint64(s.RecordEnd[1]) - DefaultDuration));
        change(1, Repair::Times);
    }
    if (s.RecordStart[n] >= s.RecordEnd[n]) {
        s.RecordEnd[n] = clampedTime(qint64(s.RecordStart[n]) + DefaultDuration);
        change(n, Repair::Times);
    }
}

// Opening tags between an opening tag and its closing tag are deleted,
// including those that a deletion joins from the characters around it. The
// deletions inside one span can be made in any order with the same result, so
// the span is copied once and a tag is dropped as soon as its last character
// arrives.
int removeRepeatedOpeningTag(QString &text, QStringView open, QStringView close)
{
    const qsizetype firstOpen = indexOfShort(text, open);
    if (firstOpen < 0 || indexOfShort(text, open, firstOpen + open.size()) < 0)
        return 0;
    QString result;
    result.reserve(text.size());
    int removed = 0;
    qsizetype scan = 0;
    while (scan < text.size()) {
        const qsizetype o = indexOfShort(text, open, scan);
        if (o < 0)
            break;
        const qsizetype spanStart = o + open.size();
        result.append(QStringView(text).mid(scan, spanStart - scan));
        const qsizetype e = indexOfShort(text, close, spanStart);
        const qsizetype spanEnd = e < 0 ? text.size() : e;
        const qsizetype floor = result.size();
        for (qsizetype i = spanStart; i < spanEnd; ++i) {
            result.append(text[i]);
            if (result.size() - floor >= open.size() && QStringView(result).endsWith(open)) {
                result.chop(open.size());
                ++removed;
            }
        }
        scan = e < 0 ? text.size() : e + close.size();
        result.append(QStringView(text).mid(spanEnd, scan - spanEnd));
    }
    if (removed == 0)
        return 0;
    result.append(QStringView(text).mid(scan));
    text = std::move(result);
    return removed;
}

void TimeRepair::removeRepeatedOpeningTags()
{
    static constexpr QStringView pairs[][2] = {
        {u"<b>", u"</b>"},
        {u"<i>", u"</i>"},
        {u"<u>", u"</u>"},
        {u"<s>", u"</s>"},
    };
    for (int k = 1; k <= n; ++k) {
        // Most texts hold no tag at all: one quick look spares the four
        // searches.
        if (!s.RecordText[k].contains(u'<'))
            continue;
        for (const auto &pair : pairs) {
            const int removed = removeRepeatedOpeningTag(s.RecordText[k], pair[0], pair[1]);
            change(removed);
            if (removed > 0)
                note(k, Repair::RepeatedTag);
        }
    }
}

// Line of the editor that shows each record (entry 0 unused): its own line
// in MicroDVD form, the time line of its block in SubRip form.
std::vector<int> linesOfRecords(const DocumentStore &store, int count)
{
    std::vector<int> lines(std::size_t(count) + 1, 0);
    qint64 line = 2;
    for (int k = 1; k <= count; ++k) {
        lines[std::size_t(k)] = store.Base == TimingBase::Frames ? k : int(std::min<qint64>(line, std::numeric_limits<int>::max()));
        line += 4 + store.RecordText[k].count(QLatin1Char('|'));
    }
    return lines;
}

QString storedLine(const DocumentStore &store, int line)
{
    return line >= 1 && line <= MaxEntries ? store.LineStore[line] : QString();
}

// The faults are named in the text written from the records as they stand,
// which the editor then shows; the last record without any value by the
// line it stands on, the text left as it is.
void reportFaults(Engine &engine, FaultSink &sink, const std::vector<Fault> &faults)
{
    DocumentStore &store = engine.store;
    const Fault &first = faults.front();
    if (first.lastRecordWithoutValues) {
        sink.timeFault(first.record, storedLine(store, first.record), QString());
        return;
    }
    if (store.Base == TimingBase::Times && !recordsFitTimeText(engine)) {
        store.VerificationPassed = false;
        return;
    }
    LinesInText(engine);
    const std::vector<int> lines = linesOfRecords(store, std::clamp(store.RecordCount, 0, MaxEntries));
    for (const Fault &fault : faults) {
        const int line = std::size_t(fault.record) < lines.size() ? lines[std::size_t(fault.record)] : 0;
        sink.timeFault(line, storedLine(store, line), engine.texts.text(fault.reasonKey));
    }
}

void reportChanges(Engine &engine)
{
    const DocumentStore &store = engine.store;
    const qint64 unreported = qint64(store.ChangeCount) - store.ReportedChangeCount;
    if (unreported < 1)
        return;
    engine.dialogs.information(engine.texts.text(TextKey::ChangesMadeLead) + QLatin1Char(' ')
                               + QString::number(unreported) + QLatin1Char(' ')
                               + engine.texts.text(TextKey::ChangesMadeTail));
}

} // namespace

void RepairTimes(Engine &engine)
{
    StoppingSink sink(engine);
    RepairTimes(engine, sink);
}

void RepairTimes(Engine &engine, FaultSink &sink)
{
    DocumentStore &store = engine.store;
    store.VerificationPassed = true;
    const bool all = sink.goesOn();
    // Only the check that goes on names the repairs, by the lines read.
    std::vector<int> origin = all ? RecordLines(store) : std::vector<int>();
    std::vector<int> *const tracked = all ? &origin : nullptr;
    for (int pass = 1; pass <= 2; ++pass) {
        const qint32 changesBefore = store.ChangeCount;
        TimeRepair repair(store, all ? &sink : nullptr, tracked);
        const std::vector<Fault> faults = repair.repairRecords(all);
        if (!faults.empty()) {
            reportFaults(engine, sink, faults);
            return;
        }
        if (store.Base == TimingBase::Times)
            repair.removeRepeatedOpeningTags();
        if (store.ChangeCount == changesBefore)
            break;
    }
    // A repaired end can run past what two hour digits hold; the text stays
    // as the user wrote it.
    if (store.Base == TimingBase::Times && !recordsFitTimeText(engine)) {
        store.VerificationPassed = false;
        return;
    }
    if (all && store.Base == TimingBase::Times)
        TimeRepair(store, &sink, tracked).noteDroppedDisplayLines();
    reportChanges(engine);
}

bool RepairTimesSilently(DocumentStore &store)
{
    TimeRepair repair(store);
    return repair.repairRecords(false).empty();
}

} // namespace tolvane
