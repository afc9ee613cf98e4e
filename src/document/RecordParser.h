#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <vector>

namespace tolvane {

class DocumentStore;

struct TimePair {
    qint64 start = 0;
    qint64 end = 0;
};

// Fills the records from LineStore for the current kind; clears and sets
// MicroDvdFormatting and SubRipFormatting.
void ParseRecords(DocumentStore &store);

// The line of LineStore that ParseRecords reads each record's times from
// (entry 0 unused), so that a repair of a record can name its line.
std::vector<int> RecordLines(const DocumentStore &store);

// Lines after the last SubRip block that belong to no block: how many hold
// text, and the first of them. The records cannot keep them.
struct LinesLeftOut {
    int count = 0;
    QString first;
    int firstLine = 0;
};
LinesLeftOut linesAfterLastBlock(const DocumentStore &store);

// The times of hh:mm:ss,mmm --> hh:mm:ss,mmm and of hh:mm:ss.cc,hh:mm:ss.cc,
// read from fixed positions without validation.
TimePair ParseSubRipTimes(QStringView line);
TimePair ParseSubViewerTimes(QStringView line);

} // namespace tolvane
