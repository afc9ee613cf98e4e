#pragma once

#include <QString>
#include <QStringView>

namespace tolvane {

class DocumentStore;
struct Engine;

// Writes the records into LineStore and the editor text in the form that
// TimingBase names, translating formatting marks on the way (and dropping
// SubRip display lines without text, see writeRecords), and keeps the caret
// on its line.
void LinesInText(Engine &engine);

// LinesInText for a change the program made itself: the editor's change
// handler does not take the new text for the user's edit.
void ProgramLinesInText(Engine &engine);

// The first record whose start or end SubRip form cannot write (100 hours
// or more), or 0 when every one fits.
int firstRecordPastTimeText(const DocumentStore &store);

// True when SubRip form can write every record; otherwise says which record
// cannot be written and returns false.
bool recordsFitTimeText(Engine &engine);

// The refusal that names record `record` as holding a time of 100 hours or
// more.
void showTimePastLimit(Engine &engine, int record);

// The records as LineStore lines and one CR LF text, without touching the
// editor; LinesInText builds on it. In SubRip form a display line without
// text would end its block when the text is read again: it is taken out of
// the record and counted in ChangeCount.
QString writeRecords(DocumentStore &store, bool commaInSubRip);

// Whether writing a record text in SubRip form takes display lines without
// text out of it.
bool writingDropsDisplayLines(QStringView text);

} // namespace tolvane
