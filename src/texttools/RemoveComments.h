#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

namespace tolvane {

struct Engine;
class DocumentStore;

// The four boxes of the dialog; all ticked when it opens.
struct RemoveCommentsSettings {
    bool braces = true;          // groups in braces
    bool bracesWithColon = true; // ... only those holding a ":"
    bool angleBrackets = true;
    bool squareBrackets = true;

    bool operator==(const RemoveCommentsSettings &) const = default;
};

// One pass over a record text: a group runs from an opener to the first
// closer after it when no other opener comes first; it is removed with its
// brackets when it qualifies (with colonOnly, only when a ":" stands
// inside), and removing it may close a group around it. The text ends as
// repeatedly removing the first qualifying group from the start would leave
// it, in one walk. Returns the number of groups removed.
int removeGroups(QString &text, QChar opener, QChar closer, bool colonOnly);

// The enabled passes over one text in their order: braces, angle
// brackets, square brackets. Returns the groups removed.
int removeComments(QString &text, const RemoveCommentsSettings &settings);

// Deletes every record whose text is empty, the later ones closing up in
// order. Returns how many were deleted.
int deleteEmptyRecords(DocumentStore &store);

// The command after its dialog. When at least one group went, the records
// left without text are deleted too (each a change), the editor is
// rewritten and the count reported; otherwise "No change". Without a
// document only the no-subtitle notice runs.
void RemoveComments(Engine &engine, const RemoveCommentsSettings &settings);

} // namespace tolvane
