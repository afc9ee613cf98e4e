#pragma once

#include <QStringView>

namespace tolvane {

struct Engine;

// Verification rules for MicroDVD lines: brace frame of start and end values; removes empty lines.
// Repairs LineStore in place, counts changes, reports the first fault that
// may not be repaired through ReportLineFault.
void VerifyMicroDvdLines(Engine &engine);

} // namespace tolvane
