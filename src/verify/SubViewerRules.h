#pragma once

#include <QStringView>

namespace tolvane {

struct Engine;
class FaultSink;

// Verification rules for SubViewer time lines and the count check.
// Repairs LineStore in place, counts changes, sends the faults that may not
// be repaired and the repairs to the sink.
void VerifySubViewerLines(Engine &engine, FaultSink &sink);

// Likeness of a SubViewer time line hh:mm:ss.cc,hh:mm:ss.cc.
bool IsSubViewerTimeLine(QStringView line);

} // namespace tolvane
