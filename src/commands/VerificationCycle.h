#pragma once

#include <QString>

namespace tolvane {

class DocumentStore;
class FaultSink;
struct Engine;

// The verification cycle: editor text -> LineStore -> kind -> verification
// and repair -> records -> editor text. Returns whether it passed. The
// window's share (command states, value boxes) follows in the window.
bool TextInLines(Engine &engine);

// Splits the editor text into LineStore: CR ends a line, LF is skipped.
// Splitting stops after line MaxEntries, which is kept whole. The lines view
// the text, which the store keeps.
void EditorTextToLines(const QString &text, DocumentStore &store);
// The rest of the cycle up to the records, which the check of the whole
// text shares: LineStore -> kind -> verification and repair -> records, what
// the rules meet sent to the sink; true when it passed. contentChecked:
// opening has checked that the lines are text.
bool verifyAndParse(Engine &engine, bool contentChecked, FaultSink &sink);

} // namespace tolvane
