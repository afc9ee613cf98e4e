/*
 * Turns a list of command declarations into the window's menu items, buttons and key bindings, and
 * keeps their enabled states in line with a set of facts. The constructor stores the declarations
 * and collects their captions; buildMenus() must run before buildToolBar(), which reads the
 * actions it made, and follow() and bindKeys() look up controls that must exist by then. Menu
 * items, buttons and bound keys lead to runOf(), which passes the declaration to the window.
 * Connections and bound keys refer to elements of m_commands, so that vector must not grow or be
 * reordered once building has begun.
 */
#include "ui/CommandCatalogue.h"

#include "ui/MainForm.h"
#include "widgets/HoverControls.h"
#include "widgets/PanelControls.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

namespace tolvane {

namespace {

// Everything a tool button shows of its action, except the enabled state.
void takeLook(QAction *button, const QAction *menu)
{
    // The shortcut is not copied: two enabled actions with the same key in one window make it
    // ambiguous to Qt, which then triggers neither.
    button->setText(menu->text());
    button->setIconText(menu->iconText());
    button->setIcon(menu->icon());
    button->setToolTip(menu->toolTip());
    button->setStatusTip(menu->statusTip());
    button->setWhatsThis(menu->whatsThis());
}

struct MenuDeclaration {
    CommandMenu menu;
    const char *name;
    TextKey caption;
};

// The menus of the bar, in order; the window puts the language menu before
// Help.
constexpr MenuDeclaration BarMenus[] = {
    {CommandMenu::File, "FileMenu", TextKey::M1},
    {CommandMenu::Edit, "EditMenu", TextKey::M10},
    {CommandMenu::Help, "HelpMenu", TextKey::M8},
};

bool holds(Facts facts, Facts rule)
{
    // All bits of rule must be set, so an empty rule holds for any facts. With rule 0b110, facts
    // 0b111 pass and facts 0b010 do not.
    return (facts & rule) == rule;
}

} // namespace

// Hands the keys typed into the watched controls to the catalogue.
class CommandCatalogue::KeyWatcher : public QObject {
public:
    KeyWatcher(CommandCatalogue &catalogue, QObject *parent)
        : QObject(parent)
        , m_catalogue(catalogue)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type is tested first because the cast is valid for key events only. Returning true
        // keeps the key from the control; any other event goes on to it.
        return event->type() == QEvent::KeyPress
            && m_catalogue.keyTyped(watched, *static_cast<const QKeyEvent *>(event));
    }

private:
    CommandCatalogue &m_catalogue;
};

CommandCatalogue::CommandCatalogue(TMainForm &window, std::vector<CommandDeclaration> declarations)
    : m_window(window)
{
    for (const MenuDeclaration &menu : BarMenus)
        m_captions.push_back({menu.name, menu.caption});
    for (CommandDeclaration &declaration : declarations) {
        // A command with both controls is captioned through its menu item; a tool button then
        // takes the text from the action it shows.
        const char *control = declaration.menuItem ? declaration.menuItem : declaration.button;
        if (declaration.caption)
            m_captions.push_back({control, *declaration.caption, CaptionPart::Text, declaration.captionSuffix});
        if (declaration.hint)
            m_captions.push_back({control, *declaration.hint, CaptionPart::ToolTip, declaration.hintSuffix});
        // Moved last, since the lines above still read the declaration. Growth of the vector is no
        // problem here, as references to its elements are taken only by the later build calls.
        m_commands.push_back({std::move(declaration)});
    }
}

CommandCatalogue::~CommandCatalogue()
{
    // The watched controls may outlive the catalogue within the window.
    delete m_keyWatcher;
}

void CommandCatalogue::runOf(const Built &built)
{
    // A declaration without a run function still gets its controls, but using them does nothing.
    if (built.declaration.run)
        m_window.runCommand(built.declaration);
}

void CommandCatalogue::buildMenus(QMenuBar *bar, QMenu *popup, QMenu *markLine)
{
    for (const MenuDeclaration &declaration : BarMenus) {
        // The title stays empty until applyTexts(), which finds the menu by the object name set
        // below; the constructor registered its caption under the same name.
        QMenu *menu = bar->addMenu(QString());
        menu->setObjectName(QLatin1String(declaration.name));
        m_menus[int(declaration.menu)] = menu;
    }
    m_menus[int(CommandMenu::EditorPopup)] = popup;
    m_menus[int(CommandMenu::MarkTheLineNumber)] = markLine;
    // What a menu held before comes after its commands.
    QAction *tails[int(CommandMenu::Count)] = {};
    // Read before any command goes in, or the first command would itself become the tail.
    // Inserting each one before the tail keeps the declared order: a menu holding X, given
    // commands A and B, reads A, B, X. An empty menu has a null tail, and Qt then appends.
    for (int which = 0; which < int(CommandMenu::Count); ++which)
        if (m_menus[which] && !m_menus[which]->actions().isEmpty())
            tails[which] = m_menus[which]->actions().first();
    for (Built &built : m_commands) {
        const CommandDeclaration &declaration = built.declaration;
        if (!declaration.menuItem)
            continue;
        QMenu *menu = m_menus[int(declaration.menu)];
        QAction *tail = tails[int(declaration.menu)];
        // A declaration with a menu item must name one of the menus filled in above; the slot of
        // CommandMenu::None stays null.
        Q_ASSERT(menu);
        if (declaration.separatorBefore)
            menu->insertSeparator(tail);
        auto *action = new QAction(menu);
        menu->insertAction(tail, action);
        action->setObjectName(QLatin1String(declaration.menuItem));
        // The first key of the list is the primary one, which the menu displays.
        if (declaration.otherShortcut.isEmpty())
            action->setShortcut(declaration.shortcut);
        else
            action->setShortcuts({declaration.shortcut, declaration.otherShortcut});
        action->setCheckable(declaration.checkable);
        built.menuAction = action;
        built.buttonAction = action;
        QObject::connect(action, &QAction::triggered, &m_window, [this, &built] { runOf(built); });
        if (declaration.button && declaration.buttonRule != declaration.menuRule) {
            // Its trigger is passed on as a signal, not through QAction::trigger(), so the button
            // runs the command even while the menu item is disabled.
            QAction *button = new QAction(&m_window);
            button->setObjectName(QLatin1String(declaration.menuItem) + QStringLiteral("Button"));
            // This copies what is set so far; later captions, icons and hints arrive through
            // changed(). Enabling the item emits that signal too, and the button's own state
            // survives because takeLook() leaves it out.
            takeLook(button, action);
            QObject::connect(action, &QAction::changed, button, [button, action] { takeLook(button, action); });
            // What the command runs listens to the menu item's action.
            QObject::connect(button, &QAction::triggered, action, &QAction::triggered);
            built.buttonAction = button;
        }
    }
    // Asked again as a menu opens, whatever a command forgot to report.
    for (QMenu *menu : m_menus)
        if (menu)
            QObject::connect(menu, &QMenu::aboutToShow, &m_window, [this] { m_window.facts().refresh(); });
}

void CommandCatalogue::buildToolBar(QBoxLayout *bar, QWidget *parent, QWidget *freePart)
{
    for (Built &built : m_commands) {
        const CommandDeclaration &declaration = built.declaration;
        if (declaration.place != CommandButton::ToolBar)
            continue;
        if (declaration.spaceBefore > 0)
            bar->addSpacing(declaration.spaceBefore);
        // With stretch factor 1 the free part takes the spare width and pushes this button and the
        // later ones to the far end.
        if (declaration.stretchBefore)
            bar->addWidget(freePart, 1);
        auto *button = new TMySpeedButton(parent);
        button->setObjectName(QLatin1String(declaration.button));
        // The button shows its command's menu item: the item's action holds
        // the shortcut, the hint and the icon.
        if (declaration.iconText) {
            // Set on the item's action even when the button has its own, which receives the text
            // through changed(). A tool bar command therefore needs a menu item.
            built.menuAction->setIconText(QString::fromUtf16(declaration.iconText));
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        } else {
            built.menuAction->setIcon(parent->style()->standardIcon(declaration.icon));
            // Only the tool button is to show the icon; the menu item stays plain text.
            built.menuAction->setIconVisibleInMenu(false);
        }
        button->setDefaultAction(built.buttonAction);
        button->setIconSize(QSize(22, 22));
        button->setMinimumSize(30, 30);
        bar->addWidget(button);
        built.button = button;
    }
}

void CommandCatalogue::buildPanelButtons(CommandButton place, QBoxLayout *column, QWidget *parent)
{
    // Made at the first radio button, so other places get no group. A button group is exclusive by
    // default: checking one button unchecks the rest.
    QButtonGroup *choice = nullptr;
    for (Built &built : m_commands) {
        const CommandDeclaration &declaration = built.declaration;
        if (declaration.place != place)
            continue;
        QAbstractButton *button = nullptr;
        if (place == CommandButton::SaveAsType) {
            button = new QRadioButton(QString::fromUtf16(declaration.iconText), parent);
            button->setObjectName(QLatin1String(declaration.button));
            if (!choice)
                choice = new QButtonGroup(parent);
            choice->addButton(button);
        } else {
            button = newButton(declaration.button, parent);
        }
        // These buttons show no action, so the click is connected to the command directly.
        QObject::connect(button, &QAbstractButton::clicked, &m_window, [this, &built] { runOf(built); });
        column->addWidget(button);
        built.button = button;
    }
}

TMyBitBtn *CommandCatalogue::timingButton(const char *name, QWidget *parent)
{
    for (Built &built : m_commands) {
        const CommandDeclaration &declaration = built.declaration;
        if (declaration.place != CommandButton::TimingPanels || qstrcmp(declaration.button, name) != 0)
            continue;
        TMyBitBtn *button = newButton(declaration.button, parent);
        QObject::connect(button, &QPushButton::clicked, &m_window, [this, &built] { runOf(built); });
        built.button = button;
        return button;
    }
    // An unknown name stops a debug build. A release build still returns a button, so the caller
    // gets no null, but it is tied to no command.
    Q_ASSERT(false);
    return newButton(name, parent);
}

void CommandCatalogue::follow(QObject *root, const std::vector<FollowingControl> &following)
{
    for (const FollowingControl &control : following) {
        QObject *found = root->findChild<QObject *>(QLatin1String(control.name));
        Q_ASSERT(found);
        // A submenu is enabled through the action that stands for it in its parent menu. A name
        // that was not found leaves found null, which refresh() passes over because both of its
        // casts give null.
        if (auto *menu = qobject_cast<QMenu *>(found))
            found = menu->menuAction();
        m_followers.push_back({found, control.rule});
    }
}

void CommandCatalogue::bindKeys(QObject *root)
{
    // One watcher serves every call and every control. Installing it again on the same control
    // does not make it see a key twice.
    if (!m_keyWatcher)
        m_keyWatcher = new KeyWatcher(*this, &m_window);
    for (const Built &built : m_commands) {
        for (const char *name : built.declaration.shortcutIn) {
            // findChild() searches only below root, so root's own name is compared separately.
            QObject *control = root->objectName() == QLatin1String(name)
                ? root
                : root->findChild<QObject *>(QLatin1String(name));
            Q_ASSERT(control);
            if (!control)
                continue;
            control->installEventFilter(m_keyWatcher);
            m_keys.push_back({control, &built});
        }
    }
}

bool CommandCatalogue::keyTyped(const QObject *control, const QKeyEvent &key)
{
    // Only the four shift states count: a key of the keypad or of another
    // layout group is the same key.
    const Qt::KeyboardModifiers shifts
        = key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Ctrl with the keypad's 5 loses its keypad flag above and so equals a declared Ctrl+5. The
    // comparison covers the whole sequence, so a shortcut of several strokes cannot match a single
    // key press.
    const QKeySequence typed(QKeyCombination(shifts, Qt::Key(key.key())));
    for (const BoundKey &bound : m_keys) {
        if (bound.control != control || bound.command->declaration.shortcut != typed)
            continue;
        const Built &built = *bound.command;
        // The button decides if there is one, and it also counts as disabled while a parent widget
        // is. Without a button the menu item decides; with neither, the command does not run.
        const bool enabled
            = built.button ? built.button->isEnabled() : built.menuAction && built.menuAction->isEnabled();
        if (enabled)
            runOf(built);
        // The key is consumed even when the command is disabled, so the control does not act on it
        // instead.
        return true;
    }
    return false;
}

void CommandCatalogue::applyTexts(QObject *root, const InterfaceTexts &texts) const
{
    applyCaptions(root, m_captions, texts);
}

void CommandCatalogue::refresh(Facts facts)
{
    // A shared action is set once, by menuRule. An action of the button's own follows buttonRule,
    // and a button without a menu item is set directly. A tool button's state must go through its
    // action, which would otherwise overwrite it at the next change.
    for (const Built &built : m_commands) {
        const CommandDeclaration &declaration = built.declaration;
        if (built.menuAction)
            built.menuAction->setEnabled(holds(facts, declaration.menuRule));
        if (built.buttonAction && built.buttonAction != built.menuAction)
            built.buttonAction->setEnabled(holds(facts, declaration.buttonRule));
        if (!built.menuAction && built.button)
            built.button->setEnabled(holds(facts, declaration.buttonRule));
        // Asked after each change of facts, so it replaces the fixed caption that applyTexts()
        // gives the item.
        if (declaration.liveCaption && built.menuAction)
            built.menuAction->setText(declaration.liveCaption(m_window));
    }
    for (const Follower &follower : m_followers) {
        if (auto *widget = qobject_cast<QWidget *>(follower.control))
            widget->setEnabled(holds(facts, follower.rule));
        else if (auto *action = qobject_cast<QAction *>(follower.control))
            action->setEnabled(holds(facts, follower.rule));
    }
}

QMenu *CommandCatalogue::menu(CommandMenu which) const
{
    // Null for CommandMenu::None, and for the others until buildMenus() has run.
    return m_menus[int(which)];
}

QAction *CommandCatalogue::action(const char *menuItem) const
{
    // Names are compared by content, not by pointer. A known item yields null until buildMenus()
    // has made its action.
    for (const Built &built : m_commands)
        if (built.declaration.menuItem && qstrcmp(built.declaration.menuItem, menuItem) == 0)
            return built.menuAction;
    Q_ASSERT(false);
    return nullptr;
}

QAbstractButton *CommandCatalogue::button(const char *name) const
{
    for (const Built &built : m_commands)
        if (built.declaration.button && qstrcmp(built.declaration.button, name) == 0)
            return built.button;
    // Reached for undeclared names only; a declared button that is not built yet returns null from
    // the loop.
    Q_ASSERT(false);
    return nullptr;
}

} // namespace tolvane
