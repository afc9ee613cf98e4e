#pragma once

#include <QString>

namespace tolvane {

struct Engine;

// Writes the editor text to OpenFileName in the document's encoding, after
// moving the previous file to its backup name when backups are on. The new
// content goes through a temporary file, so a failed write never leaves a
// truncated file behind. On success the document is unchanged again.
// Returns SaveProceed: false only when a file operation failed and its
// error was shown.
bool writeDocumentFile(Engine &engine);

// The refusal of a text the encoding cannot hold, naming the file and, for a
// verified document, the subtitle holding the character at bad.
QString unencodableRefusal(const Engine &engine, const QString &name, const QString &text, int bad);

// Replaces the file name leads to (links followed, the links kept) with
// bytes under the save rules: when backups are on, the previous file becomes
// backup, unless backup is the file the document was read from, which is
// never given up (an error says so and nothing is written). The new content
// is written aside first, so a failure leaves the previous file in place.
// permissions: the mode the file (and a backup made) gets; 0 keeps those of
// the file replaced. False after an error was shown.
// A subtitle's "Can't write in" names the file in quotes; a text file's
// names it bare.
enum class WrittenName { Quoted, Bare };
bool writeKeepingBackup(Engine &engine, const QString &name, const QString &backup, const QByteArray &bytes,
                        int permissions, WrittenName shown = WrittenName::Quoted);

// Whether Save as may write chosenPath: yes when no other file of that name
// exists, otherwise the user is asked before it is overwritten.
bool confirmOverwrite(Engine &engine, const QString &chosenPath);

// Save as with the name already settled: the document takes the new name,
// is written as above and becomes the file Reload reads. LoadedFileName
// stays as it was.
bool writeDocumentAs(Engine &engine, const QString &chosenPath);

// Both of the above: No to the overwrite question leaves everything as it
// was and returns false.
bool saveDocumentAs(Engine &engine, const QString &chosenPath);

// The unverified-text question: true when the user wants to save anyway.
bool confirmSaveUnverified(Engine &engine);

} // namespace tolvane
