#pragma once

namespace tolvane {
class DocumentStore;
struct Engine;
}

namespace tolvane::test {

// Slow, one-at-a-time versions of the time repair: remove one record and
// search again, delete one separator or tag and search again. The fast code
// must give the same records, counts and messages.
void literalRepairTimes(Engine &engine);
bool literalRepairTimesSilently(DocumentStore &store);

} // namespace tolvane::test
