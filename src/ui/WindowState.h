#pragma once

#include <QObject>

namespace tolvane {

class DocumentStore;

// The named facts the window's commands are enabled by, one bit each: a
// rule is the set of facts it needs, and none is a command always enabled.
namespace Fact {
enum : unsigned {
    NoDocument = 1u << 0,
    Loaded = 1u << 1,
    // The records hold what the editor shows (no document, or verified).
    RecordsCurrent = 1u << 2,
    RecordsStale = 1u << 3,
    // Changed since it was opened, verified or saved.
    Unsaved = 1u << 4,
    // The document's file was on the disk when it was last changed.
    FileOnDisk = 1u << 5,
    PreviewHidden = 1u << 6,
    // A search was made that can be repeated.
    SearchRepeatable = 1u << 7,
    // Timed by frames, or not timed yet: its rate can change.
    FrameBased = 1u << 8,
    // A step of the history (or of the editor's typing) to take back, or
    // one taken back to put again.
    UndoAvailable = 1u << 9,
    RedoAvailable = 1u << 10,
    // Of the text box the editor's popup menu was last opened for (the
    // editor or the search dialog's field), read as the menu opens:
    // it takes the clipboard commands (the editor while a document is
    // loaded, any other box always),
    PopupTargetInUse = 1u << 11,
    // something in it is selected,
    PopupTargetSelection = 1u << 12,
    // it has something to select (the editor: a document, even one emptied
    // by hand; another box: any text),
    PopupTargetText = 1u << 13,
    // and the clipboard held a text to paste; the box is the editor, whose
    // history the popup's Undo and Redo take.
    ClipboardText = 1u << 14,
    PopupTargetEditor = 1u << 15,
};
// The facts the popup menu reads of the box it was opened for.
constexpr unsigned PopupTargetFacts
    = PopupTargetInUse | PopupTargetSelection | PopupTargetText | ClipboardText | PopupTargetEditor;
} // namespace Fact
using Facts = unsigned;

// The one place of the facts the window's commands, title and buttons
// follow. Some are read from the document as they are; the others are what
// the commands report through the methods below, each of which emits
// changed() for everything that follows.
class WindowState : public QObject {
    Q_OBJECT

public:
    explicit WindowState(const DocumentStore &store, QObject *parent = nullptr);

    Facts facts() const;
    bool holds(Facts rule) const { return (facts() & rule) == rule; }
    // Whether the records hold what the editor shows.
    static bool recordsCurrent(const DocumentStore &store);

    // The document was opened, reloaded, verified or emptied: it has
    // something to save exactly when it is changed.
    void documentShown();
    // The document was emptied: nothing to save, no search to repeat.
    void documentEmptied();
    // The user typed into the editor.
    void documentEdited();
    // An operation rewrote the document; fileOnDisk: whether its file is
    // still where it was (a document loaded from a text asks).
    void documentRewritten(bool fileOnDisk);
    // A save ran (or a question kept the document): saved unchanged, it has
    // nothing more to save.
    void documentSaved();
    void setPreviewShown(bool shown);
    void setSearchRepeatable(bool repeatable);
    void setHistory(bool undo, bool redo);
    // A step was taken back or put again: it has something to save unless
    // it is the saved state.
    void documentRestored();
    // The popup menu opens for a box: facts holds what it read of that box
    // (of Fact::PopupTargetFacts only).
    void setPopupTarget(Facts facts);
    // Facts read from the document changed (its name, its form, the texts).
    void refresh();

signals:
    void changed();

private:
    const DocumentStore &m_store;
    bool m_unsaved = false;
    bool m_fileOnDisk = true;
    bool m_previewShown = false;
    bool m_searchRepeatable = false;
    bool m_undo = false;
    bool m_redo = false;
    Facts m_popupTarget = 0;
};

} // namespace tolvane
