#pragma once

#include <QStringView>

namespace tolvane {

struct Engine;

// Verification rules for SubViewer time lines and the count check.
// Repairs LineStore in place, counts changes, reports the first fault that
// may not be repaired through ReportLineFault.
void VerifySubViewerLines(Engine &engine);

// Likeness of a SubViewer time line hh:mm:ss.cc,hh:mm:ss.cc.
bool IsSubViewerTimeLine(QStringView line);

} // namespace tolvane
