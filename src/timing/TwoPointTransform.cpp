/*
 * Re-times all records along a straight line through two reference points, or along three joined
 * lines, and either keeps the whole result or none of it. TwoPointTransform checks the points,
 * takes an UndoCopy and lets mappedValues work out the new times without touching the store. It
 * then writes them, counts what changed and has the result repaired; if the repair or the time
 * text limit rejects it, the copy goes back. ChangeCount less ReportedChangeCount is the number
 * shown to the user, and the two are equal again after any run that got past the mapping.
 */
#include "timing/TwoPointTransform.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/NoSubtitleNotice.h"
#include "document/RecordWriter.h"
#include "document/TimeValues.h"
#include "texts/InterfaceTexts.h"
#include "timing/ChangeReport.h"
#include "verify/RepairTimes.h"

#include <limits>
#include <optional>
#include <vector>

namespace tolvane {

namespace {

// A map from old to new times, new = a * old + b. For the points 1000 to 2000 and 3000 to 5000, a
// is 3000 / 2000 = 1.5 and b is 5000 - 3000 * 1.5 = 500, so an old time of 2000 becomes 3500.
struct Line {
    long double a;
    long double b;
    qint64 map(qint64 v) const { return roundHalfEven(a * static_cast<long double>(v) + b); }
};

// The straight line through (x1, y1) and (x2, y2); none when x1 = x2.
std::optional<Line> through(qint64 x1, qint64 y1, qint64 x2, qint64 y2)
{
    // Equal old times would mean a division by zero, so the caller gets no line and has to refuse.
    if (x1 == x2)
        return std::nullopt;
    // Differences in extended precision: point values are not bounded here.
    const long double a = (static_cast<long double>(y2) - static_cast<long double>(y1))
                          / (static_cast<long double>(x2) - static_cast<long double>(x1));
    return Line{a, static_cast<long double>(y2) - static_cast<long double>(x2) * a};
}

bool fits(qint64 v)
{
    return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}

// Records as they were before the click, to be put back when the repair
// refuses the result.
struct UndoCopy {
    // Slot 0 is copied along with the records so that the same index names the same record here
    // and in the store. The copy reads RecordCount + 1 slots, so the count must have been checked
    // against MaxEntries before.
    std::vector<qint32> start, end;
    std::vector<QString> text;
    int count = 0;

    explicit UndoCopy(const DocumentStore &store)
        : start(store.RecordStart.begin(), store.RecordStart.begin() + store.RecordCount + 1)
        , end(store.RecordEnd.begin(), store.RecordEnd.begin() + store.RecordCount + 1)
        , text(store.RecordText.begin(), store.RecordText.begin() + store.RecordCount + 1)
        , count(store.RecordCount)
    {
    }

    void restore(DocumentStore &store) const
    {
        // Clears records that were added after the copy was taken. If the count has shrunk
        // instead, this loop does nothing and the next one brings the lost records back.
        for (int i = count + 1; i <= store.RecordCount && i <= MaxEntries; ++i) {
            store.RecordStart[i] = 0;
            store.RecordEnd[i] = 0;
            store.RecordText[i].clear();
        }
        for (int i = 1; i <= count; ++i) {
            store.RecordStart[i] = start[i];
            store.RecordEnd[i] = end[i];
            store.RecordText[i] = text[i];
        }
        // Set last, because the clearing loop above still needs the count as the repair left it.
        store.RecordCount = count;
    }
};

void refuse(Engine &engine, TextKey key)
{
    engine.dialogs.error(engine.texts.text(key));
}

// The new starts and ends of every record, or none after a refusal that has
// already been shown.
std::optional<std::vector<qint64>> mappedValues(Engine &engine, bool applyToEntire)
{
    // Relies on the caller having checked that 1 <= l1 < l2 <= n; the lines are used as indexes
    // without another test.
    const DocumentStore &store = engine.store;
    const int n = store.RecordCount;
    const int l1 = store.FirstPointLine;
    const int l2 = store.SecondPointLine;
    const qint64 p1 = store.FirstPointValue;
    const qint64 p2 = store.SecondPointValue;
    const qint64 s1 = store.RecordStart[l1];
    const qint64 s2 = store.RecordStart[l2];

    // Index 2k-1 holds the start and 2k the end of record k.
    std::vector<qint64> out(2 * size_t(n) + 1, 0);
    // Reads the old times from the store and writes only to out, so a refusal halfway through
    // leaves the records as they were.
    const auto mapRange = [&](const Line &line, int from, int to) {
        for (int k = from; k <= to; ++k) {
            out[2 * size_t(k) - 1] = line.map(store.RecordStart[k]);
            out[2 * size_t(k)] = line.map(store.RecordEnd[k]);
        }
    };

    const std::optional<Line> middle = through(s1, p1, s2, p2);
    // Happens when both chosen records start at the same old time.
    if (!middle) {
        refuse(engine, TextKey::TooManyErrors);
        return std::nullopt;
    }
    if (applyToEntire) {
        // With records in time order the line rises, since the first point's value is below the
        // second's. The first start is then the lowest start and the last end the highest end, so
        // testing these two is enough for a clear message.
        if (middle->map(store.RecordStart[1]) < 0) {
            refuse(engine, TextKey::FramesWouldBecomeNegative);
            return std::nullopt;
        }
        if (middle->map(store.RecordEnd[n]) > std::numeric_limits<qint32>::max()) {
            refuse(engine, TextKey::FramesTooHigh);
            return std::nullopt;
        }
        mapRange(*middle, 1, n);
    } else {
        // The first piece keeps the start of record 1 and meets the middle line at the first
        // point. With record 1 at 0 and the first point moved from 10000 to 12000, the slope is
        // 1.2 and a start of 5000 becomes 6000. When the first point is record 1 there is no such
        // piece, and that record moves to the point's value.
        if (l1 > 1) {
            const std::optional<Line> first = through(store.RecordStart[1], store.RecordStart[1], s1, p1);
            if (!first) {
                refuse(engine, TextKey::TooManyErrors);
                return std::nullopt;
            }
            mapRange(*first, 1, l1 - 1);
        }
        mapRange(*middle, l1, l2);
        // The third piece runs from the second point to the last start, which maps to itself. The
        // last end lies beyond that start and follows the same slope, so it can still move.
        if (l2 < n) {
            const qint64 last = store.RecordStart[n];
            const std::optional<Line> third = through(s2, p2, last, last);
            if (!third) {
                refuse(engine, TextKey::TooManyErrors);
                return std::nullopt;
            }
            mapRange(*third, l2 + 1, n);
        }
    }
    // Records out of time order can still push a value past 32 bits.
    for (size_t i = 1; i < out.size(); ++i) {
        if (!fits(out[i])) {
            refuse(engine, TextKey::TooManyErrors);
            return std::nullopt;
        }
    }
    return out;
}

void finishReport(DocumentStore &store)
{
    store.ReportedChangeCount = store.ChangeCount;
}

} // namespace

TransformResult TwoPointTransform(Engine &engine, bool applyToEntire)
{
    DocumentStore &store = engine.store;
    if (!store.DocumentLoaded) {
        NoSubtitleNotice(engine);
        return TransformResult::NoDocument;
    }
    // Together with the line check below, this keeps the points in the same order by value and by
    // record.
    if (store.FirstPointValue >= store.SecondPointValue) {
        refuse(engine, TextKey::FirstPointValueNotSmaller);
        return TransformResult::Refused;
    }
    if (store.FirstPointLine >= store.SecondPointLine) {
        refuse(engine, TextKey::FirstPointLineNotSmaller);
        return TransformResult::Refused;
    }
    // The line boxes keep the lines in 1..RecordCount; anything else cannot
    // name a record.
    if (store.FirstPointLine < 1 || store.SecondPointLine > store.RecordCount
        || store.RecordCount > MaxEntries) {
        refuse(engine, TextKey::TooManyErrors);
        return TransformResult::Refused;
    }

    // Taken before anything is written, and only after the count is known to fit.
    const UndoCopy undo(store);
    const std::optional<std::vector<qint64>> mapped = mappedValues(engine, applyToEntire);
    if (!mapped)
        return TransformResult::Refused;

    for (int k = 1; k <= store.RecordCount; ++k) {
        const qint64 start = (*mapped)[2 * size_t(k) - 1];
        const qint64 end = (*mapped)[2 * size_t(k)];
        // Both comparisons need the old times, so they come before the writes. One record can add
        // two changes.
        if (shownValueChanged(store, store.RecordStart[k], start))
            ++store.ChangeCount;
        if (shownValueChanged(store, store.RecordEnd[k], end))
            ++store.ChangeCount;
        // The casts lose nothing, because mappedValues refuses any value outside 32 bits.
        store.RecordStart[k] = qint32(start);
        store.RecordEnd[k] = qint32(end);
    }

    TransformResult result = TransformResult::NoChange;
    const qint64 made = qint64(store.ChangeCount) - store.ReportedChangeCount;
    // Nothing the document shows has changed, so the repair and the rewriting of the text are
    // skipped.
    if (made < 1) {
        engine.dialogs.information(changesMadeText(engine, made));
    } else if (!RepairTimesSilently(store)) {
        // Takes back this run's changes so that the next report does not include them.
        store.ChangeCount = store.ReportedChangeCount;
        refuse(engine, TextKey::TooManyErrors);
        undo.restore(store);
        return TransformResult::Refused;
    } else if (const int record = store.Base == TimingBase::Times ? firstRecordPastTimeText(store) : 0) {
        // The repair accepted the result, but in time base a record lies past what a time text can
        // hold. Here too, count and records go back.
        store.ChangeCount = store.ReportedChangeCount;
        showTimePastLimit(engine, record);
        undo.restore(store);
        return TransformResult::Refused;
    } else {
        // The editor text is rewritten only now, when nothing can reject the result any more, so
        // undoing never has to touch it.
        ProgramLinesInText(engine);
        // The silent repair counts what it tidied as well.
        engine.dialogs.information(
            changesMadeText(engine, qint64(store.ChangeCount) - store.ReportedChangeCount));
        result = TransformResult::Changed;
    }
    // Marks everything counted so far as reported, so the next run starts from zero.
    finishReport(store);
    return result;
}

} // namespace tolvane
