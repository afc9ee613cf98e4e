/*
 * Puts records straight into the store of an engine fixture and reads them back, so that a test
 * can state a document before and after a call as two plain lists. loadRecords comes before the
 * call under test and records after it, while changesReport gives the message to expect in the
 * dialogs.
 */
#pragma once

#include "support/EngineFixture.h"

#include <QStringList>

#include <vector>

namespace tolvane::test {

// One record as a test writes it: start and end in milliseconds.
struct TestRecord {
    qint32 start;
    qint32 end;
    QString text;

    // Compares all three members, which lets GoogleTest compare whole vectors of records.
    bool operator==(const TestRecord &) const = default;
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as
// TestRecord.
inline void PrintTo(const TestRecord &r, std::ostream *os)
{
    *os << '{' << r.start << ", " << r.end << ", \"" << r.text.toStdString() << "\"}";
}

// A verified document of the given records, in the given form, nothing
// changed or shown yet.
inline void loadRecords(EngineFixture &fixture, const std::vector<TestRecord> &records, TimingBase base)
{
    DocumentStore &store = fixture.store;
    store.clearUsedEntries();
    for (size_t i = 0; i < records.size(); ++i) {
        store.RecordStart[i + 1] = records[i].start;
        store.RecordEnd[i + 1] = records[i].end;
        store.RecordText[i + 1] = records[i].text;
    }
    store.RecordCount = int(records.size());
    store.Base = base;
    // The kind follows from the base, so the two cannot disagree.
    store.Kind = base == TimingBase::Frames ? SubtitleKind::MicroDvd : SubtitleKind::SubRip;
    store.DocumentLoaded = true;
    store.Verified = true;
    store.ChangeCount = store.ReportedChangeCount = 0;
    fixture.dialogs.shown.clear();
}

// Entries past RecordCount are not read; a test that cares about them has to look into the store
// itself.
inline std::vector<TestRecord> records(const DocumentStore &store)
{
    std::vector<TestRecord> result;
    for (int i = 1; i <= store.RecordCount; ++i)
        result.push_back({store.RecordStart[i], store.RecordEnd[i], store.RecordText[i]});
    return result;
}

inline QString changesReport(const EngineFixture &fixture, int changes)
{
    // Zero changes have a text of their own, without a number.
    if (changes < 1)
        return fixture.texts.text(TextKey::E32);
    return fixture.texts.text(TextKey::E31) + QLatin1Char(' ') + QString::number(changes) + QLatin1Char(' ')
        + fixture.texts.text(TextKey::E12);
}

} // namespace tolvane::test
