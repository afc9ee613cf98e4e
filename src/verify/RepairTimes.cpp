#include "verify/RepairTimes.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/LineLocation.h"
#include "document/RecordWriter.h"
#include "document/TextScan.h"
#include "texts/InterfaceTexts.h"
#include "verify/FaultReport.h"

#include <QStringView>

#include <algorithm>
#include <limits>
#include <optional>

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

class TimeRepair {
public:
    explicit TimeRepair(DocumentStore &store)
        : s(store)
        , n(std::clamp(store.RecordCount, 0, MaxEntries))
    {
    }

    // Every repair and check of a pass but the tag tidying; the fault that
    // stopped it, if any.
    std::optional<Fault> repairRecords();
    // Only for documents in SubRip form.
    void removeRepeatedOpeningTags();

private:
    void removeRecordsWithoutText();
    bool fillMissingValues();
    void lengthenZeroDurations();
    void fillMissingStarts();
    void fillMissingEnds();
    std::optional<int> firstRecordWithoutStart() const;
    std::optional<int> firstRecordWithoutEnd() const;
    void separateOverlaps();
    void separateOverlap(int k);
    void mergeRepeats();
    void tidySeparators();
    void fixFirstAndLastDuration();
    std::optional<int> firstRecordNotEndingAfterStart() const;
    std::optional<int> firstRecordOverlappingNext() const;

    void moveRecord(int from, int to);
    void finishCompaction(int kept);
    void change(int count = 1) { s.ChangeCount += count; }

    DocumentStore &s;
    int n;
    // Number the last record had before the records without text went: in
    // MicroDVD form, the line that shows it.
    int m_lastKeptRecord = 0;
};

std::optional<Fault> TimeRepair::repairRecords()
{
    removeRecordsWithoutText();
    if (!fillMissingValues())
        return Fault{true, m_lastKeptRecord, {}};
    lengthenZeroDurations();
    fillMissingStarts();
    fillMissingEnds();
    if (const auto k = firstRecordWithoutStart())
        return Fault{false, *k, TextKey::E54};
    if (const auto k = firstRecordWithoutEnd())
        return Fault{false, *k, TextKey::E55};
    separateOverlaps();
    mergeRepeats();
    tidySeparators();
    fixFirstAndLastDuration();
    if (const auto k = firstRecordNotEndingAfterStart())
        return Fault{false, *k, TextKey::E52};
    if (const auto k = firstRecordOverlappingNext())
        return Fault{false, *k, TextKey::E53};
    return std::nullopt;
}

void TimeRepair::moveRecord(int from, int to)
{
    s.RecordStart[to] = s.RecordStart[from];
    s.RecordEnd[to] = s.RecordEnd[from];
    s.RecordText[to] = std::move(s.RecordText[from]);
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
        if (s.RecordText[r].isEmpty())
            continue;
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
        change();
    }
    if (s.RecordEnd[n] == NoValue) {
        if (s.RecordStart[n] == NoValue)
            return false;
        s.RecordEnd[n] = clampedTime(qint64(s.RecordStart[n]) + DefaultDuration);
        change();
    }
    return true;
}

void TimeRepair::lengthenZeroDurations()
{
    for (int k = 1; k <= n - 1; ++k) {
        if (s.RecordStart[k] == s.RecordEnd[k] && s.RecordStart[k] != NoValue) {
            s.RecordEnd[k] = clampedTime(std::min(qint64(s.RecordStart[k]) + DefaultDuration,
                                                  qint64(s.RecordStart[k + 1])));
            change();
        }
    }
}

void TimeRepair::fillMissingStarts()
{
    for (int k = 2; k <= n; ++k) {
        if (s.RecordStart[k] == NoValue && s.RecordEnd[k - 1] != NoValue) {
            s.RecordStart[k] = clampedTime(std::max(qint64(s.RecordEnd[k - 1]),
                                                    qint64(s.RecordEnd[k]) - DefaultDuration));
            change();
        }
    }
}

void TimeRepair::fillMissingEnds()
{
    for (int k = 1; k <= n - 1; ++k) {
        if (s.RecordEnd[k] == NoValue && s.RecordStart[k + 1] != NoValue) {
            s.RecordEnd[k] = s.RecordStart[k + 1];
            change();
        }
    }
}

std::optional<int> TimeRepair::firstRecordWithoutStart() const
{
    for (int k = 1; k <= n; ++k) {
        if (s.RecordStart[k] == NoValue)
            return k;
    }
    return std::nullopt;
}

std::optional<int> TimeRepair::firstRecordWithoutEnd() const
{
    for (int k = 1; k <= n; ++k) {
        if (s.RecordEnd[k] == NoValue)
            return k;
    }
    return std::nullopt;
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
        change();
        if (start >= end && k > 1 && s.RecordEnd[k - 1] < end) {
            start = clampedTime(std::max(qint64(end) - DefaultDuration, qint64(s.RecordEnd[k - 1])));
            change();
        }
    }
    if (nextStart < end) {
        if (start < nextStart)
            end = nextStart;
        else
            nextStart = clampedTime(std::max(qint64(end), qint64(s.RecordEnd[k + 1]) - DefaultDuration));
        change();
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
    for (int k = 1; k <= n; ++k)
        change(tidySeparatorsOf(s.RecordText[k]));
}

void TimeRepair::fixFirstAndLastDuration()
{
    if (n == 0)
        return;
    if (s.RecordStart[1] >= s.RecordEnd[1]) {
        s.RecordStart[1] = clampedTime(std::max<qint64>(0, qint64(s.RecordEnd[1]) - DefaultDuration));
        change();
    }
    if (s.RecordStart[n] >= s.RecordEnd[n]) {
        s.RecordEnd[n] = clampedTime(qint64(s.RecordStart[n]) + DefaultDuration);
        change();
    }
}

std::optional<int> TimeRepair::firstRecordNotEndingAfterStart() const
{
    for (int k = 1; k <= n; ++k) {
        if (s.RecordStart[k] >= s.RecordEnd[k])
            return k;
    }
    return std::nullopt;
}

std::optional<int> TimeRepair::firstRecordOverlappingNext() const
{
    for (int k = 1; k <= n - 1; ++k) {
        if (s.RecordStart[k + 1] < s.RecordEnd[k])
            return k;
    }
    return std::nullopt;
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
        for (const auto &pair : pairs)
            change(removeRepeatedOpeningTag(s.RecordText[k], pair[0], pair[1]));
    }
}

// Line of the editor that shows record k: its own line in MicroDVD form, the
// time line of its block in SubRip form.
int lineOfRecord(const DocumentStore &store, int k)
{
    if (store.Base == TimingBase::Frames)
        return k;
    qint64 line = 2;
    for (int i = 1; i < k; ++i)
        line += 4 + store.RecordText[i].count(QLatin1Char('|'));
    return int(std::min<qint64>(line, std::numeric_limits<int>::max()));
}

void showLineFault(Engine &engine, int line, const QString &reason)
{
    DocumentStore &store = engine.store;
    const QString lineText = line >= 1 && line <= MaxEntries ? store.LineStore[line] : QString();
    engine.dialogs.error(lineFaultText(engine, line, lineText, reason));
    store.VerificationPassed = false;
    GoToLocNr(engine, line, 1, true);
}

void reportFault(Engine &engine, const Fault &fault)
{
    if (fault.lastRecordWithoutValues) {
        showLineFault(engine, fault.record, QString());
        return;
    }
    if (engine.store.Base == TimingBase::Times && !recordsFitTimeText(engine)) {
        engine.store.VerificationPassed = false;
        return;
    }
    LinesInText(engine);
    showLineFault(engine, lineOfRecord(engine.store, fault.record),
                  engine.texts.text(fault.reasonKey));
}

void reportChanges(Engine &engine)
{
    const DocumentStore &store = engine.store;
    const qint64 unreported = qint64(store.ChangeCount) - store.ReportedChangeCount;
    if (unreported < 1)
        return;
    engine.dialogs.information(engine.texts.text(TextKey::E11) + QLatin1Char(' ')
                               + QString::number(unreported) + QLatin1Char(' ')
                               + engine.texts.text(TextKey::E12));
}

} // namespace

void RepairTimes(Engine &engine)
{
    DocumentStore &store = engine.store;
    store.VerificationPassed = true;
    for (int pass = 1; pass <= 2; ++pass) {
        const qint32 changesBefore = store.ChangeCount;
        TimeRepair repair(store);
        if (const auto fault = repair.repairRecords()) {
            reportFault(engine, *fault);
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
    reportChanges(engine);
}

bool RepairTimesSilently(DocumentStore &store)
{
    TimeRepair repair(store);
    return !repair.repairRecords().has_value();
}

} // namespace tolvane
