#pragma once

#include "widgets/TextPopupMenu.h"

#include <QMenu>
#include <QPointer>

namespace tolvane {

class WindowState;

// The popup menu of the editor zone, and of the search dialog's text box.
// Its items are commands of the window (editorPopupCommands()), which the
// catalogue puts before the marking submenu and enables; as the menu opens
// it reads the facts of the box it opens for into the window's facts, and
// the clipboard commands act on that box. Marking a line for the two-point
// transform is offered in the editor only.
class EditorPopupMenu : public QMenu, public TextPopupMenu {
    Q_OBJECT

public:
    EditorPopupMenu(WindowState &state, QWidget *editor, QWidget *parent);

    // Reads the facts of component, which the commands then act on, before
    // the menu shows.
    void PopupMenuPopup(QWidget *component);
    void showFor(QWidget *component, const QPoint &globalPosition) override;
    // The box the menu was last opened for (none once it is gone).
    QWidget *component() const { return m_component; }

    // What the clipboard commands run on component().
    void CutMenuClick();
    void CopyMenuClick();
    void PasteMenuClick();
    void DeleteMenuClick();
    void SelectAllMenuClick();

    // The window's handles on the items the catalogue made.
    QAction *CutMenu = nullptr;
    QAction *CopyMenu = nullptr;
    QAction *PasteMenu = nullptr;
    QAction *DeleteMenu = nullptr;
    QAction *SelectAllMenu = nullptr;
    QAction *PopupSeparator = nullptr;
    QMenu *MarkTheLineNumberMenu = nullptr;
    QAction *ForTheFirstPointMenu = nullptr;
    QAction *ForTheSecondPointMenu = nullptr;

private:
    WindowState &m_state;
    QWidget *m_editor;
    QPointer<QWidget> m_component;
};

} // namespace tolvane
