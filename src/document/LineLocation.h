#pragma once

#include <QString>

namespace tolvane {

class DocumentStore;
class EditorZone;
struct Engine;

// Line and column of the caret into CaretLine and CaretColumn.
void GetLocNr(DocumentStore &store, const EditorZone &editor);

// Brings line into view with some context, puts the caret on it at column
// and, with highlight, colours the rest of the line to point at a fault.
void GoToLocNr(Engine &engine, int line, int column, bool highlight);

// Puts the caret at the start of the record's first line; true when that
// position lies inside the text.
bool GoToLine(Engine &engine, int record);

// The editor line where the record's text starts: line record in MicroDVD
// form; in SubRip form after the blocks before it (counter, time, text
// lines, blank line each) and its own counter and time lines.
qint64 recordFirstLine(const DocumentStore &store, int record);

// 0-based offset of the start of line (1-based) in a CR LF text; past the
// last line the walk stops at the start of the last line.
int lineStartOffset(const QString &text, int line);

} // namespace tolvane
