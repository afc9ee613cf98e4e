#pragma once

#include <QStringView>

namespace tolvane {

struct Engine;

// Verification rules for SSA event lines; counts them into RecordCount.
// Repairs LineStore in place, counts changes, reports the first fault that
// may not be repaired through ReportLineFault.
void VerifySsaEvents(Engine &engine);

} // namespace tolvane
