/*
 * Holds one row for each command, pairing the action its menu item shows with the one its tool
 * button shows, and turns requests about a command into calls on those actions. Rows are entered
 * by add and then found by a linear search in row, which the getters and setters go through. For a
 * split command the connections made in add carry texts from menu to button and triggers from
 * button to menu, while the enabled states move only through setEnabled.
 */
#include "ui/CommandStates.h"

#include <QAction>

#include <algorithm>

namespace tolvane {

namespace {

// Everything a tool button shows of its action, except the enabled state.
void takeLook(QAction *button, const QAction *menu)
{
    button->setText(menu->text());
    button->setIconText(menu->iconText());
    button->setIcon(menu->icon());
    button->setToolTip(menu->toolTip());
    button->setStatusTip(menu->statusTip());
    button->setWhatsThis(menu->whatsThis());
}

} // namespace

void CommandStates::add(Command command, QAction *menu, bool splitButton, QObject *parent)
{
    Q_ASSERT(std::none_of(m_rows.cbegin(), m_rows.cend(),
                          [command](const Row &r) { return r.command == command; }));
    QAction *button = menu;
    if (splitButton) {
        // Without a parent given, the menu action owns the button's action and deletes it with
        // itself.
        button = new QAction(parent ? parent : menu);
        button->setObjectName(menu->objectName() + QStringLiteral("Button"));
        takeLook(button, menu);
        button->setEnabled(menu->isEnabled());
        // QAction also emits changed when its enabled state changes, so this runs then too; the
        // button keeps its own state because takeLook leaves that one out.
        QObject::connect(menu, &QAction::changed, button, [button, menu] { takeLook(button, menu); });
        // The command's handlers listen to the menu item's action.
        QObject::connect(button, &QAction::triggered, menu, &QAction::triggered);
    }
    m_rows.append({command, menu, button});
}

const CommandStates::Row &CommandStates::row(Command command) const
{
    const auto found = std::find_if(m_rows.cbegin(), m_rows.cend(),
                                    [command](const Row &r) { return r.command == command; });
    // The command must have been added before. The reference returned points into the list, so it
    // must not be kept across a later add.
    Q_ASSERT(found != m_rows.cend());
    return *found;
}

QAction *CommandStates::menuAction(Command command) const
{
    return row(command).menu;
}

QAction *CommandStates::buttonAction(Command command) const
{
    return row(command).button;
}

void CommandStates::setEnabled(Command command, bool enabled)
{
    setEnabled(command, enabled, enabled);
}

void CommandStates::setEnabled(Command command, bool button, bool menu)
{
    const Row &r = row(command);
    // A shared action has a single state: asked for button false and menu true, it would end up
    // disabled, because the button is set last.
    Q_ASSERT(r.button != r.menu || button == menu);
    r.menu->setEnabled(menu);
    r.button->setEnabled(button);
}

bool CommandStates::buttonEnabled(Command command) const
{
    return row(command).button->isEnabled();
}

bool CommandStates::menuEnabled(Command command) const
{
    return row(command).menu->isEnabled();
}

} // namespace tolvane
