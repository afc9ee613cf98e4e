/*
 * Stores the difference between two record lists as one run, after trimming the records both have
 * at the start and at the end. swap() exchanges the kept run with the one in the store and keeps
 * what it took out, so a second call reverses the first. A RecordsCopy counts from 0 and the store
 * from 1, hence the offsets of one throughout.
 */
#include "history/RecordDelta.h"

#include "document/DocumentStore.h"

#include <algorithm>

namespace tolvane {

RecordsCopy RecordsCopy::of(const DocumentStore &store)
{
    RecordsCopy copy;
    const int count = store.RecordCount;
    copy.start.assign(store.RecordStart.data() + 1, store.RecordStart.data() + 1 + count);
    copy.end.assign(store.RecordEnd.data() + 1, store.RecordEnd.data() + 1 + count);
    copy.text.assign(store.RecordText.data() + 1, store.RecordText.data() + 1 + count);
    return copy;
}

namespace {

// The caller passes both positions, already shifted for the two ways of counting.
bool sameRecord(const RecordsCopy &copy, int index, const DocumentStore &store, int record)
{
    return copy.start[index] == store.RecordStart[record] && copy.end[index] == store.RecordEnd[record]
        && copy.text[index] == store.RecordText[record];
}

} // namespace

RecordDelta RecordDelta::between(const RecordsCopy &from, const DocumentStore &to)
{
    const int fromCount = from.count();
    const int toCount = to.RecordCount;
    const int shorter = std::min(fromCount, toCount);
    int prefix = 0;
    while (prefix < shorter && sameRecord(from, prefix, to, prefix + 1))
        ++prefix;
    int suffix = 0;
    // Bounded by what the prefix left over, so no record is counted twice. Going from A A to A A
    // A, the prefix takes 2, the suffix 0, and one record is given.
    while (suffix < shorter - prefix && sameRecord(from, fromCount - 1 - suffix, to, toCount - suffix))
        ++suffix;

    // The given run is what the store holds now, the kept run what swap() will put in. If one
    // record was inserted after record 2 of 5, then m_first is 3, m_suffix 3, m_givenCount 1 and
    // m_keptCount 0.
    RecordDelta delta;
    delta.m_none = false;
    delta.m_first = prefix + 1;
    delta.m_suffix = suffix;
    delta.m_givenCount = toCount - prefix - suffix;
    delta.m_keptCount = fromCount - prefix - suffix;
    // Runs of equal length need only the part that differs: shifting the times of 1000 records
    // keeps 2000 numbers and no text.
    if (delta.m_givenCount == delta.m_keptCount) {
        bool sameTimes = true;
        bool sameTexts = true;
        for (int i = prefix; i < prefix + delta.m_keptCount && (sameTimes || sameTexts); ++i) {
            sameTimes = sameTimes && from.start[i] == to.RecordStart[i + 1] && from.end[i] == to.RecordEnd[i + 1];
            sameTexts = sameTexts && from.text[i] == to.RecordText[i + 1];
        }
        delta.m_timesKept = !sameTimes;
        delta.m_textsKept = !sameTexts;
    }
    if (delta.m_timesKept) {
        delta.m_times.reserve(2 * std::size_t(delta.m_keptCount));
        for (int i = prefix; i < prefix + delta.m_keptCount; ++i) {
            delta.m_times.push_back(from.start[i]);
            delta.m_times.push_back(from.end[i]);
        }
    }
    if (delta.m_textsKept) {
        delta.m_lengths.reserve(std::size_t(delta.m_keptCount));
        QString texts;
        for (int i = prefix; i < prefix + delta.m_keptCount; ++i) {
            // The texts are packed as one string, since many are too short to be compressed alone;
            // the lengths cut it apart again.
            delta.m_lengths.push_back(qint32(from.text[i].size()));
            texts.append(from.text[i]);
        }
        delta.m_texts = PackedText(texts);
    }
    return delta;
}

bool RecordDelta::fits(const DocumentStore &store) const
{
    // Only the number of records is checked, not their contents. In the example of one inserted
    // record the store must hold 2 + 1 + 3 = 6.
    return m_none || store.RecordCount == m_first - 1 + m_givenCount + m_suffix;
}

void RecordDelta::swap(DocumentStore &store)
{
    if (m_none || !fits(store))
        return;
    // What the store holds of the run now is kept in place of what goes in.
    std::vector<qint32> givenTimes;
    // Has to be collected before any record is moved or overwritten below.
    std::vector<qint32> givenLengths;
    QString givenTexts;
    for (int record = m_first; record < m_first + m_givenCount; ++record) {
        if (m_timesKept) {
            givenTimes.push_back(store.RecordStart[record]);
            givenTimes.push_back(store.RecordEnd[record]);
        }
        if (m_textsKept) {
            givenLengths.push_back(qint32(store.RecordText[record].size()));
            givenTexts.append(store.RecordText[record]);
        }
    }

    // The records after the run move to follow the run that goes in (only
    // a run of another length moves them, and it keeps both parts).
    const int oldCount = store.RecordCount;
    const int newCount = oldCount - m_givenCount + m_keptCount;
    const int tailFrom = m_first + m_givenCount;
    const int tailTo = m_first + m_keptCount;
    const auto moveRecord = [&store](int to, int from) {
        store.RecordStart[to] = store.RecordStart[from];
        store.RecordEnd[to] = store.RecordEnd[from];
        store.RecordText[to] = store.RecordText[from];
    };
    // The direction keeps a record from being overwritten before it has moved. Making room for one
    // record at 3 moves 5 to 6 first, then 4 to 5 and 3 to 4; closing the gap starts from the
    // front instead.
    if (tailTo > tailFrom) {
        for (int i = m_suffix - 1; i >= 0; --i)
            moveRecord(tailTo + i, tailFrom + i);
    } else if (tailTo < tailFrom) {
        for (int i = 0; i < m_suffix; ++i)
            moveRecord(tailTo + i, tailFrom + i);
    }
    const QString keptTexts = m_textsKept ? m_texts.unpack() : QString();
    qsizetype at = 0;
    for (int i = 0; i < m_keptCount; ++i) {
        const int record = m_first + i;
        if (m_timesKept) {
            // Start and end alternate, so the record at i of the run has its times at 2i and 2i +
            // 1.
            store.RecordStart[record] = m_times[2 * std::size_t(i)];
            store.RecordEnd[record] = m_times[2 * std::size_t(i) + 1];
        }
        if (m_textsKept) {
            store.RecordText[record] = keptTexts.mid(at, m_lengths[std::size_t(i)]);
            at += m_lengths[std::size_t(i)];
        }
    }
    // Records past the end are emptied, as the operations leave them.
    for (int record = newCount + 1; record <= oldCount; ++record) {
        store.RecordStart[record] = 0;
        store.RecordEnd[record] = 0;
        store.RecordText[record].clear();
    }
    store.RecordCount = newCount;

    // The counts change places while m_first and m_suffix hold for both sides, which makes the
    // next swap() the reverse of this one.
    std::swap(m_givenCount, m_keptCount);
    m_times = std::move(givenTimes);
    m_lengths = std::move(givenLengths);
    if (m_textsKept)
        m_texts = PackedText(givenTexts);
}

qsizetype RecordDelta::bytes() const
{
    // Counts capacity, not size, so the result can change with a swap() even when the run keeps
    // its length.
    return qsizetype(m_times.capacity() + m_lengths.capacity()) * qsizetype(sizeof(qint32)) + m_texts.bytes();
}

} // namespace tolvane
