// Edit > Check all (F7) in the real window: the list of findings docked
// under the editor, driven with real keys and clicks.
#include "MainFormFixture.h"
#include "ui/CommandCatalogue.h"
#include "WindowTestKit.h"

#include "ui/CheckAllDock.h"
#include "ui/FindingsModel.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeView>

using namespace tolvane;
using namespace tolvane::test;

namespace {

// Two end values that lost their closing brace, which no repair puts back.
const QByteArray TwoFaults = "{1}{25}First\r\n{30}{50}Second\r\n{60}{80\r\n{90}{100}Fourth\r\n{110}{120\r\n"
                             "{130}{150}Sixth\r\n{160}{170}Seventh\r\n{180}{190}Eighth\r\n"
                             "{200}{210}Ninth\r\n{220}{230}Tenth\r\n";

class CheckAllTest : public MainFormFixture {
protected:
    CheckAllDock &dock() { return form->checkAllDock(); }
    QTreeView *list() { return dock().list(); }
    const FindingsModel &rows() { return dock().findings(); }
    QAction *checkAllItem() { return form->findChild<QAction *>(QStringLiteral("CheckAllMenu")); }

    QString cell(int row, int column)
    {
        return list()->model()->index(row, column).data().toString();
    }

    // Opens the Edit menu from the menu bar and clicks the item, as a
    // person does with the mouse.
    void clickEditMenuItem(QAction *item)
    {
        QMenuBar *bar = form->menuBar();
        QMenu *editMenu = form->commands().menu(CommandMenu::Edit);
        const QPoint title = bar->actionGeometry(editMenu->menuAction()).center();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editMenu));
        const QPoint position = editMenu->actionGeometry(item).center();
        QTest::mouseMove(editMenu, position);
        QTest::mouseClick(editMenu, Qt::LeftButton, Qt::NoModifier, position);
    }

    // A click or a double click on a row, through the window as the window
    // system delivers it: press, release (and press, double click, release).
    void clickRow(int row, bool twice)
    {
        QWidget *viewport = list()->viewport();
        const QPoint centre = list()->visualRect(list()->model()->index(row, FindingsModel::MessageColumn)).center();
        const QPoint position = viewport->mapTo(form.get(), centre);
        QWindow *window = form->windowHandle();
        ASSERT_NE(window, nullptr);
        QTest::mouseMove(window, position);
        if (twice)
            QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, position);
        else
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, position);
    }

    int caretLine() { return form->reManualEditZone->textCursor().blockNumber() + 1; }
    int caretColumn() { return form->reManualEditZone->textCursor().positionInBlock() + 1; }
};

} // namespace

TEST_F(CheckAllTest, F7ListsEveryFaultUnderTheEditorAndARowTakesTheCaretToItsLine)
{
    ASSERT_TRUE(openActive(TwoFaults));
    ASSERT_EQ(dialogs.shown.size(), 1) << "opening stops at the first fault";
    EXPECT_FALSE(dock().isVisible());
    const QString text = editorText();
    const qsizetype shown = dialogs.shown.size();

    form->reManualEditZone->setFocus();
    QTest::keyClick(form->reManualEditZone, Qt::Key_F7);
    ASSERT_TRUE(dock().isVisible());
    EXPECT_EQ(form->dockWidgetArea(&dock()), Qt::BottomDockWidgetArea);
    EXPECT_GE(dock().mapTo(form.get(), QPoint(0, 0)).y(),
              form->reManualEditZone->mapTo(form.get(), QPoint(0, form->reManualEditZone->height())).y());
    // Nothing of the document changes, and no box is shown.
    EXPECT_EQ(editorText(), text);
    EXPECT_EQ(dialogs.shown.size(), shown);

    ASSERT_EQ(list()->model()->rowCount(), 2);
    EXPECT_EQ(list()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Line"));
    EXPECT_EQ(list()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Kind"));
    EXPECT_EQ(list()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Message"));
    EXPECT_EQ(cell(0, 0), QStringLiteral("3"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("Error"));
    // The box verification showed, on one row.
    EXPECT_EQ(cell(0, 2), QString(dialogs.shown[0].text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    EXPECT_EQ(cell(1, 0), QStringLiteral("5"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("Problems with line nr. 5: \"{110}{120\" '}' is missing!"));
    EXPECT_EQ(dock().windowTitle(), QStringLiteral("Problems"));
    // The list has the focus, its first row current: Enter takes it.
    EXPECT_TRUE(list()->hasFocus());

    // A double click on the second row: the caret on the fault's column.
    clickRow(1, true);
    EXPECT_EQ(caretLine(), 5);
    EXPECT_EQ(caretColumn(), 10);
    EXPECT_TRUE(form->reManualEditZone->hasFocus());

    // A click chooses the first row, Enter goes there.
    clickRow(0, false);
    EXPECT_EQ(caretLine(), 5) << "a single click only chooses the row";
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(caretLine(), 3);
    EXPECT_EQ(caretColumn(), 8);
    EXPECT_EQ(editorText(), text);
}

TEST_F(CheckAllTest, TheNextCheckRefreshesTheListAndOpenReloadAndCloseEmptyIt)
{
    ASSERT_TRUE(showActive(*form));
    ASSERT_FALSE(checkAllItem()->isEnabled()) << "no document";
    QTest::keyClick(form->reManualEditZone, Qt::Key_F7);
    EXPECT_FALSE(dock().isVisible());

    const QString path = folder.write(QStringLiteral("film.sub"), TwoFaults);
    ASSERT_TRUE(open(path));
    ASSERT_TRUE(checkAllItem()->isEnabled());
    clickEditMenuItem(checkAllItem());
    ASSERT_EQ(list()->model()->rowCount(), 2);

    // The user completes the first faulty line; the next check lists one.
    clickRow(0, true);
    ASSERT_EQ(caretLine(), 3);
    keyClick(form->reManualEditZone, Qt::Key_BraceRight, Qt::NoModifier, QStringLiteral("}"));
    keyClicks(form->reManualEditZone, QStringLiteral("Third"));
    QTest::keyClick(form->reManualEditZone, Qt::Key_F7);
    ASSERT_EQ(list()->model()->rowCount(), 1);
    EXPECT_EQ(cell(0, 0), QStringLiteral("5"));

    dialogs.answers = {Answer::Yes};
    form->ReloadFileMenu->trigger();
    EXPECT_EQ(list()->model()->rowCount(), 0) << "reloaded";

    QTest::keyClick(form->reManualEditZone, Qt::Key_F7);
    ASSERT_EQ(list()->model()->rowCount(), 2);
    dialogs.answers = {Answer::No};
    form->sbCloseFile->click();
    ASSERT_FALSE(store->DocumentLoaded);
    EXPECT_EQ(list()->model()->rowCount(), 0) << "closed";

    ASSERT_TRUE(open(path));
    QTest::keyClick(form->reManualEditZone, Qt::Key_F7);
    ASSERT_EQ(list()->model()->rowCount(), 2);
    form->Reinitialization();
    ASSERT_TRUE(open(folder.write(QStringLiteral("other.sub"), MicroDvdSample)));
    EXPECT_EQ(list()->model()->rowCount(), 0) << "another file opened";
}

TEST_F(CheckAllTest, ATextWithNothingToRepairSaysSoAndRepairsAreListedAsSuch)
{
    ASSERT_TRUE(openActive(MicroDvdSample));
    QTest::keyClick(form->reManualEditZone, Qt::Key_F7);
    EXPECT_EQ(list()->model()->rowCount(), 0);
    const QLabel *nothing = dock().findChild<QLabel *>(QStringLiteral("NothingFoundLabel"));
    ASSERT_NE(nothing, nullptr);
    EXPECT_TRUE(nothing->isVisible());
    EXPECT_EQ(nothing->text(), QStringLiteral("No fault found and nothing to repair."));

    // An empty line typed into the text: verification would take it out.
    QTextCursor cursor = form->reManualEditZone->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::EndOfBlock);
    form->reManualEditZone->setTextCursor(cursor);
    QTest::keyClick(form->reManualEditZone, Qt::Key_Return);
    QTest::keyClick(form->reManualEditZone, Qt::Key_F7);
    ASSERT_EQ(list()->model()->rowCount(), 1);
    EXPECT_FALSE(nothing->isVisible());
    EXPECT_EQ(cell(0, 0), QStringLiteral("2"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("Repair"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("removes the empty line"));
}

TEST_F(CheckAllTest, ItsTextsComeFromTheInterfaceTable)
{
    ASSERT_TRUE(openActive(TwoFaults));
    QTest::keyClick(form->reManualEditZone, Qt::Key_F7);
    form->changeTexts([](InterfaceTexts &t) {
        t.setText(TextKey::CheckAllMenu, QStringLiteral("Alles pruefen"));
        t.setText(TextKey::CheckAllTitle, QStringLiteral("Probleme"));
        t.setText(TextKey::FindingLineHeader, QStringLiteral("Zeile"));
        t.setText(TextKey::FindingError, QStringLiteral("Fehler"));
    });
    EXPECT_EQ(checkAllItem()->text(), QStringLiteral("Alles pruefen"));
    EXPECT_EQ(dock().windowTitle(), QStringLiteral("Probleme"));
    EXPECT_EQ(list()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Zeile"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("Fehler"));
}
