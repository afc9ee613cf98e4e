/*
 * Gives timing tests a loaded store to work on and helpers to check what became of it. A test
 * calls load() first, runs the code under test on the shared fixture, then compares the store
 * through expectRecords() and the dialogs through shown() and madeChanges(). The lists count from
 * 0 and the store's arrays from 1, so list item i belongs to record i + 1.
 */
#pragma once

#include "document/DocumentStore.h"
#include "support/EngineFixture.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

namespace tolvane::test {

struct TimedRecord {
    qint32 start;
    qint32 end;
};

// A loaded document with the given records, texts "1", "2"..., and nothing
// shown yet.
class TimingTest : public ::testing::Test {
protected:
    void load(const QList<TimedRecord> &records, TimingBase base = TimingBase::Frames, double rate = 25.0)
    {
        DocumentStore &store = fixture.store;
        store.clearUsedEntries();
        for (int i = 0; i < records.size(); ++i) {
            store.RecordStart[i + 1] = records[i].start;
            store.RecordEnd[i + 1] = records[i].end;
            store.RecordText[i + 1] = QString::number(i + 1);
        }
        store.RecordCount = int(records.size());
        store.Base = base;
        // The kind follows the base: Frames gives MicroDvd, the other base SubRip.
        store.Kind = base == TimingBase::Frames ? SubtitleKind::MicroDvd : SubtitleKind::SubRip;
        store.FrameRate = rate;
        store.AppliedFrameRate = rate;
        store.DocumentLoaded = true;
        store.Verified = true;
    }

    QList<TimedRecord> records() const
    {
        QList<TimedRecord> result;
        for (int i = 1; i <= fixture.store.RecordCount; ++i)
            result.append({fixture.store.RecordStart[i], fixture.store.RecordEnd[i]});
        return result;
    }

    void expectRecords(const QList<TimedRecord> &expected) const
    {
        const QList<TimedRecord> actual = records();
        // A different count ends the helper here, since the loop indexes both lists; the calling
        // test itself runs on.
        ASSERT_EQ(actual.size(), expected.size());
        for (int i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].start, expected[i].start) << "start of record " << i + 1;
            EXPECT_EQ(actual[i].end, expected[i].end) << "end of record " << i + 1;
        }
    }

    QString madeChanges(int n) const
    {
        return fixture.texts.text(TextKey::E31) + QLatin1Char(' ') + QString::number(n) + QLatin1Char(' ')
               + fixture.texts.text(TextKey::E12);
    }

    QStringList shown() const { return fixture.dialogs.texts(); }

    EngineFixture fixture;
};

} // namespace tolvane::test
