#pragma once

#include <QStringView>

namespace tolvane {

struct Engine;

// Verification rules for SubRip blocks: counters, empty lines, time lines; sets RecordCount.
// Repairs LineStore in place, counts changes, reports the first fault that
// may not be repaired through ReportLineFault.
void VerifySubRipBlocks(Engine &engine);

} // namespace tolvane
