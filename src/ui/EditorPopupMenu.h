#pragma once

#include "widgets/TextPopupMenu.h"

#include <QMenu>
#include <QPointer>

namespace tolvane {

class DocumentStore;

// The popup menu of the editor zone, and of the search dialog's text box:
// the clipboard commands act on whichever control opened it; marking a line
// for the two-point transform is offered in the editor only.
class EditorPopupMenu : public QMenu, public TextPopupMenu {
    Q_OBJECT

public:
    EditorPopupMenu(const DocumentStore &store, QWidget *editor, QWidget *parent);

    // Enables the commands for component before the menu shows.
    void PopupMenuPopup(QWidget *component);
    void showFor(QWidget *component, const QPoint &globalPosition) override;

    QAction *CutMenu = nullptr;
    QAction *CopyMenu = nullptr;
    QAction *PasteMenu = nullptr;
    QAction *DeleteMenu = nullptr;
    QAction *SelectAllMenu = nullptr;
    QAction *PopupSeparator = nullptr;
    // The marks for the two-point transform are commands of the window,
    // which puts them in this submenu.
    QMenu *MarkTheLineNumberMenu = nullptr;
    QAction *ForTheFirstPointMenu = nullptr;
    QAction *ForTheSecondPointMenu = nullptr;

private:
    void CutMenuClick();
    void CopyMenuClick();
    void PasteMenuClick();
    void DeleteMenuClick();
    void SelectAllMenuClick();

    const DocumentStore &m_store;
    QWidget *m_editor;
    QPointer<QWidget> m_component;
};

} // namespace tolvane
