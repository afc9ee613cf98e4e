#pragma once

#include "commands/OpenFile.h"
#include "document/DocumentStore.h"
#include "document/SaveFile.h"
#include "document/SubtitleKind.h"
#include "document/SubtitleReading.h"
#include "support/EngineFixture.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tolvane::test {

// One record as a test expects it: times in milliseconds, lines joined by |.
struct ExpectedRecord {
    qint32 start;
    qint32 end;
    QString text;
};

// The store holds exactly these records; a failure names the record.
inline void expectRecords(const DocumentStore &store, const std::vector<ExpectedRecord> &expected)
{
    if (store.RecordCount != int(expected.size())) {
        ADD_FAILURE() << store.RecordCount << " records instead of " << expected.size();
        return;
    }
    for (int k = 1; k <= store.RecordCount; ++k) {
        const ExpectedRecord &e = expected[size_t(k - 1)];
        EXPECT_EQ(store.RecordStart[k], e.start) << "start of record " << k;
        EXPECT_EQ(store.RecordEnd[k], e.end) << "end of record " << k;
        EXPECT_EQ(store.RecordText[k], e.text) << "text of record " << k;
    }
}

// A reader took a text of fileKind and converted it into this SubRip form
// text, leaving out `dropped` pieces.
inline void expectConverted(const std::optional<SubtitleReading> &reading, SubtitleKind fileKind,
                            const QString &text, int dropped)
{
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->kind, SubtitleKind::SubRip);
    EXPECT_EQ(reading->fileKind, fileKind);
    EXPECT_TRUE(reading->converted);
    EXPECT_EQ(reading->text, text);
    EXPECT_EQ(reading->dropped, dropped);
}

// Saves the document of f, shown in SubRip form, to path and opens that file
// in a fresh engine: it must open as SubRip without a message, with the same
// editor text and exactly the expected records. To the document's own name
// it is written as Save writes it, to any other name as Save as does.
inline void expectSubRipRoundTrip(EngineFixture &f, const QString &path,
                                  const std::vector<ExpectedRecord> &expected)
{
    SCOPED_TRACE("saved in SubRip form and opened again");
    const bool saved
        = path == f.store.OpenFileName ? writeDocumentFile(f.engine) : saveDocumentAs(f.engine, path);
    ASSERT_TRUE(saved) << f.dialogs.texts().join('/').toStdString();
    EngineFixture again;
    again.store.OpenFileName = path;
    ASSERT_TRUE(OpenFile(again.engine)) << again.dialogs.texts().join('/').toStdString();
    EXPECT_EQ(again.store.Kind, SubtitleKind::SubRip);
    EXPECT_TRUE(again.store.Verified);
    EXPECT_TRUE(again.store.VerificationPassed);
    EXPECT_TRUE(again.dialogs.texts().isEmpty()) << again.dialogs.texts().join('/').toStdString();
    EXPECT_EQ(again.editor.text(), f.editor.text());
    expectRecords(again.store, expected);
}

} // namespace tolvane::test
