#pragma once

#include <QStringView>

namespace tolvane {

struct Engine;
class FaultSink;

// Verification rules for MicroDVD lines: brace frame of start and end values; removes empty lines.
// Repairs LineStore in place, counts changes, sends the faults that may not
// be repaired and the repairs to the sink.
void VerifyMicroDvdLines(Engine &engine, FaultSink &sink);

} // namespace tolvane
