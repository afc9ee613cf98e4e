#include "MainFormFixture.h"
#include "ScriptedTextFiles.h"

#include "history/DocumentHistory.h"
#include "options/OptionsForm.h"
#include "texttools/LoadSaveTextForm.h"
#include "texttools/SmartWrapForm.h"
#include "ui/EditorPopupMenu.h"
#include "ui/TimingPanels.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

namespace tolvane::test {
namespace {

const QByteArray Wrappable = "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne two three four five six seven\r\n\r\n"
                             "2\r\n00:00:03,000 --> 00:00:04,000\r\nShort\r\n";

// What the user sees of a state and what the next command acts on.
struct State {
    QString text;
    QList<qint32> starts;
    QStringList texts;
    bool saveEnabled;
    bool operator==(const State &) const = default;
};

void PrintTo(const State &state, std::ostream *out)
{
    *out << state.text.toStdString() << " | save " << state.saveEnabled << " | " << state.starts.size() << " records";
}

class HistoryTest : public MainFormFixture {
protected:
    HistoryTest()
    {
        form = std::make_unique<TMainForm>(*store, settings, texts,
                                           MainFormServices{.dialogs = &dialogs,
                                                            .files = &files,
                                                            .clock = [this] { return clock; },
                                                            .textFiles = &textFiles});
    }

    State state()
    {
        State shown{editorText(), {}, {}, form->sbSave->isEnabled()};
        for (int i = 1; i <= store->RecordCount; ++i) {
            shown.starts.append(store->RecordStart[i]);
            shown.texts.append(store->RecordText[i]);
        }
        return shown;
    }

    void pressInEditor(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(form->reManualEditZone, key, modifiers);
    }

    void smartWrapBy20()
    {
        whenShown<TSmartWrapForm>([](TSmartWrapForm &dialog) {
            click(dialog.rbByNumbers);
            dialog.eNumber->selectAll();
            keyClicks(dialog.eNumber, QStringLiteral("20"));
            click(dialog.btnOK);
        });
        click(form->btnSmartWrap);
    }

    void shiftBy50Frames()
    {
        QLineEdit *box = form->timingPanels()->eIncreaseDecreaseValue;
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        keyClicks(box, QStringLiteral("50"));
        click(form->timingPanels()->btnIncrease);
    }

    void loadText(const QByteArray &content)
    {
        textFiles.choices = {folder.write(QStringLiteral("loaded.txt"), content)};
        whenShown<TLoadSaveTextForm>([](TLoadSaveTextForm &dialog) { click(dialog.btnLoadText); });
        form->LoadSaveTextMenu->trigger();
    }

    QAction *undoItem() { return form->findChild<QAction *>(QStringLiteral("UndoMenu")); }
    QAction *redoItem() { return form->findChild<QAction *>(QStringLiteral("RedoMenu")); }

    ScriptedTextFiles textFiles;
};

// Typing, a verification, a smart wrap, a shift and a loaded text are each
// one step: the keys take them back and put them again with the records
// they had, so the next shift acts on what is shown.
TEST_F(HistoryTest, KeysTakeBackAndPutAgainEveryChangeWithItsRecords)
{
    ASSERT_TRUE(openActive(Wrappable, "film.srt"));
    QList<State> states{state()};
    EXPECT_FALSE(undoItem()->isEnabled());

    form->reManualEditZone->setFocus();
    pressInEditor(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 6; ++i)
        pressInEditor(Qt::Key_Down);
    pressInEditor(Qt::Key_End);
    QTest::keyClicks(form->reManualEditZone, QStringLiteral(" now"));
    states.append(state());
    EXPECT_EQ(undoItem()->text(), QStringLiteral("Undo Typing"));
    pressInEditor(Qt::Key_Q, Qt::ControlModifier);
    states.append(state());
    EXPECT_EQ(undoItem()->text(), QStringLiteral("Undo Verify writings"));
    smartWrapBy20();
    states.append(state());
    EXPECT_EQ(undoItem()->text(), QStringLiteral("Undo Smart wrap"));
    shiftBy50Frames();
    states.append(state());
    EXPECT_EQ(undoItem()->text(), QStringLiteral("Undo Shift"));
    loadText("Uno dos|tres\r\nCorto ahora\r\n");
    states.append(state());
    EXPECT_EQ(undoItem()->text(), QStringLiteral("Undo Load text"));
    for (int i = 1; i < states.size(); ++i)
        ASSERT_NE(states[i], states[i - 1]) << "step " << i << " changed nothing";

    form->reManualEditZone->setFocus();
    for (int back = 4; back >= 1; --back) {
        pressInEditor(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(state(), states[back]) << "after undo to state " << back;
    }
    EXPECT_EQ(redoItem()->text(), QStringLiteral("Redo Verify writings"));
    pressInEditor(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state(), states[2]);
    pressInEditor(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(state(), states[3]);

    // The shift after the undos acts on the records shown: it gives the
    // state the first shift gave.
    shiftBy50Frames();
    EXPECT_EQ(state(), states[4]);
    EXPECT_FALSE(redoItem()->isEnabled()) << "a new change ends what could be put again";
}

// Taking back every change reaches the state the file was opened in: Save
// and Reload grey again, and closing asks nothing.
TEST_F(HistoryTest, UndoingBackToTheSavedStateMakesTheDocumentUnchanged)
{
    ASSERT_TRUE(openActive(Wrappable, "film.srt"));
    smartWrapBy20();
    shiftBy50Frames();
    EXPECT_TRUE(form->sbSave->isEnabled());
    click(form->sbSave);
    EXPECT_FALSE(form->sbSave->isEnabled());

    form->reManualEditZone->setFocus();
    pressInEditor(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form->sbSave->isEnabled()) << "the saved state was the shifted one";
    pressInEditor(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(form->sbSave->isEnabled());
    EXPECT_FALSE(form->sbReload->isEnabled());
    EXPECT_FALSE(store->isChanged());
}

// The bound the options set is the one in force: with one step kept, only
// the last change can be taken back.
TEST_F(HistoryTest, TheBoundOfTheOptionsIsInForce)
{
    ASSERT_TRUE(openActive(Wrappable, "film.srt"));
    whenShown<TOptionsForm>([](TOptionsForm &dialog) {
        QTabBar *tabs = dialog.pcOptions->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(dialog.pcOptions->indexOf(dialog.tsSave)).center());
        dialog.eUndoSteps->setFocus(Qt::MouseFocusReason);
        dialog.eUndoSteps->selectAll();
        keyClicks(dialog.eUndoSteps, QStringLiteral("1"));
        click(dialog.btnApply);
        click(dialog.btnClose);
    });
    click(form->sbOptions);
    ASSERT_EQ(settings.UndoSteps, 1);
    smartWrapBy20();
    const State wrapped = state();
    shiftBy50Frames();
    form->reManualEditZone->setFocus();
    pressInEditor(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state(), wrapped);
    EXPECT_FALSE(undoItem()->isEnabled());
    EXPECT_TRUE(form->sbSave->isEnabled()) << "the state it was opened in can no longer be reached";
}

// A form switch taken back is the other form again in every part of the
// window: the text and records, the name the switch gave, the form buttons,
// the units of the boxes and the title.
TEST_F(HistoryTest, AFormSwitchTakenBackGivesBackTheFormAndTheName)
{
    ASSERT_TRUE(openActive("{25}{50}First\r\n{75}{100}Second\r\n", "film.sub"));
    const State opened = state();
    click(form->rbSubRip);
    ASSERT_EQ(store->Base, TimingBase::Times);
    EXPECT_EQ(undoItem()->text(), QStringLiteral("Undo Format switch"));
    form->reManualEditZone->setFocus();
    pressInEditor(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state(), opened);
    EXPECT_EQ(store->Base, TimingBase::Frames);
    EXPECT_TRUE(form->rbMicroDVD->isChecked());
    EXPECT_TRUE(form->timingPanels()->rbFrames->isChecked());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tolvane - 'film.sub'"));
    pressInEditor(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(form->rbSubRip->isChecked());
    EXPECT_TRUE(form->timingPanels()->rbTime->isChecked());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tolvane - 'film.srt'"));
}

// The editor's popup menu takes the same steps back, named as in the Edit
// menu: the item is clicked in the menu the right click opened.
TEST_F(HistoryTest, ThePopupMenuTakesBackTheLastStep)
{
    ASSERT_TRUE(openActive(Wrappable, "film.srt"));
    const State opened = state();
    smartWrapBy20();
    // The right button's press opens the menu, as on this desktop; its
    // release over the editor leaves it open.
    // Through the window system, which turns the press into the request
    // for the menu.
    QWidget *viewport = form->reManualEditZone->viewport();
    QWindow *window = form->windowHandle();
    const QPoint inText = viewport->mapTo(form.get(), viewport->rect().center());
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, inText);
    EditorPopupMenu &popup = *form->PopupMenu;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, inText);
    ASSERT_TRUE(popup.isVisible());
    QAction *undo = popup.findChild<QAction *>(QStringLiteral("UndoPopupMenu"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Smart wrap"));
    const QPoint at = popup.actionGeometry(undo).center();
    QTest::mouseMove(popup.windowHandle(), at);
    QTest::mouseClick(popup.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(state(), opened);
    EXPECT_FALSE(undo->isEnabled());
}

// The history is kept through a change of language, which names its steps
// anew, and a reload starts a new one.
TEST_F(HistoryTest, TheHistorySurvivesALanguageChangeAndEndsWithAReload)
{
    ASSERT_TRUE(openActive(Wrappable, "film.srt"));
    smartWrapBy20();
    const State wrapped = state();
    form->changeTexts([](InterfaceTexts &changed) {
        changed.setText(TextKey::UndoMenu, QStringLiteral("Zpět"));
        changed.setText(TextKey::B12, QStringLiteral("Zalomení"));
    });
    EXPECT_EQ(undoItem()->text(), QStringLiteral("Zpět Zalomení"));
    EXPECT_EQ(form->findChild<QWidget *>(QStringLiteral("sbUndo"))->toolTip(), QStringLiteral("Zpět (Ctrl-Z)"));
    form->reManualEditZone->setFocus();
    pressInEditor(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editorText(), QString::fromLatin1(Wrappable));
    pressInEditor(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state(), wrapped);

    dialogs.answers = {Answer::Yes};
    form->ReloadFileMenu->trigger();
    EXPECT_EQ(editorText(), QString::fromLatin1(Wrappable));
    EXPECT_FALSE(undoItem()->isEnabled());
    EXPECT_FALSE(redoItem()->isEnabled());
    EXPECT_EQ(form->history().stepCount(), 0);
}

} // namespace
} // namespace tolvane::test
