#pragma once

#include <QStringView>
#include <QtGlobal>

namespace tolvane {

class DocumentStore;

struct TimePair {
    qint64 start = 0;
    qint64 end = 0;
};

// Fills the records from LineStore for the current kind; clears and sets
// MicroDvdFormatting and SubRipFormatting.
void ParseRecords(DocumentStore &store);

// The times of hh:mm:ss,mmm --> hh:mm:ss,mmm and of hh:mm:ss.cc,hh:mm:ss.cc,
// read from fixed positions without validation.
TimePair ParseSubRipTimes(QStringView line);
TimePair ParseSubViewerTimes(QStringView line);

} // namespace tolvane
