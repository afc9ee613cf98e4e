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

// Save as with the name the user chose: asks before overwriting another
// existing file (No leaves everything as it was and returns false), then
// writes as above and makes the file the one Reload reads.
bool saveDocumentAs(Engine &engine, const QString &chosenPath);

// The unverified-text question: true when the user wants to save anyway.
bool confirmSaveUnverified(Engine &engine);

} // namespace tolvane
