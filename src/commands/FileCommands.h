#pragma once

#include <QString>

namespace tolvane {

struct Engine;
class FileDialogs;

// The engine share of the file commands. The window shows what they report,
// then refreshes its commands and captions from the store; where a command
// gives up the document, the window's own share of Reinitialization
// (captions, commands, search state, preview) runs through Engine::emptied
// before the next file is read.

// The store's Reinitialization with the editor emptied and made read-only,
// then the screen's share (Engine::emptied). Every way of opening another
// file and Close go through it.
void reinitializeDocument(Engine &engine);

// Save. Returns SaveProceed: false only when a file operation failed and
// its error was shown.
bool SaveFileMenuClick(Engine &engine, FileDialogs &fileDialogs);

// Save as: the save dialog (again after No to the overwrite question), then
// the write. Returns SaveProceed as Save does.
bool SaveFileAsMenuClick(Engine &engine, FileDialogs &fileDialogs);

// Reload of a changed document after the user agreed. True when the
// document was given up and its file opened again.
bool ReloadFileMenuClick(Engine &engine);

// Re-open with encoding: after Reload's question when the document is
// changed, the user picks an encoding (the document's preselected) and the
// file is opened again in it, with the verification cycle. A choice the
// file opens in holds for that file (Reload, a drop, a hand-over) until the
// user opens it with Open; one it cannot be opened in is not kept. True
// when the document was given up and its file opened again.
bool ReopenWithEncodingMenuClick(Engine &engine);

// Close file, saving first when the user wants it. True when the document
// was closed.
bool CloseFileMenuClick(Engine &engine, FileDialogs &fileDialogs);

// The question before a changed document is given up ("Save changes in"):
// Yes saves, No discards, Cancel keeps the document. True when the caller
// may go on; a document without changes needs no question.
bool askToReplaceDocument(Engine &engine, FileDialogs &fileDialogs);

// A file dropped on the window replaces the document (after the question
// when it is changed). True when the file was opened, successfully or not.
bool openDroppedFile(Engine &engine, FileDialogs &fileDialogs, const QString &path);

// A file handed over by a second instance, as a dropped one but without
// cutting the path. Whether the window is free for it is the window's test.
bool openHandedOverFile(Engine &engine, FileDialogs &fileDialogs, const QString &path);

// The file named on the command line, opened at start-up into the empty
// store. A folder or a missing file is reported instead. True when the file
// was opened, successfully or not.
bool openCommandLineFile(Engine &engine, const QString &path);

// Whether the main window may close: asks about a changed document and, when
// the close goes on, deletes the auto-save copy.
bool closeQuery(Engine &engine, FileDialogs &fileDialogs);

} // namespace tolvane
