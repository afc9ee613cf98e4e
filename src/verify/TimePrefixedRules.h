#pragma once

#include <QStringView>

namespace tolvane {

struct Engine;

// Verification rules for time-prefixed lines hh:mm:ss:text.
// Repairs LineStore in place, counts changes, reports the first fault that
// may not be repaired through ReportLineFault.
void VerifyTimePrefixedLines(Engine &engine);

} // namespace tolvane
