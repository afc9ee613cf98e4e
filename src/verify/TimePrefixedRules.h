#pragma once

#include <QStringView>

namespace tolvane {

struct Engine;
class FaultSink;

// Verification rules for time-prefixed lines hh:mm:ss:text.
// Repairs LineStore in place, counts changes, sends the faults that may not
// be repaired and the repairs to the sink.
void VerifyTimePrefixedLines(Engine &engine, FaultSink &sink);

} // namespace tolvane
