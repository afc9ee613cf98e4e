#pragma once

#include "document/TextEncoding.h"

#include <QString>

#include <optional>

namespace tolvane {

class DocumentStore;
struct Engine;

// The encoding the user chose for the file at path in this run, if any.
std::optional<TextEncoding> chosenEncodingFor(const DocumentStore &store, const QString &path);
// The file at path is read by the rule again (the Open command forgets the
// choice).
void forgetChosenEncoding(DocumentStore &store, const QString &path);

// Loads OpenFileName into the empty store, refuses empty, oversized and
// non-text files and unknown kinds, puts the text into the editor and runs
// the first verification cycle. Every refusal shows its message and leaves
// the store empty. Returns whether a document is loaded.
bool OpenFile(Engine &engine);

// Opening without the verification cycle, for the check of the whole text:
// the same refusals and reports, the text in the editor and its lines in
// the store, as the cycle finds them. Returns whether a document is loaded.
bool OpenFileForCheck(Engine &engine);

} // namespace tolvane
