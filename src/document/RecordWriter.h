#pragma once

#include <QString>

namespace tolvane {

class DocumentStore;
struct Engine;

// Writes the records into LineStore and the editor text in the form that
// TimingBase names, translating formatting marks on the way, and keeps the
// caret on its line.
void LinesInText(Engine &engine);

// LinesInText for a change the program made itself: the editor's change
// handler does not take the new text for the user's edit.
void ProgramLinesInText(Engine &engine);

// The records as LineStore lines and one CR LF text, without touching the
// editor; LinesInText builds on it.
QString writeRecords(DocumentStore &store, bool commaInSubRip);

} // namespace tolvane
