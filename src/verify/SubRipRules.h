#pragma once

#include <QStringView>

namespace tolvane {

struct Engine;
class FaultSink;

// Verification rules for SubRip blocks: counters, empty lines, time lines; sets RecordCount.
// Repairs LineStore in place, counts changes, sends the faults that may not
// be repaired and the repairs to the sink.
void VerifySubRipBlocks(Engine &engine, FaultSink &sink);
// The same, stopping at the first fault with its box.
void VerifySubRipBlocks(Engine &engine);

} // namespace tolvane
