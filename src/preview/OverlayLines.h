#pragma once

#include "document/SubtitleKind.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tolvane {

class DocumentStore;

// The text with every formatting group removed: from an open character to
// the next close character, when no other open character comes between.
// An open character with no close after it, or another open before its
// close, stays.
QString removeTagGroups(const QString &text, QChar open, QChar close);

// The display lines of a record's text over the film: braces groups go in
// MicroDVD form (Frames), angle-bracket tags otherwise; "|" breaks lines.
// An empty text gives one empty line.
QStringList OverlayLinesOf(const QString &recordText, TimingBase base);

// The display lines of records 1..RecordCount, indexed from 1 (entry 0 is
// empty), built when the preview shows and after every rewrite of the text.
std::vector<QStringList> OverlayLines(const DocumentStore &store);

} // namespace tolvane
