#pragma once

#include <QChar>
#include <QString>

namespace tolvane {
class DocumentStore;
}

namespace tolvane::test {

// The slow, literal forms of comment removal: scan from the start, remove
// the first group that qualifies, start again; delete an empty record, move
// the rest up, look again. The fast code must leave the same texts, records
// and counts.
int literalRemoveGroups(QString &text, QChar opener, QChar closer, bool colonOnly);
int literalDeleteEmptyRecords(DocumentStore &store);

} // namespace tolvane::test
