#pragma once

namespace tolvane {
class DocumentStore;
struct Engine;
}

namespace tolvane::test {

// Slow, step-by-step versions of the time repair, written to follow the
// described behaviour word for word (remove one record and search again,
// delete one separator and search again). The fast code must give the same
// records, counts and messages.
void literalRepairTimes(Engine &engine);
bool literalRepairTimesSilently(DocumentStore &store);

} // namespace tolvane::test
