#pragma once

namespace tolvane {

class DocumentStore;
class FaultSink;
struct Engine;

// Repairs the records after parsing (empty texts, missing values, overlaps,
// repeats, separators, repeated opening tags) and reports what it cannot
// repair, or the number of changes of the whole cycle. Sets
// VerificationPassed.
void RepairTimes(Engine &engine);
// The same, sending the faults and (when the sink goes on) the repairs to
// the sink; going on, every fault of the check that found the first is sent.
void RepairTimes(Engine &engine, FaultSink &sink);

// The same repairs once, silently; true when the records came out consistent.
bool RepairTimesSilently(DocumentStore &store);

} // namespace tolvane
