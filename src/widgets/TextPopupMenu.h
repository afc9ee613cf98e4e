#pragma once

class QPoint;
class QWidget;

namespace tolvane {

// A popup menu of clipboard commands that a text box shows on a right
// click: the search dialog's field shows the main window's editor menu, the
// commands acting on the field.
class TextPopupMenu {
public:
    virtual ~TextPopupMenu() = default;

    // Shows the menu at globalPosition, its commands enabled for component.
    virtual void showFor(QWidget *component, const QPoint &globalPosition) = 0;
};

} // namespace tolvane
