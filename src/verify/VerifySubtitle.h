#pragma once

namespace tolvane {

class DocumentStore;
struct Engine;

// Checks LineStore against the rules of the detected kind, repairing what
// may be repaired and reporting the first fault that may not. Sets
// VerificationPassed.
void VerifySubtitle(Engine &engine);

// Removes trailing spaces and backspaces, then leading spaces, from every
// line; one change per character.
void TrimLinePass(DocumentStore &store);

} // namespace tolvane
