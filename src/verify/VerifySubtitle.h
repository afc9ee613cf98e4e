#pragma once

namespace tolvane {

class DocumentStore;
class FaultSink;
struct Engine;

// Checks LineStore against the rules of the detected kind, repairing what
// may be repaired and reporting the first fault that may not. Sets
// VerificationPassed.
void VerifySubtitle(Engine &engine);
// The same rules, sending what they meet to the sink, which decides whether
// they stop at the first fault. Sets VerificationPassed (true: no fault).
void VerifySubtitle(Engine &engine, FaultSink &sink);

// Removes trailing spaces and backspaces, then leading spaces, from every
// line; one change per character, each trimmed line told to the sink.
void TrimLinePass(DocumentStore &store, FaultSink *sink = nullptr);

} // namespace tolvane
