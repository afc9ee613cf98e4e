#include "MainFormFixture.h"

#include "ui/CommandDeclaration.h"
#include "ui/VerifyKey.h"
#include "ui/WindowState.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QSet>

namespace tolvane::test {
namespace {

// Each command is declared once: its controls have names of their own, and
// every one of them runs something and is captioned.
TEST(CommandDeclarationsTest, EveryCommandHasUniqueControlsACaptionAndARun)
{
    const std::vector<CommandDeclaration> declarations = windowCommands();
    QSet<QString> names;
    for (const CommandDeclaration &declaration : declarations) {
        const QString name = QLatin1String(declaration.menuItem ? declaration.menuItem : declaration.button);
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(declaration.menuItem || declaration.button);
        EXPECT_TRUE(bool(declaration.run));
        // A button of the tool bar shows its menu item's action.
        if (declaration.place == CommandButton::ToolBar)
            EXPECT_NE(declaration.menuItem, nullptr);
        if (declaration.menuItem)
            EXPECT_NE(declaration.menu, CommandMenu::None);
        for (const char *control : {declaration.menuItem, declaration.button}) {
            if (!control)
                continue;
            EXPECT_FALSE(names.contains(QLatin1String(control)));
            names.insert(QLatin1String(control));
        }
    }
    for (const FollowingControl &control : followingControls())
        EXPECT_FALSE(names.contains(QLatin1String(control.name))) << control.name;
}

// What the commands report moves the facts that Save, Reload and the
// operations follow; the document's own state decides where it must.
TEST(WindowStateTest, ReportsMoveTheFactsByTheDocumentsState)
{
    auto store = std::make_unique<DocumentStore>();
    WindowState state(*store);
    int changes = 0;
    QObject::connect(&state, &WindowState::changed, [&changes] { ++changes; });

    struct Step {
        const char *name;
        bool loaded, verified, changed; // the document when the report comes
        std::function<void(WindowState &)> report;
        Facts holds, fails;
    };
    const Step steps[] = {
        {"empty", false, false, false, [](WindowState &s) { s.documentEmptied(); },
         Fact::NoDocument | Fact::RecordsCurrent | Fact::FileOnDisk | Fact::PreviewHidden | Fact::FrameBased,
         Fact::Loaded | Fact::Unsaved | Fact::RecordsStale | Fact::SearchRepeatable},
        {"opened unchanged", true, true, false, [](WindowState &s) { s.documentShown(); },
         Fact::Loaded | Fact::RecordsCurrent, Fact::Unsaved | Fact::NoDocument},
        {"typed", true, false, true, [](WindowState &s) { s.documentEdited(); },
         Fact::Unsaved | Fact::FileOnDisk | Fact::RecordsStale, Fact::RecordsCurrent},
        {"verified", true, true, true, [](WindowState &s) { s.documentShown(); },
         Fact::Unsaved | Fact::RecordsCurrent, Fact::RecordsStale},
        {"text loaded, file gone", true, true, true, [](WindowState &s) { s.documentRewritten(false); },
         Fact::Unsaved, Fact::FileOnDisk},
        {"save refused: still changed", true, true, true, [](WindowState &s) { s.documentSaved(); },
         Fact::Unsaved, Fact::FileOnDisk},
        {"saved", true, true, false, [](WindowState &s) { s.documentSaved(); }, 0, Fact::Unsaved},
        {"an operation that changed nothing", true, true, false,
         [](WindowState &s) { s.documentRewritten(true); }, 0, Fact::Unsaved},
        {"preview shown, search made", true, true, false,
         [](WindowState &s) {
             s.setPreviewShown(true);
             s.setSearchRepeatable(true);
         },
         Fact::SearchRepeatable, Fact::PreviewHidden},
        {"emptied again", false, false, false, [](WindowState &s) { s.documentEmptied(); }, Fact::NoDocument,
         Fact::SearchRepeatable | Fact::Unsaved},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        store->DocumentLoaded = step.loaded;
        store->Verified = step.verified;
        store->TextEdited = step.changed;
        const int before = changes;
        step.report(state);
        EXPECT_GT(changes, before);
        EXPECT_TRUE(state.holds(step.holds));
        EXPECT_EQ(state.facts() & step.fails, Facts(0));
    }
}

using CommandCatalogueTest = MainFormFixture;

// Save and Reload enable their buttons and menu items by different rules
// once a document's file has gone from the disk; the two states stay apart
// through every refresh, a language change and an opened menu.
TEST_F(CommandCatalogueTest, SplitRulesKeepTheButtonAndTheMenuItemApart)
{
    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    ASSERT_TRUE(open(path));
    moveCaretToEnd();
    type(QStringLiteral(" more"));
    ASSERT_TRUE(form->btnVerifyWritingsClick());

    struct Case {
        const char *name;
        bool fileOnDisk;
        bool saveButton, saveMenu, reloadButton, reloadMenu;
    };
    const Case cases[] = {
        {"file on disk", true, true, true, true, true},
        {"file gone", false, false, true, true, false},
    };
    const auto expectStates = [this](const Case &c) {
        EXPECT_EQ(form->sbSave->isEnabled(), c.saveButton);
        EXPECT_EQ(form->SaveFileMenu->isEnabled(), c.saveMenu);
        EXPECT_EQ(form->sbReload->isEnabled(), c.reloadButton);
        EXPECT_EQ(form->ReloadFileMenu->isEnabled(), c.reloadMenu);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form->facts().documentRewritten(c.fileOnDisk);
        expectStates(c);
        form->changeTexts([](InterfaceTexts &changed) {
            changed.setText(TextKey::M3, QStringLiteral("Speichern\tStrg-S"));
            changed.setText(TextKey::H4, QStringLiteral("Neu laden"));
        });
        expectStates(c);
        EXPECT_EQ(form->sbReload->toolTip(), QStringLiteral("Neu laden"));
        emit form->FileMenu->aboutToShow();
        expectStates(c);
    }
}

// The popup's commands stand before its marking submenu, and keep the
// states of the box the menu opened for through refreshes the window's own
// facts ask for.
TEST_F(CommandCatalogueTest, ThePopupsItemsFollowTheBoxItOpenedFor)
{
    EditorPopupMenu &popup = *form->PopupMenu;
    QStringList names;
    for (const QAction *action : popup.actions())
        names.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
    EXPECT_EQ(
        names,
        (QStringList{"UndoPopupMenu", "RedoPopupMenu", "-", "CutMenu", "CopyMenu", "PasteMenu", "DeleteMenu",
                     "SelectAllMenu", "-", QString()}));
    EXPECT_EQ(popup.actions().last(), popup.MarkTheLineNumberMenu->menuAction());

    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    ASSERT_TRUE(open(path));
    QApplication::clipboard()->clear();
    QLineEdit box;
    box.setText(QStringLiteral("word"));
    box.selectAll();
    popup.PopupMenuPopup(&box);
    const auto expectBoxStates = [&popup] {
        EXPECT_TRUE(popup.CutMenu->isEnabled());
        EXPECT_TRUE(popup.SelectAllMenu->isEnabled());
        EXPECT_FALSE(popup.PasteMenu->isEnabled());
    };
    expectBoxStates();
    moveCaretToEnd();
    type(QStringLiteral(" more"));
    emit popup.aboutToShow();
    expectBoxStates();
    // The editor's history is no other box's.
    QAction *undo = popup.findChild<QAction *>(QStringLiteral("UndoPopupMenu"));
    EXPECT_FALSE(undo->isEnabled());
    // Opened for the editor, which has no selection, Cut waits.
    popup.PopupMenuPopup(form->reManualEditZone);
    EXPECT_FALSE(popup.CutMenu->isEnabled());
    EXPECT_TRUE(popup.SelectAllMenu->isEnabled());
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Typing"));
}

// The verify key works where the text is edited and on the verify button,
// typed as a person types it into the focused control, and nowhere else.
TEST_F(CommandCatalogueTest, TheVerifyKeyWorksInTheEditorAndOnTheVerifyButtonOnly)
{
    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    ASSERT_TRUE(open(path));
    ASSERT_TRUE(showActive(*form));
    // The button's hint names the key that works.
    EXPECT_TRUE(form->btnVerifyWritings->toolTip().endsWith(
        QStringLiteral(" (%1)").arg(verifyKey().toString().replace(u'+', u'-'))));
    EXPECT_EQ(verifyKey(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    struct Case {
        const char *where;
        QWidget *control;
        bool verifies;
    };
    const Case cases[] = {
        {"editor", form->reManualEditZone, true},
        {"verify button", form->btnVerifyWritings, true},
        {"first line box", form->timingPanels()->eFirstLine, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        moveCaretToEnd();
        type(QStringLiteral(" more"));
        ASSERT_FALSE(store->Verified);
        const QString typed = editorText();
        c.control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c.control->hasFocus());
        QTest::keyClick(c.control, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(store->Verified, c.verifies);
        if (!c.verifies) {
            EXPECT_EQ(editorText(), typed);
            ASSERT_TRUE(form->btnVerifyWritingsClick());
        }
    }
    form->hide();
}

} // namespace
} // namespace tolvane::test
