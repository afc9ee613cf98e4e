#pragma once

// What every fuzz target checks: a broken promise stops the run as a crash,
// so that libFuzzer keeps the input.

#include "document/DocumentStore.h"
#include "document/TextEncoding.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace tolvane::fuzz {

// The failed check names its line in the target's file.
inline void check(bool condition, const char *file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (!condition) {
        std::fprintf(stderr, "check failed at %s:%d\n", file, line);
        std::abort();
    }
}

// The counts inside the store: what every document keeps.
inline void checkCounts(const DocumentStore &store)
{
    check(store.LineCount >= 0 && store.LineCount <= MaxEntries);
    check(store.RecordCount >= 0 && store.RecordCount <= MaxEntries);
}

// The counts, every record ending after it starts and before the next one
// starts: what a verified document promises.
inline void checkRecords(const DocumentStore &store)
{
    checkCounts(store);
    for (int k = 1; k <= store.RecordCount; ++k) {
        check(store.RecordStart[k] < store.RecordEnd[k]);
        if (k < store.RecordCount)
            check(store.RecordEnd[k] <= store.RecordStart[k + 1]);
    }
}

// The fuzz input as a file on disk, for the readers that take a path.
inline void writeFuzzFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

// The input as the editor holds it after the user pasted it: decoded, every
// line break CR LF.
inline QString pastedEditorText(const QByteArray &bytes)
{
    QString text = decodeText(bytes).text;
    text.remove(u'\r');
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

} // namespace tolvane::fuzz
