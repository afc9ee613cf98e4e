#pragma once

#include <QString>
#include <QStringView>

namespace tolvane {

class DocumentStore;
struct Engine;

// The two reference points of the two-point transform: a record number
// and the moment it should start, each typed in a box of its own.
enum class TransformPoint { First, Second };

// Characters a point box takes: digits up to 6 (first) or 7 (second) in
// frame units; a time text of 12 characters in time units.
qsizetype pointTextLimit(const DocumentStore &store, TransformPoint point);
QStringView pointPunctuation(const DocumentStore &store);

// The text a point box shows for the point's value in the current unit.
// The second point never shows frame 0.
QString pointText(const DocumentStore &store, TransformPoint point, bool comma);

// The text a point box takes for a moment of the film: its frame at the
// rate in use, or its time text.
QString filmTimeText(const DocumentStore &store, qint64 ms, bool comma);

// Time texts end at 99:59:59,999: the boxes can show the points in time
// units only while both are below 100 hours. Otherwise names the record of
// the first point concerned and returns false.
bool pointsFitTimeText(Engine &engine);

// True for a 12-character time text hh:mm:ss,zzz (or with a dot) whose
// minutes and seconds are below 60.
bool isPointTimeText(QStringView text);

// Leaving a point box: a valid text becomes the point's value, anything
// else gives way to the value in use. Returns the text the box shows.
QString PointExitCheck(DocumentStore &store, TransformPoint point, QStringView text, bool comma);

// The line boxes hold record numbers; they take 5 characters, or as many
// as the document's last record number needs.
constexpr int LineTextLimit = 5;
int lineTextLimit(const DocumentStore &store);

// Leaving a line box: a number becomes the point's record, kept within
// 1..RecordCount. Returns the text the box shows.
QString LineExitCheck(DocumentStore &store, TransformPoint point, QStringView text);

// The record shown on editor line `line`: in MicroDVD form every line is a
// record; in SubRip form the blocks are counted (counter, time, its text
// lines, the empty line). Beyond the last block: RecordCount + 1.
int RecordOfLine(const DocumentStore &store, int line);

} // namespace tolvane
