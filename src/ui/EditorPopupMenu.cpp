/*
 * Opens one popup menu for different text boxes and runs its clipboard commands on the box it was
 * opened for. showFor() has PopupMenuPopup() remember the box and report its facts to the window
 * state, then shows the menu. The commands reach the box later through onComponent(), using a
 * guarded pointer that turns null if the box is destroyed meanwhile.
 */
#include "ui/EditorPopupMenu.h"

#include "ui/WindowState.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace tolvane {

namespace {

// Runs the command on whichever control opened the popup: the editor or the
// search dialog's text box.
template <typename EditCommand, typename LineCommand>
void onComponent(QWidget *component, EditCommand editCommand, LineCommand lineCommand)
{
    // A null component, or one of another type, fails both casts and the command does nothing.
    if (auto *edit = qobject_cast<QPlainTextEdit *>(component))
        editCommand(edit);
    else if (auto *line = qobject_cast<QLineEdit *>(component))
        lineCommand(line);
}

} // namespace

EditorPopupMenu::EditorPopupMenu(WindowState &state, QWidget *editor, QWidget *parent)
    : QMenu(parent)
    , m_state(state)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("PopupMenu"));
    // The commands' items come before these.
    PopupSeparator = addSeparator();
    MarkTheLineNumberMenu = addMenu(QString());
    MarkTheLineNumberMenu->setObjectName(QStringLiteral("MarkTheLineNumberMenu"));
}

void EditorPopupMenu::PopupMenuPopup(QWidget *component)
{
    m_component = component;
    const auto fact = [](bool holds, Facts which) { return holds ? which : Facts(0); };
    const bool clipboardText = !QApplication::clipboard()->text().isEmpty();
    // Any box but the editor counts as in use, whether or not a document is loaded.
    bool inUse = true;
    bool selected = false;
    bool text = false;
    // Tested before the casts, because the editor is a QPlainTextEdit too and would otherwise be
    // treated like the dialog's box.
    if (component == m_editor) {
        // The editor takes the commands while it shows a document.
        inUse = m_state.holds(Fact::Loaded);
        const auto *editor = qobject_cast<const QPlainTextEdit *>(m_editor);
        selected = editor && editor->textCursor().hasSelection();
        // A loaded document counts as text even when it is empty.
        text = inUse;
    } else if (const auto *edit = qobject_cast<const QPlainTextEdit *>(component)) {
        // Another text box (the search dialog's): its own selection and
        // text, and nothing of the editor's.
        selected = edit->textCursor().hasSelection();
        text = !edit->document()->isEmpty();
    } else if (const auto *line = qobject_cast<const QLineEdit *>(component)) {
        selected = line->hasSelectedText();
        text = !line->text().isEmpty();
    }
    const bool marking = component == m_editor && inUse;
    PopupSeparator->setVisible(marking);
    MarkTheLineNumberMenu->menuAction()->setVisible(marking);
    // A line edit with "abc" selected and an empty clipboard reports in use, selection and text. A
    // loaded editor with no selection reports in use, text and editor.
    m_state.setPopupTarget(fact(inUse, Fact::PopupTargetInUse) | fact(selected, Fact::PopupTargetSelection)
                           | fact(text, Fact::PopupTargetText) | fact(clipboardText, Fact::ClipboardText)
                           | fact(marking, Fact::PopupTargetEditor));
}

void EditorPopupMenu::showFor(QWidget *component, const QPoint &globalPosition)
{
    PopupMenuPopup(component);
    // popup() emits aboutToShow, so facts refreshed at that moment must already describe this box.
    // It also returns without waiting for a choice, which is why the box is kept in m_component.
    popup(globalPosition);
}

void EditorPopupMenu::CutMenuClick()
{
    onComponent(m_component.data(), [](QPlainTextEdit *e) { e->cut(); }, [](QLineEdit *l) { l->cut(); });
}

void EditorPopupMenu::CopyMenuClick()
{
    onComponent(m_component.data(), [](QPlainTextEdit *e) { e->copy(); }, [](QLineEdit *l) { l->copy(); });
}

void EditorPopupMenu::PasteMenuClick()
{
    onComponent(m_component.data(), [](QPlainTextEdit *e) { e->paste(); }, [](QLineEdit *l) { l->paste(); });
}

void EditorPopupMenu::DeleteMenuClick()
{
    // The selection demanded by the item's rule matters here: without one, QLineEdit::del()
    // removes the character right of the cursor.
    onComponent(
        m_component.data(),
        [](QPlainTextEdit *e) {
            // A text cursor edits the document directly and ignores the box's read-only flag, so
            // the flag is checked first.
            if (!e->isReadOnly())
                e->textCursor().removeSelectedText();
        },
        [](QLineEdit *l) { l->del(); });
}

void EditorPopupMenu::SelectAllMenuClick()
{
    onComponent(m_component.data(), [](QPlainTextEdit *e) { e->selectAll(); }, [](QLineEdit *l) { l->selectAll(); });
}

} // namespace tolvane
