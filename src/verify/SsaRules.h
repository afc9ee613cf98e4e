#pragma once

#include <QStringView>

namespace tolvane {

struct Engine;
class FaultSink;

// Verification rules for SSA event lines; counts them into RecordCount.
// Repairs LineStore in place, counts changes, sends the faults that may not
// be repaired and the repairs to the sink.
void VerifySsaEvents(Engine &engine, FaultSink &sink);

} // namespace tolvane
