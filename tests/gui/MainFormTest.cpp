/*
 * Drives the main window through its buttons, menus, keys, drops and timer ticks, then compares
 * its controls, the document store, the files on disk and the recorded dialogs with what each step
 * has to leave behind. Most tests use the fixture's window, whose dialogs are scripted, so an
 * answer has to be queued before the step that asks for it. The auto-save test with message boxes
 * builds its own window and answers real boxes from a timer. Time is mostly simulated: a test
 * passes a moment to WMTimer or moves the clock, and event loops run only where work arrives
 * through events.
 */
#include "MainFormFixture.h"

#include "app/SingleInstance.h"
#include "app/WindowHandOver.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <fcntl.h>
#include <unistd.h>

namespace tolvane::test {
namespace {

// The controls ChangeComStatus switches as one group, and a few it leaves.
QList<QWidget *> operationControls(TMainForm &f)
{
    // The window's own controls and those of its timing panels stand in one list, so one loop
    // checks both. btnChangeFrameRate and cbChangeFrameRate are left out because they also depend
    // on the timing form: with a verified SubRip document this group is enabled and those two are
    // not.
    return {f.SaveAsTypeLabel, f.rbMicroDVD, f.rbSubRip, f.timingPanels()->rbFrames, f.timingPanels()->rbTime, f.timingPanels()->btnMultiply,
            f.timingPanels()->btnIncrease, f.timingPanels()->btnDecrease, f.timingPanels()->ManualModificationsLabel, f.timingPanels()->eMultiplyValue,
            f.timingPanels()->eIncreaseDecreaseValue, f.timingPanels()->cbChooseFrameRate, f.timingPanels()->FrameRateLabel, f.timingPanels()->AutomaticModificationsLabel,
            f.timingPanels()->Text1Label, f.timingPanels()->Text2Label, f.timingPanels()->Text3Label, f.timingPanels()->Text4Label, f.timingPanels()->Units1Label, f.timingPanels()->Units2Label,
            f.timingPanels()->eFirstPoint, f.timingPanels()->eSecondPoint, f.timingPanels()->btnTransform, f.timingPanels()->cbEntire, f.btnDisplayTime,
            f.btnSplitSubtitle, f.btnSmartWrap, f.btnRemoveComments, f.timingPanels()->btnLoadFromVideoFile};
}

// Enabled states of the operation group, the verify button and the file
// commands (tool button and menu item must agree).
struct CommandState {
    // One value for the whole group, so a single control out of step with the others fails the
    // check.
    bool operations;
    bool verify;
    // Save and Reload share a value: both stay off while the text is still what was read from the
    // file.
    bool saveReload;
    // Save as and Close need a loaded document, whether it was changed or not.
    bool saveAsClose;
    // The opposite of a loaded document: a second file can't be opened through the command until
    // the first is closed.
    bool open;
};

// The checks are EXPECT, not ASSERT, so one wrong control doesn't hide the others. The trace names
// the calling step, which a failure reported from inside this helper would not show by itself.
void expectState(TMainForm &f, const CommandState &state, const char *where)
{
    SCOPED_TRACE(where);
    for (QWidget *control : operationControls(f))
        EXPECT_EQ(control->isEnabled(), state.operations) << control->objectName().toStdString();
    EXPECT_EQ(f.btnVerifyWritings->isEnabled(), state.verify);
    EXPECT_EQ(f.sbSave->isEnabled(), state.saveReload);
    EXPECT_EQ(f.SaveFileMenu->isEnabled(), state.saveReload);
    EXPECT_EQ(f.sbReload->isEnabled(), state.saveReload);
    EXPECT_EQ(f.ReloadFileMenu->isEnabled(), state.saveReload);
    EXPECT_EQ(f.sbSaveAs->isEnabled(), state.saveAsClose);
    EXPECT_EQ(f.SaveFileAsMenu->isEnabled(), state.saveAsClose);
    EXPECT_EQ(f.sbCloseFile->isEnabled(), state.saveAsClose);
    EXPECT_EQ(f.CloseFileMenu->isEnabled(), state.saveAsClose);
    EXPECT_EQ(f.sbLoadFile->isEnabled(), state.open);
    EXPECT_EQ(f.OpenFileMenu->isEnabled(), state.open);
    // Leaving the program is possible in each state checked here, so it has no field in
    // CommandState.
    EXPECT_TRUE(f.ExitProgramMenu->isEnabled());
}

// The values follow the field order: operations, verify, saveReload, saveAsClose, open. The
// operations stay enabled without a document because a click on them then has to be able to give
// the "Please load a subtitle!" notice.
constexpr CommandState NoDocument{true, false, false, false, true};
// The text is verified and equals the file: the operations may run, and there is nothing to
// verify, save or reload.
constexpr CommandState Verified{true, false, false, true, false};
// Typing locks the operations until the text is verified again, while saving is possible at once,
// after a question.
constexpr CommandState Edited{false, true, true, true, false};

using MainFormTest = MainFormFixture;

TEST_F(MainFormTest, StartsEmptyWithTheDefaultsOfItsControls)
{
    expectState(*form, NoDocument, "start");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tolvane"));
    // Without a document there is nothing to type into; opening a file lifts this and closing it
    // brings it back.
    EXPECT_TRUE(form->reManualEditZone->isReadOnly());
    EXPECT_EQ(form->timingPanels()->eMultiplyValue->text(), QStringLiteral("1"));
    EXPECT_EQ(form->timingPanels()->eMultiplyValue->maxLength(), 32);
    EXPECT_EQ(form->timingPanels()->eIncreaseDecreaseValue->text(), QStringLiteral("0"));
    EXPECT_EQ(form->timingPanels()->eFirstLine->maxLength(), 5);
    EXPECT_EQ(form->timingPanels()->eSecondLine->text(), QStringLiteral("1"));
    EXPECT_EQ(form->timingPanels()->eSecondPoint->text(), QStringLiteral("1"));
    EXPECT_TRUE(form->timingPanels()->rbFrames->isChecked());
    EXPECT_TRUE(form->rbMicroDVD->isChecked());
    EXPECT_TRUE(form->timingPanels()->cbEntire->isChecked());
    EXPECT_EQ(form->timingPanels()->cbChooseFrameRate->currentText(), QStringLiteral("25"));
    EXPECT_EQ(form->timingPanels()->cbChooseFrameRate->count(), 8);
    EXPECT_EQ(form->timingPanels()->cbChooseFrameRate->lineEdit()->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_FALSE(form->SearchAgainMenu->isEnabled());
    EXPECT_FALSE(form->PopupMenu->PasteMenu->isEnabled());
    EXPECT_EQ(form->reManualEditZone->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(form->reManualEditZone->font().pointSize(), 10);
    EXPECT_EQ(form->reManualEditZone->palette().color(QPalette::Text), QColor(0, 0, 0x80));

    // Captions, hints and shortcuts from the interface texts.
    EXPECT_EQ(form->btnVerifyWritings->text(), QStringLiteral("Verify\nwritings"));
    EXPECT_EQ(form->btnVerifyWritings->toolTip(),
              QStringLiteral("Verifies if the edited text is written correctly (Ctrl-Q)"));
    EXPECT_EQ(form->timingPanels()->btnChangeFrameRate->text(), QStringLiteral("Do it  "));
    EXPECT_EQ(form->timingPanels()->FrameRateLabel->text(), QStringLiteral("Framerate:"));
    EXPECT_EQ(form->sbLoadFile->toolTip(), QStringLiteral("Opens a file (Ctrl-O)"));
    EXPECT_EQ(form->sbGoToFrame->toolTip(), QStringLiteral("Goto frame... (Ctrl-M)"));
    EXPECT_EQ(form->sbAbout->toolTip(), QStringLiteral("About (Ctrl-F1)"));
    EXPECT_EQ(form->timingPanels()->Units1Label->text(), QStringLiteral("frames"));
    // The hints spell the keys with hyphens and a key sequence with plus signs, so caption and
    // shortcut are separate values and each needs its own check.
    EXPECT_EQ(form->SaveFileAsMenu->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    EXPECT_EQ(form->CloseFileMenu->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
    EXPECT_EQ(form->ExitProgramMenu->shortcut(), QKeySequence(QStringLiteral("Alt+X")));
    EXPECT_EQ(form->GoToFrameMenu->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    EXPECT_EQ(form->OptionsMenu->shortcut(), QKeySequence(QStringLiteral("Alt+S")));
    EXPECT_EQ(form->AboutMenu->shortcut(), QKeySequence(QStringLiteral("Ctrl+F1")));
    // The index counts from zero, so this is the tenth language entry, and its shortcut takes the
    // digit 0.
    EXPECT_EQ(form->LanguageMenus[9]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+0")));
    EXPECT_EQ(form->PopupMenu->CutMenu->text(), QStringLiteral("Cut\t\t\tCtrl-X"));
    EXPECT_EQ(form->PopupMenu->ForTheSecondPointMenu->text(), QStringLiteral("for the second point\tCtrl-Shift-2"));
}

TEST_F(MainFormTest, OpenShowsTheVerifiedSubtitleAndSetsTheCommands)
{
    const QString path = folder.write(QStringLiteral("film.srt"), SubRipSample);
    // ASSERT ends the test here, since none of the later checks means anything without a loaded
    // document.
    ASSERT_TRUE(open(path));

    // The size is asserted before the first entry is read, because indexing an empty list would
    // stop the whole test program.
    ASSERT_EQ(files.openShown.size(), 1);
    EXPECT_EQ(files.openShown[0].title, QString()); // "Open" names no shortcut: the system's title
    EXPECT_EQ(files.openShown[0].filter,
              QStringLiteral("Subtitles (*.txt *.sub *.ssa *.srt *.ass *.vtt *.000 *.rt);;All files (*)"));
    // The flag was recorded while the dialog was up. Together with the next check it shows that
    // the window raises it for the dialog and lowers it afterwards.
    EXPECT_TRUE(files.openShown[0].messageBoxActive);
    EXPECT_FALSE(form->modalState().active);

    // A file without faults opens without a message. If one did appear, its text is printed with
    // the failure.
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // In SubRip form the final line break of the file stays in the editor. The MicroDVD tests
    // below expect it to be dropped and therefore compare with the sample less its last two bytes.
    EXPECT_EQ(editorText(), QString::fromLatin1(SubRipSample));
    EXPECT_FALSE(form->reManualEditZone->isReadOnly());
    expectState(*form, Verified, "after open");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tolvane - 'film.srt'"));
    EXPECT_TRUE(form->rbSubRip->isChecked());
    EXPECT_TRUE(form->timingPanels()->rbTime->isChecked());
    // The frame-rate change belongs to the MicroDVD form.
    EXPECT_FALSE(form->timingPanels()->btnChangeFrameRate->isEnabled());
    EXPECT_FALSE(form->timingPanels()->cbChangeFrameRate->isEnabled());
    EXPECT_EQ(form->timingPanels()->eFirstPoint->text(), QStringLiteral("00:00:01,000"));
    // The second point is the start of the last subtitle, 00:00:05,000, not its end, 00:00:06,500.
    EXPECT_EQ(form->timingPanels()->eSecondPoint->text(), QStringLiteral("00:00:05,000"));
    EXPECT_EQ(form->timingPanels()->eFirstLine->text(), QStringLiteral("1"));
    // The sample holds three subtitles, so the line range runs from 1 to 3.
    EXPECT_EQ(form->timingPanels()->eSecondLine->text(), QStringLiteral("3"));
    EXPECT_EQ(form->timingPanels()->eSecondLine->maxLength(), 5);

    // Open is only reachable without a document.
    form->OpenFileMenuClick();
    // The count is still one: the command returned before it reached the dialog.
    EXPECT_EQ(files.openShown.size(), 1);
}

TEST_F(MainFormTest, RefusedFileLeavesTheWindowEmpty)
{
    // The file has four bytes but no text, so it is refused as empty.
    const QString path = folder.write(QStringLiteral("empty.sub"), "\r\n\r\n");
    // open() returns the store's DocumentLoaded, so false means that the refused file left no
    // document behind.
    EXPECT_FALSE(open(path));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("This file is empty!")});
    expectState(*form, NoDocument, "refused");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tolvane"));
    EXPECT_TRUE(form->reManualEditZone->isReadOnly());

    // A cancelled dialog opens nothing.
    form->OpenFileMenuClick();
    // open() above used up its queued path, and an empty queue makes the scripted dialog return
    // nothing, as a cancelled one does.
    EXPECT_FALSE(store->DocumentLoaded);
}

TEST_F(MainFormTest, FaultIsHighlightedAndTheFixedTextVerifiesWithCtrlQ)
{
    // The third line lacks the brace that closes its second frame number; the lines around it are
    // well formed.
    const QString path = folder.write(
        QStringLiteral("film.sub"), "{1}{25}First\r\n{30}{50}Second\r\n{60}{80\r\n{90}{100}Fourth\r\n");
    // A fault doesn't stop the opening: the document is loaded, so that it can be corrected in the
    // editor.
    ASSERT_TRUE(open(path));
    ASSERT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Problems with line nr. 3:\r\n\"{60}{80\"\r\n'}' is missing!")});
    // Unverified but unchanged: the operations are locked and Verify is on, yet there is nothing
    // to save or reload, because the text still is what the file holds.
    expectState(*form, {false, true, false, true, false}, "after the fault");

    // Caret on the fault's column; the rest of the line in maroon.
    const QTextCursor caret = form->reManualEditZone->textCursor();
    // Blocks count from zero, so 2 is the third line, the one named in the message.
    EXPECT_EQ(caret.blockNumber(), 2);
    // "{60}{80" has seven characters, so column 7 lies just behind the last of them, where the
    // missing brace belongs.
    EXPECT_EQ(caret.positionInBlock(), 7);
    const QList<QTextEdit::ExtraSelection> marks = form->reManualEditZone->extraSelections();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].cursor.selectedText(), QStringLiteral("{60}{80"));
    EXPECT_EQ(marks[0].format.foreground().color(), QColor(0x80, 0, 0));

    // The user completes the line: the document is edited and unverified.
    keyClick(form->reManualEditZone, Qt::Key_BraceRight, Qt::NoModifier, QStringLiteral("}"));
    // Both key steps rely on the caret the fault left behind: the brace lands at column 7 and the
    // text after it, which gives "{60}{80}Third".
    keyClicks(form->reManualEditZone, QStringLiteral("Third"));
    EXPECT_TRUE(store->TextEdited);
    EXPECT_FALSE(store->Verified);
    expectState(*form, Edited, "after the edit");

    keyClick(form->reManualEditZone, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(store->Verified);
    // The list still holds the message about the fault, so only the newest text is compared.
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("The subtitle was properly modified!"));
    // The break after "Fourth" in the file is no longer there: the verified MicroDVD text ends
    // with its last subtitle.
    EXPECT_EQ(editorText(), QStringLiteral("{1}{25}First\r\n{30}{50}Second\r\n{60}{80}Third\r\n{90}{100}Fourth"));
    EXPECT_TRUE(form->reManualEditZone->extraSelections().isEmpty());
    // Edited since load: save and reload stay enabled.
    expectState(*form, {true, false, true, true, false}, "verified again");

    // Ctrl+Q with nothing to verify does nothing.
    const qsizetype shown = dialogs.shown.size();
    keyClick(form->reManualEditZone, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(dialogs.shown.size(), shown);
}

TEST_F(MainFormTest, ProgramChangesAndLoadingDoNotCountAsEdits)
{
    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    ASSERT_TRUE(open(path));

    // The flag has to stand only during the insertion, since the editor reports the change before
    // the call returns. Left up, it would hide later typing as well.
    store->ProgrammaticUpdate = true;
    type(QStringLiteral("x"));
    store->ProgrammaticUpdate = false;
    EXPECT_FALSE(store->TextEdited);
    expectState(*form, Verified, "programmatic change");

    // An edit while the document is still loading needs verification but
    // does not mark the document as edited.
    store->JustLoaded = true;
    // This change passes through the same edit path, but with JustLoaded up instead of
    // ProgrammaticUpdate, and the two have different effects: this one switches the buttons, the
    // other doesn't.
    type(QStringLiteral("y"));
    store->JustLoaded = false;
    EXPECT_FALSE(store->TextEdited);
    EXPECT_TRUE(form->btnVerifyWritings->isEnabled());
    // Save is on although TextEdited is false, so the button can't be taken as a mirror of that
    // field.
    EXPECT_TRUE(form->sbSave->isEnabled());

    // Esc collapses the selection without an edit; the next change counts.
    form->reManualEditZone->selectAll();
    keyClick(form->reManualEditZone, Qt::Key_Escape);
    EXPECT_FALSE(form->reManualEditZone->textCursor().hasSelection());
    // A flag left up by Esc would make the window ignore what is typed next; the "z" below shows
    // that typing counts again.
    EXPECT_FALSE(store->ProgrammaticUpdate);
    type(QStringLiteral("z"));
    EXPECT_TRUE(store->TextEdited);
}

TEST_F(MainFormTest, FormSwitchWarnsOnlyWhenFormattingMarksMayBeLost)
{
    struct Case {
        const char *name;
        QByteArray content;
        // Replies queued for the switch question; empty where no question is expected.
        QList<bool> answers;
        bool warned;
        // Whether the document ends up in SubRip form. Most of the checks in the loop derive their
        // expected value from this one field.
        bool switched;
    };
    // {y:i} is a MicroDVD formatting mark. The same marked text is used with both replies, so the
    // difference in outcome comes from the answer alone.
    const Case cases[] = {
        {"no marks", MicroDvdSample, {}, false, true},
        {"marks, cancelled", "{1}{25}{y:i}Italic\r\n{30}{50}Plain\r\n", {false}, true, false},
        {"marks, confirmed", "{1}{25}{y:i}Italic\r\n{30}{50}Plain\r\n", {true}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One window serves the three cases, and Open does nothing while a document is loaded, so
        // each round starts by emptying it.
        form->Reinitialization();
        dialogs.shown.clear();
        dialogs.formSwitchAnswers = c.answers;
        const QString path = folder.write(QStringLiteral("film.sub"), c.content);
        ASSERT_TRUE(open(path));
        ASSERT_TRUE(form->rbMicroDVD->isChecked());

        form->rbSubRip->click();

        EXPECT_EQ(!dialogs.shown.isEmpty(), c.warned);
        // After a cancelled question the click must not stand: the selection goes back to
        // MicroDVD, in step with the store's base.
        EXPECT_EQ(form->rbSubRip->isChecked(), c.switched);
        EXPECT_EQ(form->rbMicroDVD->isChecked(), !c.switched);
        EXPECT_EQ(store->Base, c.switched ? TimingBase::Times : TimingBase::Frames);
        // The document's file name takes the ending of the new form, from film.sub to film.srt,
        // and the title follows it.
        EXPECT_EQ(QFileInfo(store->OpenFileName).fileName(),
                  c.switched ? QStringLiteral("film.srt") : QStringLiteral("film.sub"));
        EXPECT_EQ(form->windowTitle(),
                  c.switched ? QStringLiteral("Tolvane - 'film.srt'") : QStringLiteral("Tolvane - 'film.sub'"));
        // A switched text differs from what was read, so it can be saved at once; a cancelled
        // switch leaves nothing to save.
        EXPECT_EQ(form->sbSave->isEnabled(), c.switched);
        EXPECT_EQ(form->timingPanels()->rbTime->isChecked(), c.switched);
        EXPECT_EQ(form->timingPanels()->btnChangeFrameRate->isEnabled(), !c.switched);
        // At the default 25 frames per second, frame 1 lies at 1/25 s = 0.040 s and frame 25 at
        // 1.000 s, which gives the line compared here.
        EXPECT_EQ(editorText().startsWith(QStringLiteral("1\r\n00:00:00,040 --> 00:00:01,000\r\n")), c.switched);
        // The unit label is empty for times, since a time such as 00:00:01,000 needs no unit.
        EXPECT_EQ(form->timingPanels()->Units1Label->text(), c.switched ? QString() : QStringLiteral("frames"));
    }
}

TEST_F(MainFormTest, SaveOntoReadOnlyFileWithAndWithoutBackup)
{
    // The round with a backup comes first, so the second one also has to cope with the backup file
    // it left.
    for (const bool backup : {true, false}) {
        SCOPED_TRACE(backup ? "with backup" : "without backup");
        form->Reinitialization();
        settings.BackupSave = backup;
        form->applySettings();
        const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
        // Removes the backup of the earlier round; otherwise the check for its absence would find
        // the old file.
        QFile::remove(path + QStringLiteral(".bak"));
        // The file is made read-only before it is opened, so the save below has to get past that.
        // Asserted, because with a writable file the test would prove nothing.
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        ASSERT_TRUE(open(path));

        moveCaretToEnd();
        type(QStringLiteral(" again"));
        // Saving unverified text asks first; Yes writes it as it stands.
        dialogs.answers = {Answer::Yes};
        form->sbSave->click();

        EXPECT_EQ(dialogs.texts().last(),
                  QStringLiteral("You didn't yet verified what you wrote!\r\nAre you sure you want to save?"));
        // The sample loses its closing line break, two bytes, and the typed text follows: the last
        // line reads "{60}{80}Third again".
        EXPECT_EQ(TempFolder::read(path), QByteArray(MicroDvdSample).chopped(2) + " again");
        EXPECT_EQ(QFile::exists(path + QStringLiteral(".bak")), backup);
        if (backup) {
            // The backup holds the bytes from before the save, with the final line break.
            EXPECT_EQ(TempFolder::read(path + QStringLiteral(".bak")), MicroDvdSample);
        }
        // The save must leave the file as read-only as it found it.
        EXPECT_FALSE(QFile::permissions(path) & QFile::WriteOwner);
        // Saved and verified are separate states: the document no longer counts as changed, while
        // Verify stays enabled below.
        EXPECT_FALSE(store->isChanged());
        EXPECT_FALSE(form->sbSave->isEnabled());
        EXPECT_FALSE(form->ReloadFileMenu->isEnabled());
        EXPECT_TRUE(form->btnVerifyWritings->isEnabled()); // still unverified
        // Gives back write permission, so that the next round can write the sample under the same
        // name.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// The window hands the file commands its save dialog with the modal flag
// set while it is up, so that a hand-over or an auto-save waits; answered
// or cancelled, the flag is down again.
TEST_F(MainFormTest, SaveAsDialogIsShownWithTheModalFlagSet)
{
    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    ASSERT_TRUE(open(path));
    const QString copy = folder.path(QStringLiteral("copy.sub"));

    // The choices are used in order: the first click gets none, which is a cancelled dialog, and
    // the second gets the new name.
    files.saves.choices = {std::nullopt, copy};
    form->sbSaveAs->click();
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_FALSE(form->modalState().active);
    form->sbSaveAs->click();

    ASSERT_EQ(files.saves.shown.size(), 2);
    // The dialog is offered the full path of the current file, even after the cancelled attempt.
    EXPECT_EQ(files.saves.shown[1].presetName, path);
    EXPECT_EQ(files.saves.shown[1].base, TimingBase::Frames);
    // One entry for each dialog, both taken while it was up, so the cancelled and the answered one
    // are covered alike.
    EXPECT_EQ(files.savesModal, (QList<bool>{true, true}));
    EXPECT_FALSE(form->modalState().active);
    EXPECT_EQ(TempFolder::read(copy), QByteArray(MicroDvdSample).chopped(2));
    // Save as moves the document to the new name, so a later save would go there and no longer to
    // film.sub.
    EXPECT_EQ(store->OpenFileName, copy);
}

TEST_F(MainFormTest, ReloadReadsTheFileAgainAfterTheQuestion)
{
    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    ASSERT_TRUE(open(path));
    moveCaretToEnd();
    type(QStringLiteral(" edited"));

    // The tool button is used for the refusal and the menu item for the consent, so both ways into
    // the command are tried.
    dialogs.answers = {Answer::No};
    form->sbReload->click();
    EXPECT_TRUE(editorText().endsWith(QStringLiteral(" edited")));

    dialogs.answers = {Answer::Yes};
    form->ReloadFileMenu->trigger();
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("There are Changes to save!\r\nAre you sure you want to reload the file?"));
    // The edit is gone, and the text is the file's without its last line break, just as after a
    // first opening.
    EXPECT_EQ(editorText(), QString::fromLatin1(MicroDvdSample).chopped(2));
    EXPECT_FALSE(store->TextEdited);
    expectState(*form, Verified, "reloaded");
}

TEST_F(MainFormTest, CloseFollowsTheAnswerToTheSaveQuestion)
{
    struct Case {
        Answer answer;
        bool closed;
        bool saved;
    };
    // Cancel stands last and is the one answer that leaves the document open.
    for (const Case c : {Case{Answer::Yes, true, true}, Case{Answer::No, true, false},
                         Case{Answer::Cancel, false, false}}) {
        SCOPED_TRACE(int(c.answer));
        // Writing the sample again after this also removes the "|more" that the Yes round saved,
        // which would otherwise make the No round look saved.
        form->Reinitialization();
        const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
        ASSERT_TRUE(open(path));
        moveCaretToEnd();
        type(QStringLiteral("|more"));
        // The text is verified first, so that closing meets only the question about saving. The
        // fields then read verified but changed, which is the state expected after Cancel.
        ASSERT_TRUE(form->btnVerifyWritingsClick());

        // Drops the message that the verification gave, so the list compared below holds the close
        // question alone.
        dialogs.shown.clear();
        dialogs.answers = {c.answer};
        form->sbCloseFile->click();

        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Save changes in \"film.sub\"?")});
        EXPECT_EQ(!store->DocumentLoaded, c.closed);
        // Only Yes reaches the disk: after No the document is gone and the file still holds the
        // sample.
        EXPECT_EQ(TempFolder::read(path).endsWith("|more"), c.saved);
        if (c.closed) {
            expectState(*form, NoDocument, "closed");
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Tolvane"));
            EXPECT_TRUE(editorText().isEmpty());
            EXPECT_TRUE(form->reManualEditZone->isReadOnly());
        } else {
            expectState(*form, {true, false, true, true, false}, "kept");
        }
    }
}

TEST_F(MainFormTest, AutoSaveWritesTheSavCopyOfAChangedDocument)
{
    settings.AutomaticSaveMinutes = 1;
    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    const QString sav = path + QStringLiteral(".sav");
    ASSERT_TRUE(open(path));
    // The interval counts from this moment, and WMTimer takes the current time as its argument, so
    // minutes pass here without any waiting.
    const QDateTime loaded = store->LastAutoSaveTime;

    // An unchanged document is never saved.
    form->WMTimer(loaded.addSecs(120));
    // The tick came 120 s after loading, twice the interval, so it was the missing change that
    // kept the copy away and not the time.
    EXPECT_FALSE(QFile::exists(sav));

    moveCaretToEnd();
    type(QStringLiteral(" draft"));
    form->WMTimer(loaded.addSecs(59));
    EXPECT_FALSE(QFile::exists(sav));
    // A minute counts as 0.00069498 day: 60.046 s.
    form->WMTimer(loaded.addMSecs(60047));
    // The copy holds the unverified text as it stands in the editor, while the file itself keeps
    // the sample.
    EXPECT_EQ(TempFolder::read(sav), QByteArray(MicroDvdSample).chopped(2) + " draft");
    EXPECT_EQ(TempFolder::read(path), MicroDvdSample);
    // The window takes input again after the copy was written.
    EXPECT_TRUE(form->isEnabled());

    // Not again before the next interval.
    QFile::remove(sav);
    // The last copy was made at 60.047 s, so this tick comes 39.953 s after it, too early. The one
    // at 200 s comes 139.953 s after it and is due. The file was removed first, so that a new copy
    // can be told from the old one.
    form->WMTimer(loaded.addSecs(100));
    EXPECT_FALSE(QFile::exists(sav));
    form->WMTimer(loaded.addSecs(200));
    EXPECT_TRUE(QFile::exists(sav));

    // Closing the document discards the copy.
    dialogs.answers = {Answer::No};
    // The edit was never saved, so closing asks; No gives up the text and the copy with it.
    form->CloseFileMenuClick();
    EXPECT_FALSE(QFile::exists(sav));
}

TEST_F(MainFormTest, AnAutoSaveCopyThatCannotBeWrittenIsToldOnce)
{
    settings.AutomaticSaveMinutes = 1;
    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    const QString sav = path + QStringLiteral(".sav");
    // The copy's name is taken by a folder.
    ASSERT_TRUE(QDir().mkpath(sav + QStringLiteral("/inside")));
    ASSERT_TRUE(open(path));
    const QDateTime loaded = store->LastAutoSaveTime;
    moveCaretToEnd();
    type(QStringLiteral(" draft"));

    // The ticks fall at 61, 122 and 183 s, each more than a minute after the one before, so a copy
    // is due each time whether or not the failed attempt counted as one.
    for (int interval = 1; interval <= 3; ++interval)
        form->WMTimer(loaded.addSecs(61 * interval));
    // Three failed attempts give one message. Comparing the whole list catches a repeat as well as
    // a missing message.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("The auto-save copy could not be written: \"") + sav
                                           + QStringLiteral("\"")});
    // value(0) returns a default entry when the list is empty, so a missing message fails the
    // check and doesn't stop the program.
    EXPECT_EQ(dialogs.shown.value(0).icon, MessageIcon::Warning);
    // A failed copy must not leave the window disabled, or the user could no longer save the text
    // by other means.
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(store->isChanged());
}

TEST_F(MainFormTest, OpenOffersTheNewerCopyACrashLeftBehind)
{
    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    {
        // The file is dated 100 s back, so the copy written further down is the newer one without
        // any waiting. The inner block closes the file before the window opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-100), QFileDevice::FileModificationTime));
    }
    const QByteArray copy = QByteArray(MicroDvdSample).chopped(2) + " draft";
    const QString sav = folder.write(QStringLiteral("film.sub.sav"), copy);

    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(open(path));
    // Two boxes come in order: the question whether to use the copy, then the notice that names
    // where it was put. Yes is the one answer that is needed.
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Question);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith("\"" + sav + "\" is an auto-saved copy"));
    EXPECT_EQ(dialogs.shown[1].text, texts.text(TextKey::E74) + " \"" + sav + ".1\"");
    // The editor shows the copy while film.sub on disk still holds the sample, so nothing is lost
    // until the user saves.
    EXPECT_EQ(editorText(), QString::fromLatin1(copy));
    expectState(*form, Edited, "the copy is a changed, unverified document");
    EXPECT_EQ(TempFolder::read(path), MicroDvdSample);
    EXPECT_EQ(TempFolder::read(sav + ".1"), copy);

    // No: the file as it is, the copy kept on disk beside the first.
    dialogs.answers = {Answer::No};
    form->CloseFileMenuClick();
    ASSERT_FALSE(store->DocumentLoaded);
    // Puts a copy under the plain name again while film.sub.sav.1 exists. The next free number is
    // 2, and the first one must keep its content.
    folder.write(QStringLiteral("film.sub.sav"), copy);
    dialogs.shown.clear();
    dialogs.answers = {Answer::No};
    ASSERT_TRUE(open(path));
    EXPECT_EQ(dialogs.texts().value(1), texts.text(TextKey::E74) + " \"" + sav + ".2\"");
    // After No the text comes from the file, so the document counts as verified and unchanged,
    // unlike the one taken from the copy.
    EXPECT_EQ(editorText(), QString::fromLatin1(MicroDvdSample).chopped(2));
    expectState(*form, Verified, "the file itself");
    EXPECT_EQ(TempFolder::read(sav + ".1"), copy);
    EXPECT_EQ(TempFolder::read(sav + ".2"), copy);
}

// The window's own timer after No: its copy goes under the plain name, the
// crashed run's stays where the answer said.
TEST_F(MainFormTest, AfterNoTheCrashCopyOutlivesTheAutoSaveAndTheClose)
{
    settings.AutomaticSaveMinutes = 1;
    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-100), QFileDevice::FileModificationTime));
    }
    // This text differs from anything the running window writes, so the content alone shows which
    // run a copy came from.
    const QByteArray crashed = "{1}{25}Typed before the crash";
    const QString sav = folder.write(QStringLiteral("film.sub.sav"), crashed);
    dialogs.answers = {Answer::No};
    ASSERT_TRUE(open(path));
    moveCaretToEnd();
    keyClicks(form->reManualEditZone, QStringLiteral(" now"));
    // The plain name is free again because opening moved the old copy to film.sub.sav.1, so this
    // auto-save overwrites nothing of the crashed run.
    form->WMTimer(store->LastAutoSaveTime.addSecs(61));
    EXPECT_TRUE(TempFolder::read(sav).endsWith(" now"));
    dialogs.answers = {Answer::No};
    form->CloseFileMenuClick();
    // Closing deletes the copy this run made under the plain name and leaves the numbered one
    // alone.
    EXPECT_FALSE(QFile::exists(sav));
    EXPECT_EQ(TempFolder::read(sav + ".1"), crashed);
}

TEST_F(MainFormTest, AutoSaveOfAVerifiedDocumentCanBeANormalSave)
{
    settings.AutomaticSaveMinutes = 1;
    // With this option off, an auto-save of verified text writes the document's own file in place
    // of a .sav copy.
    settings.AutoSaveWritesSavCopy = false;
    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    ASSERT_TRUE(open(path));
    moveCaretToEnd();
    type(QStringLiteral(" kept"));
    // Needed for a normal save: an unverified text would go to the copy even with the option off.
    ASSERT_TRUE(form->btnVerifyWritingsClick());

    form->WMTimer(store->LastAutoSaveTime.addSecs(61));
    EXPECT_TRUE(TempFolder::read(path).endsWith(" kept"));
    // The auto-save takes the same path as a save by hand here, with the earlier content kept as a
    // backup.
    EXPECT_EQ(TempFolder::read(path + QStringLiteral(".bak")), MicroDvdSample);
    EXPECT_FALSE(form->sbSave->isEnabled());
}

// The window's own boxes and its own timer: a question left open on the
// screen while the interval passes.
TEST(AutoSaveWithMessageBoxes, CopyIsWrittenWhileAQuestionWaitsACommonSaveAfterIt)
{
    struct Case {
        const char *name;
        bool savCopy;  // the save type of the options
        bool verified; // the edited text was verified again
        // Whether the .sav copy has to appear while the question is still unanswered.
        bool copyWhileAsking;
    };
    // A copy is harmless to the pending decision, so it doesn't wait. A common save would write
    // the very file the question is about, so the third case has to wait for the answer.
    const Case cases[] = {
        {"save type .sav", true, true, true},
        {"common save of an unverified text writes the copy", false, false, true},
        {"common save waits for the answer", false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own store and window. The window is declared after the store, the
        // settings, the texts and the clock, so it is destroyed before the things it refers to.
        auto store = std::make_unique<DocumentStore>();
        AppSettings settings;
        settings.AutomaticSaveMinutes = 1;
        settings.AutoSaveWritesSavCopy = c.savCopy;
        InterfaceTexts texts;
        TempFolder folder;
        QDateTime clock = QDateTime::currentDateTime();
        // Without scripted services the window shows real message boxes. The clock is captured by
        // reference, so moving the variable later moves the window's time too.
        TMainForm form(*store, settings, texts, MainFormServices{nullptr, nullptr, [&clock] { return clock; }});
        const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
        const QString sav = path + QStringLiteral(".sav");
        // The name is put straight into the store, which takes the place of the file dialog.
        store->OpenFileName = path;
        ASSERT_TRUE(form.openNamedFile());
        form.show();
        QTextCursor cursor = form.reManualEditZone->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral(" draft"));
        const QByteArray edited = QByteArray(MicroDvdSample).chopped(2) + " draft";

        // The person leaves the question on the screen for two minutes;
        // other boxes are answered at once.
        QString question;
        bool copyWhileAsking = false;
        bool fileWhileAsking = false;
        // The command that asks doesn't return until its box is closed, so the box has to be
        // answered from inside that box's event loop, and a timer still runs there.
        QTimer person;
        QElapsedTimer asked;
        QObject::connect(&person, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The verification reports its success in a box of its own; it is accepted at once, so
            // that the test gets on to the close question.
            if (!box->text().startsWith(QStringLiteral("Save changes"))) {
                box->accept();
                return;
            }
            // The elapsed timer is invalid until the question is first seen, so the text is kept
            // and the clock moved by 120 s just once, however many ticks follow.
            if (!asked.isValid()) {
                asked.start();
                question = box->text();
                clock = clock.addSecs(120);
            }
            // Both values are read again on each tick; the last reading before the answer is the
            // one compared after the command returns.
            copyWhileAsking = TempFolder::read(sav) == edited;
            fileWhileAsking = TempFolder::read(path) != MicroDvdSample;
            // A copy is awaited; a common save is given twenty-five ticks of
            // the window's timer to go wrong.
            const bool seenEnough = c.copyWhileAsking ? copyWhileAsking : asked.elapsed() >= 500;
            // After five seconds the box is answered in any case, so a copy that doesn't come
            // gives a failed check and not a test that hangs.
            if (!seenEnough && asked.elapsed() < 5000)
                return;
            person.stop();
            // Cancel keeps the document loaded, which the third case needs for the save that
            // follows the question.
            box->button(QMessageBox::Cancel)->click();
        });
        // Started before the verification, because that already shows a box which would otherwise
        // wait for good.
        person.start(20);
        if (c.verified) {
            ASSERT_TRUE(form.btnVerifyWritingsClick());
        }
        form.CloseFileMenuClick();

        EXPECT_EQ(question, QStringLiteral("Save changes in \"film.sub\"?"));
        EXPECT_EQ(copyWhileAsking, c.copyWhileAsking);
        // In none of the cases may the file itself change before the question is answered.
        EXPECT_FALSE(fileWhileAsking);
        EXPECT_TRUE(store->DocumentLoaded);
        // Cancelling closed the box and left the document changed, with its auto-save overdue.
        // Waiting here runs the event loop, so the window's own timer can do the save.
        if (!c.copyWhileAsking) {
            // Once the question is answered the next tick saves.
            EXPECT_TRUE(QTest::qWaitFor([&] { return TempFolder::read(path) == edited; }, 5000));
            EXPECT_FALSE(form.sbSave->isEnabled());
        }
        EXPECT_TRUE(form.isEnabled());
        form.hide();
    }
}

TEST_F(MainFormTest, DroppedFileWhoseNameIsNotUtf8IsOpened)
{
    // A file manager sends such a name as percent-encoded bytes.
    const QByteArray bytes = QFile::encodeName(folder.path(QString())) + "/caf\xE9.sub";
    // The name holds the single byte E9, which isn't valid UTF-8 before a full stop, so the file
    // is created through system calls that take the bytes as they are. O_EXCL makes the call fail
    // if the name already exists.
    const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, MicroDvdSample.constData(), size_t(MicroDvdSample.size())), MicroDvdSample.size());
    ::close(fd);
    form->show();

    QMimeData data;
    // The list is written as raw data to keep the byte exact: E9 becomes %E9, the slashes stay as
    // they are, and each entry of such a list ends with a line break.
    data.setData(QStringLiteral("text/uri-list"), "file://" + bytes.toPercentEncoding("/") + "\r\n");
    // A drop is preceded by an enter event in which the window says whether it wants the data, so
    // both are sent in that order.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    // Waits with the event loop running, so the file may also be opened after the drop event has
    // returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return store->DocumentLoaded; }, 5000));

    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(store->DocumentLoaded);
    // A byte that can't be decoded is kept as a lone surrogate: 0xDC00 + 0xE9 = 0xDCE9. That way
    // the name can be turned back into the same bytes for a later save.
    EXPECT_EQ(store->OpenFileName,
              folder.path(QString()) + QStringLiteral("/caf") + QChar(char16_t(0xDCE9)) + QStringLiteral(".sub"));
    ::unlink(bytes.constData());
}

TEST_F(MainFormTest, DroppedFileReplacesAnUnchangedDocumentWithoutAQuestion)
{
    const QString first = folder.write(QStringLiteral("first.sub"), MicroDvdSample);
    const QString second = folder.write(QStringLiteral("second.srt"), SubRipSample);
    ASSERT_TRUE(open(first));
    form->show(); // drops are accepted once the window is shown

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(second)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    // The wait is for the new name: DocumentLoaded is already true from the first file and would
    // end it too early.
    EXPECT_TRUE(QTest::qWaitFor([&] { return store->OpenFileName == second; }, 5000));

    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(store->OpenFileName, second);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tolvane - 'second.srt'"));
    EXPECT_TRUE(form->rbSubRip->isChecked());

    // A changed document is only given up after the question.
    moveCaretToEnd();
    type(QStringLiteral("!"));
    // The unsaved "!" makes the window ask, and Cancel has to keep both the document and that
    // edit.
    dialogs.answers = {Answer::Cancel};
    form->AcceptFiles(first);
    EXPECT_EQ(store->OpenFileName, second);
    EXPECT_TRUE(editorText().endsWith(u'!'));
    form->hide();
}

// A WebVTT file, dropped as a user would: the window shows it in SubRip
// form, named .srt, and a save writes that name and leaves the file read.
TEST_F(MainFormTest, DroppedWebVttFileIsShownInSubRipFormAndSavedBesideIt)
{
    // The sample has what SubRip form lacks or writes differently: times without hours, a style
    // block, a cue setting, a voice tag, an escaped ampersand and a cue with a name in place of a
    // number.
    const QByteArray vtt = "WEBVTT\n\nSTYLE\n::cue { color: lime }\n\n00:01.000 --> 00:02.500 line:0\n"
                           "<v Ann>Salt &amp; <b>pepper</b>\n\nid-2\n00:03.000 --> 00:04.000\nTwo\nlines\n";
    const QString path = folder.write(QStringLiteral("film.vtt"), vtt);
    form->show();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->DocumentLoaded; }, 5000));

    // The style block, the cue setting and the voice were left out.
    EXPECT_EQ(dialogs.texts(), QStringList{texts.text(TextKey::E91) + QStringLiteral(" 3")});
    // The time 00:01.000 gains its hours and a comma, &amp; becomes a plain ampersand, the bold
    // tag stays, and "id-2" gives way to the running number 2.
    const QString subRip = QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,500\r\nSalt & <b>pepper</b>\r\n\r\n"
                                          "2\r\n00:00:03,000 --> 00:00:04,000\r\nTwo\r\nlines\r\n");
    EXPECT_EQ(editorText(), subRip);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tolvane - 'film.srt'"));
    EXPECT_TRUE(form->rbSubRip->isChecked());
    // The conversion doesn't count as an edit: the document starts out verified, with nothing to
    // save.
    expectState(*form, Verified, "after the drop");

    moveCaretToEnd();
    type(QStringLiteral("!"));
    // Unverified: the save asks first.
    dialogs.answers = {Answer::Yes};
    form->sbSave->click();
    // SubRip form keeps the final line break, so the caret was behind it and the "!" stands on a
    // line of its own in the saved file.
    EXPECT_EQ(TempFolder::read(folder.path(QStringLiteral("film.srt"))), (subRip + u'!').toUtf8());
    EXPECT_EQ(TempFolder::read(path), vtt);
    form->hide();
}

TEST_F(MainFormTest, FirstTickOpensTheCommandLineFile)
{
    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    form->setCommandLineFile(path);
    form->show();
    // No event loop has run since the window was shown, so its own timer can't have taken the
    // first tick yet; the test makes it by hand.
    ASSERT_TRUE(form->firstTickPending());
    form->WMTimer(clock);
    EXPECT_FALSE(form->firstTickPending());
    EXPECT_TRUE(store->DocumentLoaded);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tolvane - 'film.sub'"));
    form->hide();
}

// A second start runs on a thread of its own, as another process would,
// while this thread serves the window.
SingleInstance::Role startSecond(const QString &socketPath, const QStringList &arguments)
{
    // Starts with the role the callers don't expect, so a value that was never set fails their
    // checks. The thread writes it and this function reads it after wait(), so the two never touch
    // it at once.
    SingleInstance::Role role = SingleInstance::Role::Primary;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        SingleInstance second(socketPath);
        role = second.start(arguments);
    }));
    // The loop and its connections are set up before the thread starts. The finish signal comes
    // from another thread and is queued for this one, so even a very quick end still stops the
    // loop.
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // Limits how long the loop runs if the second start gets no reply.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    thread->start();
    // The running instance needs this loop to receive the connection. Waiting for the thread
    // directly would block the side that has to answer it.
    loop.exec();
    thread->wait();
    return role;
}

TEST_F(MainFormTest, SecondInstancesHandTheirFilesOverUnlessTheWindowIsBusy)
{
    // A socket in a fresh folder keeps the test apart from other instances on the same machine.
    QTemporaryDir sockets;
    ASSERT_TRUE(sockets.isValid());
    const QString socketPath = sockets.filePath(QStringLiteral("tolvane.socket"));
    SingleInstance running(socketPath);
    ASSERT_EQ(running.start({}), SingleInstance::Role::Primary);
    // Ties the arguments received by the running instance to the window; the second start itself
    // knows nothing of the form.
    connectSingleInstance(running, *form);

    const QString first = folder.write(QStringLiteral("first.sub"), MicroDvdSample);
    const QString second = folder.write(QStringLiteral("second.srt"), SubRipSample);

    EXPECT_EQ(startSecond(socketPath, {first}), SingleInstance::Role::Secondary);
    EXPECT_EQ(store->OpenFileName, first);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tolvane - 'first.sub'"));

    // While a message box is up the hand-over is ignored; the second start
    // ends all the same.
    form->modalState().active = true;
    // The role is the same as before, so the second start can't tell from it that its file was
    // ignored.
    EXPECT_EQ(startSecond(socketPath, {second}), SingleInstance::Role::Secondary);
    form->modalState().active = false;
    EXPECT_EQ(store->OpenFileName, first);

    // The same file is accepted once the flag is down, which shows that the flag alone held it
    // back.
    EXPECT_EQ(startSecond(socketPath, {second}), SingleInstance::Role::Secondary);
    EXPECT_EQ(store->OpenFileName, second);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(MainFormTest, CloseQueryAsksWritesTheConfigurationAndDeletesTheCopy)
{
    settings.AutomaticSaveMinutes = 1;
    const QString config = folder.path(QStringLiteral("tolvane.ini"));
    form->setConfigFileName(config);
    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    ASSERT_TRUE(open(path));
    moveCaretToEnd();
    type(QStringLiteral("!"));
    // The copy this run's auto-save wrote.
    const QString sav = path + QStringLiteral(".sav");
    // The copy has to come from this window's own auto-save, since the test is about the copy this
    // run made.
    form->WMTimer(store->LastAutoSaveTime.addSecs(61));
    ASSERT_TRUE(QFile::exists(sav));

    dialogs.answers = {Answer::Cancel};
    // Cancel refuses the close as a whole: the copy stays and no configuration is written yet.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(QFile::exists(sav));
    EXPECT_FALSE(QFile::exists(config));

    dialogs.answers = {Answer::No};
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(QFile::exists(sav));
    EXPECT_TRUE(TempFolder::read(config).startsWith("[Configuration]"));
    // No gives up the edit, so the file keeps the sample although the window closed and wrote its
    // configuration.
    EXPECT_EQ(TempFolder::read(path), MicroDvdSample);
}

TEST_F(MainFormTest, OperationsWithoutADocumentGiveTheNoticeOnASecondQuickClick)
{
    // Right after start-up a first click already counts as the second one.
    form->timingPanels()->btnMultiply->click();
    EXPECT_EQ(dialogs.shown.size(), 1);
    dialogs.shown.clear();
    // Ten seconds later the earlier click is too old to pair with, so this one stays without a
    // notice.
    clock = clock.addSecs(10);
    form->timingPanels()->btnMultiply->click();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    clock = clock.addMSecs(800);
    // A different button 0.8 s later counts as the second click, so the operations share one click
    // time and don't keep one each.
    form->btnSmartWrap->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Please load a subtitle!")});
    clock = clock.addMSecs(900);
    form->sbVideoPreview->click();
    EXPECT_EQ(dialogs.shown.size(), 1);
    // The preview button can stay pressed in; without a document the click must not leave it that
    // way.
    EXPECT_FALSE(form->sbVideoPreview->isChecked());
}

TEST_F(MainFormTest, PopupMenuFollowsTheDocumentTheSelectionAndTheClipboard)
{
    // The item states are worked out for the widget passed in, and the triggered commands later
    // act on that same widget.
    form->PopupMenu->PopupMenuPopup(form->reManualEditZone);
    for (QAction *action : {form->PopupMenu->CutMenu, form->PopupMenu->CopyMenu, form->PopupMenu->PasteMenu, form->PopupMenu->DeleteMenu, form->PopupMenu->SelectAllMenu})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_FALSE(form->PopupMenu->PopupSeparator->isVisible());
    EXPECT_FALSE(form->PopupMenu->MarkTheLineNumberMenu->menuAction()->isVisible());

    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    ASSERT_TRUE(open(path));
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    // The states are those of the last call, so it is repeated after each change of document,
    // selection or clipboard.
    form->PopupMenu->PopupMenuPopup(form->reManualEditZone);
    EXPECT_TRUE(form->PopupMenu->PasteMenu->isEnabled());
    // Opening a file selects nothing, so there is nothing to cut, although pasting is already
    // possible.
    EXPECT_FALSE(form->PopupMenu->CutMenu->isEnabled());
    EXPECT_TRUE(form->PopupMenu->SelectAllMenu->isEnabled());
    EXPECT_TRUE(form->PopupMenu->MarkTheLineNumberMenu->menuAction()->isVisible());

    form->PopupMenu->SelectAllMenu->trigger();
    form->PopupMenu->PopupMenuPopup(form->reManualEditZone);
    EXPECT_TRUE(form->PopupMenu->CutMenu->isEnabled());
    EXPECT_TRUE(form->PopupMenu->DeleteMenu->isEnabled());
    form->PopupMenu->PasteMenu->trigger();
    // The whole text was selected, so the paste replaced it and didn't add to it.
    EXPECT_EQ(editorText(), QStringLiteral("pasted"));
    EXPECT_TRUE(store->TextEdited);

    // The search dialog's text box shares the menu without the marking items.
    QLineEdit box;
    form->PopupMenu->PopupMenuPopup(&box);
    // The box is still empty, so it has nothing to select.
    EXPECT_FALSE(form->PopupMenu->SelectAllMenu->isEnabled());
    EXPECT_FALSE(form->PopupMenu->MarkTheLineNumberMenu->menuAction()->isVisible());
    box.setText(QStringLiteral("word"));
    box.selectAll();
    form->PopupMenu->PopupMenuPopup(&box);
    // Cut now works on the box: its word moves to the clipboard in place of "pasted".
    form->PopupMenu->CutMenu->trigger();
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("word"));
}

TEST_F(MainFormTest, RightClickMovesTheCaretOnlyWithoutASelection)
{
    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    ASSERT_TRUE(open(path));
    // Gives the editor enough room for the third line to be on screen, since the clicks go to its
    // position.
    form->resize(700, 500);
    form->show();
    QWidget *viewport = form->reManualEditZone->viewport();
    // Block 2 is the third line. The rectangle is in viewport coordinates, which is why the mouse
    // events are sent to the viewport and not to the editor.
    const QPoint third = form->reManualEditZone->cursorRect(
        QTextCursor(form->reManualEditZone->document()->findBlockByNumber(2))).center();

    // Starts the caret on another line, so that its arrival on the third one is the work of the
    // click.
    form->reManualEditZone->moveCursor(QTextCursor::Start);
    mouseButton(viewport, QEvent::MouseButtonPress, Qt::RightButton, third);
    mouseButton(viewport, QEvent::MouseButtonRelease, Qt::RightButton, third);
    // The right click may have left the menu open, which would take the mouse from the next step.
    form->PopupMenu->hide();
    EXPECT_EQ(form->reManualEditZone->textCursor().blockNumber(), 2);

    form->reManualEditZone->selectAll();
    mouseButton(viewport, QEvent::MouseButtonPress, Qt::RightButton, third);
    mouseButton(viewport, QEvent::MouseButtonRelease, Qt::RightButton, third);
    form->PopupMenu->hide();
    // With text selected the caret stays put; moving it would drop the selection that Cut and Copy
    // from the menu need.
    EXPECT_TRUE(form->reManualEditZone->textCursor().hasSelection());
    form->hide();
}

TEST_F(MainFormTest, HeldButtonShowsThePressedHandInsideIt)
{
    form->show();
    // The pointer events below go through the window system's path, so the window has to be shown
    // and active first.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QWindow *window = form->windowHandle();
    ASSERT_NE(window, nullptr);
    // The pointer as the window system moves it; the held button has the
    // mouse to itself and hears of no crossing, only of the moves.
    const auto at = [&](QWidget *widget, QPoint position) { return widget->mapTo(form.get(), position); };
    const QPoint inside = at(form->timingPanels()->btnMultiply, form->timingPanels()->btnMultiply->rect().center());
    // Eight pixels to the left of the button at half its height; the check below makes sure that
    // this point is really outside.
    const QPoint outside = at(form->timingPanels()->btnMultiply, QPoint(-8, form->timingPanels()->btnMultiply->height() / 2));
    ASSERT_FALSE(form->timingPanels()->btnMultiply->rect().contains(form->timingPanels()->btnMultiply->mapFrom(form.get(), outside)));
    // Returns nothing when no override cursor is set, which tells the normal cursor apart from an
    // override with any shape.
    const auto cursorShape = [] {
        const QCursor *cursor = QApplication::overrideCursor();
        return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
    };

    QTest::mouseMove(window, inside);
    // Hovering alone sets no override; the closed hand needs a held button.
    EXPECT_EQ(cursorShape(), std::nullopt);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(cursorShape(), Qt::ClosedHandCursor);
    QTest::mouseMove(window, outside);
    EXPECT_EQ(cursorShape(), std::nullopt);
    // Coming back in with the button still held brings the hand back, so it follows the position
    // on each move and not just the press.
    QTest::mouseMove(window, inside + QPoint(2, 0));
    EXPECT_EQ(cursorShape(), Qt::ClosedHandCursor);
    QTest::mouseMove(window, outside);
    EXPECT_EQ(cursorShape(), std::nullopt);
    // Released outside: no click, and the cursor stays the normal one.
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(cursorShape(), std::nullopt);
    EXPECT_FALSE(form->timingPanels()->btnMultiply->isDown());
    // Right after start-up even a single click on this button would give the notice about a
    // missing subtitle, so an empty list proves that no click took place.
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(u'|').toStdString();

    // Without a held button the crossings change nothing.
    QTest::mouseMove(window, inside);
    QTest::mouseMove(window, outside);
    EXPECT_EQ(cursorShape(), std::nullopt);

    // A check box shows it as well, and releasing inside ends it.
    const QPoint box = at(form->timingPanels()->cbEntire, form->timingPanels()->cbEntire->rect().center());
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, box);
    EXPECT_EQ(cursorShape(), Qt::ClosedHandCursor);
    // The release has to take the override away; one left behind would change the cursor for the
    // whole application.
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, box);
    EXPECT_EQ(cursorShape(), std::nullopt);
    form->hide();
}

} // namespace
} // namespace tolvane::test
