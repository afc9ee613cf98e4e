#pragma once

namespace tolvane {

class DocumentStore;
struct Engine;

// Repairs the records after parsing (empty texts, missing values, overlaps,
// repeats, separators, repeated opening tags) and reports what it cannot
// repair, or the number of changes of the whole cycle. Sets
// VerificationPassed.
void RepairTimes(Engine &engine);

// The same repairs once, silently; true when the records came out consistent.
bool RepairTimesSilently(DocumentStore &store);

} // namespace tolvane
