#include "ui/EditorPopupMenu.h"

#include "document/DocumentStore.h"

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
    if (auto *edit = qobject_cast<QPlainTextEdit *>(component))
        editCommand(edit);
    else if (auto *line = qobject_cast<QLineEdit *>(component))
        lineCommand(line);
}

QAction *newItem(QMenu *menu, const char *name)
{
    QAction *action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

EditorPopupMenu::EditorPopupMenu(const DocumentStore &store, QWidget *editor, QWidget *parent)
    : QMenu(parent)
    , m_store(store)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("PopupMenu"));
    CutMenu = newItem(this, "CutMenu");
    CopyMenu = newItem(this, "CopyMenu");
    PasteMenu = newItem(this, "PasteMenu");
    PasteMenu->setEnabled(false);
    DeleteMenu = newItem(this, "DeleteMenu");
    SelectAllMenu = newItem(this, "SelectAllMenu");
    PopupSeparator = addSeparator();
    MarkTheLineNumberMenu = addMenu(QString());
    MarkTheLineNumberMenu->setObjectName(QStringLiteral("MarkTheLineNumberMenu"));

    connect(CutMenu, &QAction::triggered, this, &EditorPopupMenu::CutMenuClick);
    connect(CopyMenu, &QAction::triggered, this, &EditorPopupMenu::CopyMenuClick);
    connect(PasteMenu, &QAction::triggered, this, &EditorPopupMenu::PasteMenuClick);
    connect(DeleteMenu, &QAction::triggered, this, &EditorPopupMenu::DeleteMenuClick);
    connect(SelectAllMenu, &QAction::triggered, this, &EditorPopupMenu::SelectAllMenuClick);
}

void EditorPopupMenu::PopupMenuPopup(QWidget *component)
{
    m_component = component;
    const bool clipboardText = !QApplication::clipboard()->text().isEmpty();
    if (component == m_editor) {
        const bool loaded = m_store.DocumentLoaded;
        const auto *editor = qobject_cast<QPlainTextEdit *>(m_editor);
        const bool selected = editor && editor->textCursor().hasSelection();
        PasteMenu->setEnabled(loaded && clipboardText);
        CutMenu->setEnabled(loaded && selected);
        CopyMenu->setEnabled(loaded && selected);
        DeleteMenu->setEnabled(loaded && selected);
        SelectAllMenu->setEnabled(loaded);
        PopupSeparator->setVisible(loaded);
        MarkTheLineNumberMenu->menuAction()->setVisible(loaded);
        return;
    }
    // Another text box (the search dialog's): its own selection and text,
    // and nothing of the editor's.
    bool selected = false;
    bool empty = true;
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(component)) {
        selected = edit->textCursor().hasSelection();
        empty = edit->document()->isEmpty();
    } else if (const auto *line = qobject_cast<const QLineEdit *>(component)) {
        selected = line->hasSelectedText();
        empty = line->text().isEmpty();
    }
    PasteMenu->setEnabled(clipboardText);
    CutMenu->setEnabled(selected);
    CopyMenu->setEnabled(selected);
    DeleteMenu->setEnabled(selected);
    SelectAllMenu->setEnabled(!empty);
    PopupSeparator->setVisible(false);
    MarkTheLineNumberMenu->menuAction()->setVisible(false);
}

void EditorPopupMenu::showFor(QWidget *component, const QPoint &globalPosition)
{
    PopupMenuPopup(component);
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
    onComponent(
        m_component.data(),
        [](QPlainTextEdit *e) {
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
