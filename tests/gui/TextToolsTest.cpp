/*
 * Drives the main form's go-to, search and load/save-text dialogs with synthetic keys and clicks,
 * then compares the caret line, selection, notices and enabled commands with the expected ones. A
 * test first hands `whenShown` a lambda for the dialog, then triggers the command that opens it.
 * Values seen inside the lambda go into locals, which are checked once the command has returned.
 * The form, store, settings and scripted message dialogs come from the fixture, and the scripted
 * file choices are added here. Expected numbers rest on the sample documents, so a change to a
 * sample shifts caret lines, times and counts together.
 */
#include "MainFormFixture.h"
#include "ScriptedTextFiles.h"

#include "preview/VideoPreview.h"
#include "texttools/GoToForms.h"
#include "texttools/GoToRecord.h"
#include "texttools/LoadSaveTextForm.h"
#include "texttools/SearchForm.h"
#include "texttools/SearchWords.h"
#include "widgets/TextFileDialogs.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace tolvane::test {
namespace {

// A preview window that shows and plays, and notes what was done to it.
class PlayingPreview : public VideoPreview {
public:
    // The log is held by reference, so the test can go on reading its own list after the form has
    // taken ownership of the preview. `where` is kept as a function and called at each pause and
    // resume, which records the position at that moment and not the one at construction.
    explicit PlayingPreview(QStringList &log, std::function<QString()> where)
        : m_log(log)
        , m_where(std::move(where))
    {
    }
    bool isShowing() const override { return true; }
    bool isPlaying() const override { return m_playing; }
    void pause() override
    {
        m_playing = false;
        m_log.append(QStringLiteral("pause at ") + m_where());
    }
    void resume() override
    {
        m_playing = true;
        m_log.append(QStringLiteral("resume at ") + m_where());
    }

private:
    QStringList &m_log;
    std::function<QString()> m_where;
    // Starts as playing and goes back to playing on `resume`, so one preview serves several
    // commands in a row: each of them again meets a running film.
    bool m_playing = true;
};

// Builds the form itself so that it can pass its own scripted file chooser along with the
// fixture's services. Tests fill `textFiles.choices` before a button asks for a file and read
// `textFiles.presets` to see which names were offered.
class TextToolsTest : public MainFormFixture {
protected:
    TextToolsTest()
    {
        // The form is created in the constructor's body, when `textFiles` already exists and its
        // address can be handed over. The clock goes in as a lambda that reads the member, so a
        // test that moves `clock` changes the time the form gets on its next call.
        form = std::make_unique<TMainForm>(*store, settings, texts,
                                           MainFormServices{&dialogs, &files, [this] { return clock; }, &textFiles});
        form->show();
    }

    void openSubRip()
    {
        ASSERT_TRUE(open(folder.write(QStringLiteral("film.srt"), SubRipSample)));
    }

    // The caret's line in the editor text.
    int caretLine()
    {
        // `CaretLine` is a stored value, so `GetLocNr` has to run before it is read; otherwise the
        // line could date from before the last move. Lines count from 1: "Hello", the third line
        // of the document, gives 3.
        form->GetLocNr();
        return store->CaretLine;
    }

    // Qt returns a selection that spans several lines with U+2029 between them, not "\n" or
    // "\r\n". Expected strings for such selections have to be written that way.
    QString selectedText() { return form->reManualEditZone->textCursor().selectedText(); }

    ScriptedTextFiles textFiles;
};

// ---------------------------------------------------------------- go-to

TEST_F(TextToolsTest, GoToLineClampsTheNumberAndRemembersIt)
{
    openSubRip();
    QString shown;
    whenShown<TGoToLineForm>([&](TGoToLineForm &dialog) {
        // Reads the selected part and not the whole text, which also proves that the number is
        // selected on opening and that the next key will replace it.
        shown = dialog.eLineNumber->selectedText();
        // Typing replaces the selected number; letters are not taken.
        keyClicks(dialog.eLineNumber, QStringLiteral("x9"));
        keyClick(dialog.eLineNumber, Qt::Key_Return);
    });
    // The "x" is dropped and 9 is more than the three subtitles, so the number is cut to 3. Both
    // ways in are covered by this test: the button here, the menu item below.
    click(form->sbGoToLine);
    EXPECT_EQ(shown, QStringLiteral("1"));
    // Record 3 of SubRip form: 3 + 4 + 4 lines down.
    EXPECT_EQ(caretLine(), 11);

    // The number reached is offered next time, and by the frame dialog too.
    QString offeredByLine;
    QString offeredByFrame;
    whenShown<TGoToLineForm>([&](TGoToLineForm &dialog) {
        offeredByLine = dialog.eLineNumber->text();
        keyClick(dialog.eLineNumber, Qt::Key_Escape);
    });
    form->GoToLineMenu->trigger();
    whenShown<TGoToFrameForm>([&](TGoToFrameForm &dialog) {
        offeredByFrame = dialog.eFrameNumber->text();
        keyClick(dialog.eFrameNumber, Qt::Key_Escape);
    });
    form->GoToFrameMenu->trigger();
    // The value kept is the one after clamping: 9 was typed, 3 is offered. Both dialogs show it,
    // so the line and frame numbers share one remembered value.
    EXPECT_EQ(offeredByLine, QStringLiteral("3"));
    EXPECT_EQ(offeredByFrame, QStringLiteral("3"));
}

TEST_F(TextToolsTest, AnInvalidNumberBringsBackTheRememberedOneAndEnterDoesNotConfirm)
{
    openSubRip();
    QString afterEnter;
    bool stillOpen = false;
    whenShown<TGoToLineForm>([&](TGoToLineForm &dialog) {
        // The number is selected on opening, so one Backspace empties the field. Return on the
        // empty field must put "1" back and leave the dialog open.
        keyClick(dialog.eLineNumber, Qt::Key_Backspace);
        keyClick(dialog.eLineNumber, Qt::Key_Return);
        afterEnter = dialog.eLineNumber->text();
        stillOpen = dialog.isVisible();
        keyClick(dialog.eLineNumber, Qt::Key_Escape);
    });
    form->reManualEditZone->setFocus();
    moveCaretToEnd();
    const int before = caretLine();
    form->GoToLineMenu->trigger();
    EXPECT_EQ(afterEnter, QStringLiteral("1"));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(caretLine(), before);
}

TEST_F(TextToolsTest, GoToTimeTakesAFullTimeAndRemembersIt)
{
    openSubRip();
    // The caret starts at -1, a position no field reports, so a lambda that never ran cannot pass
    // for a real reading.
    struct Seen {
        QString text;
        int caret = -1;
    } first, invalid, second;
    whenShown<TGoToTimeForm>([&](TGoToTimeForm &dialog) {
        first = {dialog.ETime->text(), dialog.ETime->cursorPosition()};
        dialog.ETime->selectAll();
        // "," is not a key of the field.
        keyClicks(dialog.ETime, QStringLiteral("00:61:00,000"));
        // The skipped comma leaves "00:61:00000", which is no full time, and 61 is out of range
        // for minutes as well. Return then restores the remembered time with the caret at 5 and
        // keeps the dialog open, which is why the second attempt can be typed into the same field.
        keyClick(dialog.ETime, Qt::Key_Return);
        invalid = {dialog.ETime->text(), dialog.ETime->cursorPosition()};
        dialog.ETime->selectAll();
        // The dot is accepted as the separator before the milliseconds, while the field shows a
        // comma when the dialog opens again: "00:00:05.100" comes back as "00:00:05,100".
        keyClicks(dialog.ETime, QStringLiteral("00:00:05.100"));
        keyClick(dialog.ETime, Qt::Key_Return);
    });
    form->GoToTimeMenu->trigger();
    EXPECT_EQ(first.text, QStringLiteral("00:00:00,000"));
    EXPECT_EQ(first.caret, 5);
    EXPECT_EQ(invalid.text, QStringLiteral("00:00:00,000"));
    EXPECT_EQ(invalid.caret, 5);
    // 5100 ms lies in subtitle 3.
    EXPECT_EQ(caretLine(), 11);

    whenShown<TGoToTimeForm>([&](TGoToTimeForm &dialog) {
        second = {dialog.ETime->text(), dialog.ETime->cursorPosition()};
        keyClick(dialog.btnOK, Qt::Key_Escape);
    });
    click(form->sbGoToTime);
    EXPECT_EQ(second.text, QStringLiteral("00:00:05,100"));
}

TEST_F(TextToolsTest, OnTheFrameDialogsOkButtonEscapeDoesNothingAndEnterConfirms)
{
    openSubRip();
    bool openAfterEscape = false;
    whenShown<TGoToFrameForm>([&](TGoToFrameForm &dialog) {
        dialog.eFrameNumber->selectAll();
        // 25 fps: frame 63 is 2520 ms, nearer subtitle 2.
        keyClicks(dialog.eFrameNumber, QStringLiteral("63"));
        dialog.btnOK->setFocus();
        // Escape is sent to the button and not to the field, where the same key closes the dialog.
        // The visibility has to be read before Return, since Return confirms and closes it.
        keyClick(dialog.btnOK, Qt::Key_Escape);
        openAfterEscape = dialog.isVisible();
        keyClick(dialog.btnOK, Qt::Key_Return);
    });
    form->GoToFrameMenu->trigger();
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(caretLine(), 7);
}

TEST_F(TextToolsTest, AFrameRateBeingTypedCountsForTheFrame)
{
    openSubRip();
    form->activateWindow();
    QComboBox *rate = form->timingPanels()->cbChooseFrameRate;
    rate->setFocus();
    // A widget has the keyboard focus only while its window is active. Without this wait
    // `hasFocus` could fail, and the test is about a rate box that is still being edited.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(rate->hasFocus());
    rate->lineEdit()->selectAll();
    // No Enter follows, so the new rate is still plain text in the box when the go-to command
    // starts. The command has to take it over before it works out the highest frame.
    keyClicks(rate->lineEdit(), QStringLiteral("50"));
    whenShown<TGoToFrameForm>([&](TGoToFrameForm &dialog) {
        dialog.eFrameNumber->selectAll();
        keyClicks(dialog.eFrameNumber, QStringLiteral("300"));
        keyClick(dialog.eFrameNumber, Qt::Key_Return);
    });
    form->GoToFrameMenu->trigger();
    // The last end, 6500 ms, is frame 325 at 50 fps: frame 300 (6000 ms) is
    // in subtitle 3. At 25 fps it would have been cut to frame 162
    // (3240 ms, subtitle 2).
    EXPECT_EQ(store->FrameRate, 50.0);
    EXPECT_EQ(caretLine(), 11);
}

TEST_F(TextToolsTest, GoingToALinePausesThePlayingFilmAroundTheMove)
{
    openSubRip();
    QStringList log;
    // The form takes the preview over, while the log stays with the test. The second argument
    // reads the caret line at the time of each call, which shows on which side of the move the
    // film was paused and resumed.
    form->setPreview(std::make_unique<PlayingPreview>(log, [this] { return QString::number(caretLine()); }));
    form->reManualEditZone->setFocus();
    whenShown<TGoToLineForm>([&](TGoToLineForm &dialog) {
        keyClicks(dialog.eLineNumber, QStringLiteral("2"));
        keyClick(dialog.eLineNumber, Qt::Key_Return);
    });
    form->GoToLineMenu->trigger();
    EXPECT_EQ(log, (QStringList{"pause at 1", "resume at 7"}));

    // Cancelled: the film is left alone.
    log.clear();
    whenShown<TGoToLineForm>([&](TGoToLineForm &dialog) { keyClick(dialog.eLineNumber, Qt::Key_Escape); });
    form->GoToLineMenu->trigger();
    EXPECT_TRUE(log.isEmpty());
}

// The remembered number is first raised to 3, so the 1 offered after reopening can only come from
// the reset. The same file is opened again, which rules out a difference between documents as the
// cause.
TEST_F(TextToolsTest, ClosingTheDocumentResetsTheRememberedValues)
{
    openSubRip();
    whenShown<TGoToLineForm>([&](TGoToLineForm &dialog) {
        keyClicks(dialog.eLineNumber, QStringLiteral("3"));
        keyClick(dialog.eLineNumber, Qt::Key_Return);
    });
    form->GoToLineMenu->trigger();
    form->CloseFileMenuClick();
    openSubRip();
    QString offered;
    whenShown<TGoToLineForm>([&](TGoToLineForm &dialog) {
        offered = dialog.eLineNumber->text();
        keyClick(dialog.eLineNumber, Qt::Key_Escape);
    });
    form->GoToLineMenu->trigger();
    EXPECT_EQ(offered, QStringLiteral("1"));
}

// ---------------------------------------------------------------- search

TEST_F(TextToolsTest, SearchThenSearchAgainWalksTheMatchesWithoutWrapping)
{
    openSubRip();
    EXPECT_FALSE(form->SearchAgainMenu->isEnabled());
    bool enabledEmpty = true;
    whenShown<TSearchForm>([&](TSearchForm &dialog) {
        // Read before any key is sent: with an empty field the Search button has to be disabled.
        enabledEmpty = dialog.btnSearch->isEnabled();
        keyClicks(dialog.reTextToSearch, QStringLiteral("o"));
        click(dialog.btnSearch);
    });
    click(form->sbSearch);
    EXPECT_FALSE(enabledEmpty);
    EXPECT_TRUE(form->SearchAgainMenu->isEnabled());
    EXPECT_EQ(selectedText(), QStringLiteral("o"));
    EXPECT_EQ(caretLine(), 3); // "Hello"

    form->SearchAgainMenu->trigger();
    EXPECT_EQ(caretLine(), 7); // "World"
    EXPECT_TRUE(dialogs.shown.isEmpty());
    form->SearchAgainMenu->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{texts.text(TextKey::E36)});
    EXPECT_TRUE(selectedText().isEmpty());
}

TEST_F(TextToolsTest, EscapeAfterTypingKeepsThePreviousSearchText)
{
    openSubRip();
    whenShown<TSearchForm>([&](TSearchForm &dialog) {
        keyClicks(dialog.reTextToSearch, QStringLiteral("World"));
        keyClick(dialog.reTextToSearch, Qt::Key_Return);
    });
    form->SearchMenu->trigger();
    EXPECT_EQ(caretLine(), 7);

    QString offered;
    whenShown<TSearchForm>([&](TSearchForm &dialog) {
        // The old text is offered selected, so "Bye" replaces it in the field. After Escape the
        // search state must still hold "World", which shows that typing alone does not change it.
        offered = dialog.reTextToSearch->textCursor().selectedText();
        keyClicks(dialog.reTextToSearch, QStringLiteral("Bye"));
        keyClick(dialog.reTextToSearch, Qt::Key_Escape);
    });
    form->SearchMenu->trigger();
    EXPECT_EQ(offered, QStringLiteral("World"));
    EXPECT_EQ(form->searchState().text, QStringLiteral("World"));
}

TEST_F(TextToolsTest, FromBeginingHoldsForOneSearchAndTheDialogReopensFromCursor)
{
    openSubRip();
    form->reManualEditZone->setFocus();
    moveCaretToEnd();
    whenShown<TSearchForm>([&](TSearchForm &dialog) {
        keyClicks(dialog.reTextToSearch, QStringLiteral("l"));
        click(dialog.rbBegining);
        click(dialog.btnSearch);
    });
    form->SearchMenu->trigger();
    EXPECT_EQ(caretLine(), 3);

    bool cursorChecked = false;
    whenShown<TSearchForm>([&](TSearchForm &dialog) {
        cursorChecked = dialog.rbCursor->isChecked();
        keyClick(&dialog, Qt::Key_Escape);
    });
    form->SearchMenu->trigger();
    EXPECT_TRUE(cursorChecked);
    // The next search goes on from the selection: the second "l" of "Hello".
    const int before = form->editorZone().offsetOf(form->reManualEditZone->textCursor().selectionEnd());
    // Runs after a cancelled dialog, so it uses the stored text "l" and goes on from the cursor.
    // In "Hello" the two "l" stand side by side, hence the new match starts exactly where the old
    // selection ended. Both offsets go through the same conversion, so they can be compared.
    form->SearchAgainMenu->trigger();
    EXPECT_EQ(form->editorZone().offsetOf(form->reManualEditZone->textCursor().selectionStart()), before);
}

TEST_F(TextToolsTest, KeysOnTheOptionsGoBackToTheField)
{
    openSubRip();
    QWidget *focusAfterKey = nullptr;
    QString fieldText;
    bool wholeWord = false;
    whenShown<TSearchForm>([&](TSearchForm &dialog) {
        click(dialog.cbHoleWord);
        wholeWord = dialog.cbHoleWord->isChecked();
        // The key goes to the check box, not to the field. It must move the focus to the field and
        // also arrive there as text, so that nothing typed is lost.
        keyClick(dialog.cbHoleWord, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        focusAfterKey = QApplication::focusWidget();
        fieldText = dialog.reTextToSearch->toPlainText();
        keyClick(dialog.cbPerfectMatch, Qt::Key_Escape);
    });
    form->SearchMenu->trigger();
    EXPECT_TRUE(wholeWord);
    // The option survives Escape, unlike the search text, which is taken over only when a search
    // is run.
    EXPECT_TRUE(form->searchState().wholeWord);
    EXPECT_EQ(focusAfterKey, form->forms().get<TSearchForm>().reTextToSearch);
    EXPECT_EQ(fieldText, QStringLiteral("a"));
}

TEST_F(TextToolsTest, APastedLineBreakShowsTheFieldTwoLinesHighAndIsSearchedAsCrLf)
{
    openSubRip();
    QApplication::clipboard()->setText(QStringLiteral("Hello\n\n2"));
    QRect pasted;
    QRect typedBack;
    whenShown<TSearchForm>([&](TSearchForm &dialog) {
        keyClick(dialog.reTextToSearch, Qt::Key_V, Qt::ControlModifier);
        pasted = dialog.reTextToSearch->geometry();
        // The three Backspaces remove "2" and the two line breaks, which leaves "Hello". With no
        // break left the field must return to its one-line place, top 16 and height 25, from top 8
        // and height 37.
        for (int i = 0; i < 3; ++i)
            keyClick(dialog.reTextToSearch, Qt::Key_Backspace);
        typedBack = dialog.reTextToSearch->geometry();
        keyClick(dialog.reTextToSearch, Qt::Key_V, Qt::ControlModifier);
        keyClick(dialog.reTextToSearch, Qt::Key_Return);
    });
    form->SearchMenu->trigger();
    EXPECT_EQ(pasted.top(), 8);
    EXPECT_EQ(pasted.height(), 37);
    EXPECT_EQ(typedBack.top(), 16);
    EXPECT_EQ(typedBack.height(), 25);
    // The second paste comes after the remaining "Hello", hence the doubled word. The field holds
    // "\n" breaks, but the stored text has "\r\n" like the document. The doubled word is not in
    // the sample, so this search ends with the not-found notice.
    EXPECT_EQ(form->searchState().text, QStringLiteral("HelloHello\r\n\r\n2"));
    EXPECT_EQ(dialogs.texts(), QStringList{texts.text(TextKey::E36)});

    whenShown<TSearchForm>([&](TSearchForm &dialog) {
        // The previous text is selected and replaced, so this time the bare "Hello\n\n2" is
        // searched. It matches across the text line, the blank line and the number of the next
        // subtitle.
        dialog.reTextToSearch->selectAll();
        keyClick(dialog.reTextToSearch, Qt::Key_V, Qt::ControlModifier);
        keyClick(dialog.reTextToSearch, Qt::Key_Return);
    });
    form->SearchMenu->trigger();
    // Selected from "Hello" on line 3 to "2" on line 5, where the caret is.
    EXPECT_EQ(selectedText(), QStringLiteral("Hello\u2029\u20292"));
    EXPECT_EQ(caretLine(), 5);
}

// The field's popup is the editor's menu, set for the field each time it
// opens: clipboard commands by the field's selection and the clipboard,
// nothing of the editor's own.
TEST_F(TextToolsTest, TheSearchFieldsPopupFollowsTheField)
{
    openSubRip();
    // The values are filled in and compared by position. The order of the members, of the expected
    // lists and of the `append` call below must stay the same.
    struct State {
        bool cut, copy, paste, del, selectAll, separator, mark;
        bool operator==(const State &) const = default;
    };
    struct Case {
        const char *what;
        QString clipboard;
        QString typed;
        bool selectAll;
        State expected;
    } cases[] = {
        {"empty field, empty clipboard", QString(), QString(), false, {false, false, false, false, false, false, false}},
        {"empty field, text to paste", QStringLiteral("x"), QString(), false,
         {false, false, true, false, false, false, false}},
        {"text, nothing selected", QString(), QStringLiteral("abc"), false,
         {false, false, false, false, true, false, false}},
        {"text selected", QStringLiteral("x"), QStringLiteral("abc"), true, {true, true, true, true, true, false, false}},
    };
    EditorPopupMenu &popup = *form->PopupMenu;
    QList<State> seen;
    whenShown<TSearchForm>([&](TSearchForm &dialog) {
        QWidget *viewport = dialog.reTextToSearch->viewport();
        for (const Case &c : cases) {
            QApplication::clipboard()->setText(c.clipboard);
            // Each case starts from an emptied field, since the dialog stays open for the whole
            // table and the text of the case before would still be there.
            dialog.reTextToSearch->selectAll();
            keyClick(dialog.reTextToSearch, Qt::Key_Delete);
            keyClicks(dialog.reTextToSearch, c.typed);
            if (c.selectAll)
                dialog.reTextToSearch->selectAll();
            QContextMenuEvent menu(QContextMenuEvent::Mouse, viewport->rect().center(),
                                   viewport->mapToGlobal(viewport->rect().center()));
            // The event is sent to the viewport, the widget inside a Qt text edit that receives
            // mouse and context-menu events.
            QApplication::sendEvent(viewport, &menu);
            seen.append({popup.CutMenu->isEnabled(), popup.CopyMenu->isEnabled(), popup.PasteMenu->isEnabled(),
                         popup.DeleteMenu->isEnabled(), popup.SelectAllMenu->isEnabled(),
                         popup.PopupSeparator->isVisible(), popup.MarkTheLineNumberMenu->menuAction()->isVisible()});
            EXPECT_TRUE(popup.isVisible()) << c.what;
            // Hidden after each case; otherwise the visibility check of the next one would pass on
            // the popup left open here.
            popup.hide();
        }
        keyClick(dialog.reTextToSearch, Qt::Key_Escape);
    });
    form->SearchMenu->trigger();
    // Stops here if a case was not recorded, because the loop below indexes `seen` by the position
    // in `cases`.
    ASSERT_EQ(seen.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(seen[qsizetype(i)] == cases[i].expected) << cases[i].what;
}

// Three commands run within 100 ms of the form's clock, two searches and one search again, yet a
// single notice is expected: repeats in quick succession are held back. The list of created forms
// stays empty, so the search dialog is not even built.
TEST_F(TextToolsTest, SearchWithoutADocumentOnlyNotices)
{
    clock = clock.addSecs(10);
    // Search again is disabled until a search has been made, so it is enabled by hand to get its
    // command to run without a document.
    form->SearchAgainMenu->setEnabled(true);
    form->SearchAgainMenu->trigger();
    form->SearchMenu->trigger();
    clock = clock.addMSecs(100);
    form->SearchMenu->trigger();
    EXPECT_EQ(dialogs.texts(), QStringList{texts.text(TextKey::E46)});
    EXPECT_TRUE(form->forms().forms().isEmpty());
}

// ---------------------------------------------------------------- load and save text

TEST_F(TextToolsTest, SavedTextLoadsBackWithNoChange)
{
    openSubRip();
    const QString textFile = folder.path(QStringLiteral("film text.txt"));
    bool openAfterCancel = false;
    // The choices are used in order: the first click gets a cancelled file dialog, the second a
    // file name. A cancel must leave the form open, or the second click would have nothing to
    // press.
    textFiles.choices = {std::nullopt, textFile};
    whenShown<TLoadSaveTextForm>([&](TLoadSaveTextForm &dialog) {
        click(dialog.btnSaveText);
        openAfterCancel = dialog.isVisible();
        click(dialog.btnSaveText);
    });
    form->LoadSaveTextMenu->trigger();
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(textFiles.presets, (QStringList{textFile, textFile}));
    EXPECT_EQ(TempFolder::read(textFile), QByteArray("Hello\r\nWorld\r\nBye\r\n"));

    textFiles.choices = {textFile};
    whenShown<TLoadSaveTextForm>([&](TLoadSaveTextForm &dialog) { click(dialog.btnLoadText); });
    form->LoadSaveTextMenu->trigger();
    // Each subtitle was written as one line, so reading the file back gives three equal texts.
    // That brings the "no change" notice and must not mark the document as changed, which is why
    // Save stays disabled.
    EXPECT_EQ(dialogs.texts(), QStringList{texts.text(TextKey::E32)});
    EXPECT_FALSE(form->SaveFileMenu->isEnabled());
}

TEST_F(TextToolsTest, LoadedTextsChangeTheDocumentAndItsCommands)
{
    openSubRip();
    const QString textFile = folder.write(QStringLiteral("new.txt"), "Hi\r\nWorld\r\nBye|now\r\n");
    textFiles.choices = {textFile};
    whenShown<TLoadSaveTextForm>([&](TLoadSaveTextForm &dialog) { click(dialog.btnLoadText); });
    form->LoadSaveTextMenu->trigger();
    // Two of the three texts differ: "Hi" for "Hello" and "Bye|now" for "Bye", while "World" is
    // the same. The count covers changed texts, not loaded lines. The "|" turns into a line break
    // in SubRip form, and the times stay as they were.
    EXPECT_EQ(dialogs.texts(), QStringList{texts.text(TextKey::E31) + QStringLiteral(" 2 ") + texts.text(TextKey::E12)});
    EXPECT_EQ(editorText(), QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n\r\n"
                                           "2\r\n00:00:03,000 --> 00:00:04,000\r\nWorld\r\n\r\n"
                                           "3\r\n00:00:05,000 --> 00:00:06,500\r\nBye\r\nnow\r\n"));
    EXPECT_TRUE(form->SaveFileMenu->isEnabled());
    EXPECT_TRUE(form->sbSave->isEnabled());
    EXPECT_TRUE(form->ReloadFileMenu->isEnabled());
    EXPECT_TRUE(form->sbReload->isEnabled());
}

// Loading texts into a document whose file is gone enables the Save menu item
// but not its button, and the Reload button but not its menu item; a change
// of language rewrites their captions and hints and leaves that split alone.
TEST_F(TextToolsTest, SaveAndReloadSplitByLoadTextSurviveALanguageChange)
{
    settings.AutomaticSaveMinutes = 1;
    openSubRip();
    const QString path = store->OpenFileName;
    const QString textFile = folder.write(QStringLiteral("new.txt"), "Hi\r\nWorld\r\nBye\r\n");
    // Removed after opening and before loading the texts, since it is the missing file that makes
    // the buttons and menu items differ.
    ASSERT_TRUE(QFile::remove(path));
    textFiles.choices = {textFile};
    whenShown<TLoadSaveTextForm>([&](TLoadSaveTextForm &dialog) { click(dialog.btnLoadText); });
    form->LoadSaveTextMenu->trigger();
    ASSERT_EQ(dialogs.texts(), QStringList{texts.text(TextKey::E31) + QStringLiteral(" 1 ") + texts.text(TextKey::E12)});

    // Used twice with the same four checks; the trace text tells in a failure message whether the
    // split was already wrong after loading or was lost in the language change.
    const auto expectSplit = [&](const char *when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(form->sbSave->isEnabled());
        EXPECT_TRUE(form->SaveFileMenu->isEnabled());
        EXPECT_TRUE(form->sbReload->isEnabled());
        EXPECT_FALSE(form->ReloadFileMenu->isEnabled());
    };
    expectSplit("after Load text");

    texts.setText(TextKey::M3, QStringLiteral("Speichern\tStrg-S"));
    texts.setText(TextKey::H2, QStringLiteral("Speichert die Datei"));
    texts.setText(TextKey::M5, QStringLiteral("Neu laden\tStrg-R"));
    texts.setText(TextKey::H4, QStringLiteral("Lädt die Datei neu"));
    form->applyTexts();
    EXPECT_EQ(form->SaveFileMenu->text(), QStringLiteral("Speichern\tStrg-S"));
    EXPECT_EQ(form->sbSave->toolTip(), QStringLiteral("Speichert die Datei"));
    EXPECT_EQ(form->ReloadFileMenu->text(), QStringLiteral("Neu laden\tStrg-R"));
    EXPECT_EQ(form->sbReload->toolTip(), QStringLiteral("Lädt die Datei neu"));
    expectSplit("after a language change");

    // Auto-save follows the Save button: nothing is written.
    form->WMTimer(store->LastAutoSaveTime.addSecs(120));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".sav")));
    EXPECT_FALSE(QFile::exists(path));

    // The enabled Reload button runs its command: the question comes.
    dialogs.shown.clear();
    // Answers the question with No, so the test ends at the question and no reload from the
    // removed file is tried.
    dialogs.answers = {Answer::No};
    click(form->sbReload);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Warning);
}

// The commands a menu item or a shortcut reaches while their buttons are
// grey: after real typing they wait for the verification like the buttons,
// and run on the verified text afterwards.
TEST_F(TextToolsTest, TypedTextKeepsMenuCommandsBackUntilVerified)
{
    QApplication::setActiveWindow(form.get());
    // Shortcuts reach their commands only in an active window, so the keys sent below depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(open(folder.write(QStringLiteral("film.sub"), MicroDvdSample)));
    const QString textFile = folder.write(QStringLiteral("film text.txt"), "One\r\nTwo\r\nThree\r\n");
    TimingPanels &panels = *form->timingPanels();
    QPlainTextEdit *editor = form->reManualEditZone;
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral(" XYZ"));
    ASSERT_FALSE(form->btnSplitSubtitle->isEnabled()) << "the text tools wait for the verification";
    ASSERT_FALSE(panels.btnTransform->isEnabled());

    // A dialog that came up anyway is answered, so that nothing blocks.
    int dialogsShown = 0;
    auto *answer = new QTimer(form.get());
    // A modal dialog would hold the test inside the call that opened it. The timer runs in that
    // dialog's own event loop, counts it and loads the text file, which closes it. It serves both
    // halves: no dialog may come up before the verification, and one is answered after it.
    answer->setInterval(10);
    QObject::connect(answer, &QTimer::timeout, form.get(), [&] {
        if (auto *dialog = qobject_cast<TLoadSaveTextForm *>(QApplication::activeModalWidget())) {
            ++dialogsShown;
            textFiles.choices = {textFile};
            click(dialog->btnLoadText);
        }
    });
    answer->start();

    struct Command {
        const char *name;
        QAction *item;
        QKeyCombination shortcut;
    } commands[] = {
        {"Load\\Save text", form->LoadSaveTextMenu, Qt::CTRL | Qt::Key_U},
        {"for the first point", form->PopupMenu->ForTheFirstPointMenu, Qt::CTRL | Qt::SHIFT | Qt::Key_1},
        {"for the second point", form->PopupMenu->ForTheSecondPointMenu, Qt::CTRL | Qt::SHIFT | Qt::Key_2},
    };
    const QString firstLine = panels.eFirstLine->text();
    const QString secondLine = panels.eSecondLine->text();
    // Each command is tried by its shortcut and by its menu item. The 50 ms wait gives the 10 ms
    // timer several turns, so a dialog that opened late would still be counted.
    for (const Command &c : commands) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.item->isEnabled());
        QTest::keyClick(editor, c.shortcut.key(), c.shortcut.keyboardModifiers());
        c.item->trigger();
        QTest::qWait(50);
    }
    form->PopupMenu->PopupMenuPopup(editor);
    EXPECT_FALSE(form->PopupMenu->MarkTheLineNumberMenu->menuAction()->isEnabled());
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(editorText(), QStringLiteral("{1}{25}First line XYZ\r\n{30}{50}Second|line\r\n{60}{80}Third"));
    EXPECT_EQ(panels.eFirstLine->text(), firstLine);
    EXPECT_EQ(panels.eSecondLine->text(), secondLine);

    // Verified: the commands are back and work on what the editor shows.
    QTest::keyClick(editor, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(store->Verified);
    for (const Command &c : commands)
        EXPECT_TRUE(c.item->isEnabled()) << c.name;
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier);
    // One Down from the first line puts the caret on subtitle 2, and the shortcut enters that
    // number as the second point. The same keys had left the field alone before the verification.
    EXPECT_EQ(panels.eSecondLine->text(), QStringLiteral("2"));
    dialogs.shown.clear();
    QTest::keyClick(editor, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(dialogsShown, 1);
    // The typed " XYZ" is part of the verified text, and "First line XYZ", "Second|line" and
    // "Third" all differ from the loaded lines, hence 3 changes.
    EXPECT_EQ(dialogs.texts(), QStringList{texts.text(TextKey::E31) + QStringLiteral(" 3 ") + texts.text(TextKey::E12)});
    EXPECT_EQ(editorText(), QStringLiteral("{1}{25}One\r\n{30}{50}Two\r\n{60}{80}Three"));
    // The timer belongs to the form but its lambda refers to locals of this test, so it is stopped
    // before they go out of scope.
    answer->stop();
}

TEST_F(TextToolsTest, EnterPressesTheFocusedButtonOfLoadSaveText)
{
    openSubRip();
    struct Case {
        const char *what;
        int tabs; // from the first button, which has the focus
        Qt::Key key;
        TLoadSaveTextForm::Choice choice;
    } cases[] = {
        {"Load text, Return", 0, Qt::Key_Return, TLoadSaveTextForm::Choice::Load},
        {"Save text, Return", 1, Qt::Key_Return, TLoadSaveTextForm::Choice::Save},
        {"Save text, Enter", 1, Qt::Key_Enter, TLoadSaveTextForm::Choice::Save},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString chosen = folder.path(QStringLiteral("chosen.txt"));
        // Built directly and not through the menu, so the choice and the file can be read from the
        // dialog after it has closed. A new one for each case starts again with the focus on the
        // first button.
        TLoadSaveTextForm dialog(texts, textFiles, QStringLiteral("film text.txt"), form.get());
        QWidget *pressed = nullptr;
        textFiles.choices = {chosen};
        // `exec` blocks, so the keys are queued beforehand and sent from the dialog's event loop.
        // They go to whichever widget has the focus, which tests the tab order too: no Tab stays
        // on Load, one Tab reaches Save.
        QTimer::singleShot(0, &dialog, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            for (int i = 0; i < c.tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            pressed = QApplication::focusWidget();
            QTest::keyClick(pressed, c.key);
            // If the key did not press the button, the dialog is closed here so that `exec`
            // returns and the checks below report the failure.
            if (dialog.isVisible())
                dialog.reject();
        });
        dialog.exec();
        EXPECT_EQ(pressed, c.tabs == 0 ? dialog.btnLoadText : dialog.btnSaveText);
        EXPECT_EQ(dialog.choice(), c.choice);
        EXPECT_EQ(dialog.chosenFile(), chosen);
    }
}

// The presets note each request for a file name, so an empty list shows that Escape closed the
// form without pressing the focused Load button.
TEST_F(TextToolsTest, EscapeClosesLoadSaveTextWithoutAFileDialog)
{
    openSubRip();
    whenShown<TLoadSaveTextForm>([&](TLoadSaveTextForm &dialog) { keyClick(dialog.btnLoadText, Qt::Key_Escape); });
    form->LoadSaveTextMenu->trigger();
    EXPECT_TRUE(textFiles.presets.isEmpty());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

} // namespace
} // namespace tolvane::test
