// The main window's share of the text tools: search, "Load\Save text" and
// the go-to dialogs.

#include "ui/MainForm.h"

#include "document/DocumentStore.h"
#include "document/FileNames.h"
#include "preview/VideoPreview.h"
#include "texts/InterfaceTexts.h"
#include "texttools/GoToForms.h"
#include "texttools/GoToRecord.h"
#include "texttools/LoadSaveText.h"
#include "texttools/LoadSaveTextForm.h"
#include "texttools/SearchForm.h"
#include "texttools/SearchWords.h"
#include "ui/EditorPopupMenu.h"
#include "ui/TimingPanels.h"
#include "ui/WidgetEditorZone.h"
#include "widgets/HoverControls.h"
#include "widgets/TextFileDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextCursor>

#include <algorithm>

namespace tolvane {

// ---------------------------------------------------------------- search

void TMainForm::SearchMenuClick()
{
    if (!m_store.DocumentLoaded) {
        NoSubtitleNotice();
        return;
    }
    // Cleared here and set by the search-again command: this flag is all that tells the shared
    // SearchWords() whether to open the form.
    m_search.again = false;
    SearchWords();
}

void TMainForm::SearchAgainMenuClick()
{
    m_search.again = true;
    SearchWords();
}

// Runs for both search commands. The fresh search lets the form fill m_search first, and the
// repeated one goes straight on with what m_search still holds; a match ends up as the editor's
// selection.
void TMainForm::SearchWords()
{
    if (!m_store.DocumentLoaded)
        return;
    if (!m_search.again) {
        TSearchForm &form = m_forms.get<TSearchForm>();
        form.showForSearch();
        // Comes before the check for confirmation, so the repeat command follows the text held in
        // m_search even when the form was dismissed.
        m_state.setSearchRepeatable(!m_search.text.isEmpty());
        if (!m_search.confirmed)
            return;
    }
    // Needed on the repeated route as well, which skips the form and may find no text entered yet.
    if (m_search.text.isEmpty())
        return;
    reManualEditZone->setFocus();
    const QTextCursor selection = reManualEditZone->textCursor();
    // The engine counts in offsets of its own, so cursor positions are converted on the way in and
    // back on the way out. Handing over the end of the selection lets a repeat move on: a match at
    // offset 10 of length 4 stays selected, and the next search is given 14.
    const int selectionEnd = m_editor->offsetOf(selection.selectionEnd());
    const SearchMatch match = searchFromSelection(*m_engine, m_search, selectionEnd);
    if (match.position < 0)
        return;
    QTextCursor found = reManualEditZone->textCursor();
    found.setPosition(m_editor->cursorPositionOf(match.position));
    // The first setPosition() moves anchor and cursor together; KeepAnchor then moves the cursor
    // alone, which spans the selection over the match.
    found.setPosition(m_editor->cursorPositionOf(match.position + match.length), QTextCursor::KeepAnchor);
    reManualEditZone->setTextCursor(found);
}

// ---------------------------------------------------------------- load and save text

void TMainForm::LoadSaveTextMenuClick()
{
    if (!m_store.DocumentLoaded) {
        NoSubtitleNotice();
        return;
    }
    TLoadSaveTextForm::Choice choice = TLoadSaveTextForm::Choice::None;
    QString chosen;
    {
        // The inner block destroys the form before a file is read or written, so its answers are
        // copied out first. The result of exec() is not consulted: choice() alone decides, and
        // None passes both tests below and ends the command.
        TLoadSaveTextForm form(m_texts, *m_textFiles, defaultTextFileName(m_store.OpenFileName), this);
        form.exec();
        choice = form.choice();
        chosen = form.chosenFile();
    }
    if (choice == TLoadSaveTextForm::Choice::Save) {
        saveTextFile(*m_engine, chosen);
        return;
    }
    if (choice != TLoadSaveTextForm::Choice::Load)
        return;
    if (loadTextFile(*m_engine, chosen) != LoadTextOutcome::Changed)
        return;
    // The report has been shown; the commands follow the changed document.
    noteDocument(DocumentEvent::TextLoaded);
}

// ---------------------------------------------------------------- go-to dialogs

void TMainForm::GoToLineMenuClick()
{
    goToCommand(GoToKind::Line);
}

void TMainForm::GoToTimeMenuClick()
{
    goToCommand(GoToKind::Time);
}

void TMainForm::GoToFrameMenuClick()
{
    goToCommand(GoToKind::Frame);
}

// Common path of the three go-to commands: settle the frame rate, ask for a target, turn it into a
// record number, then move the editor. Cancelling returns before the preview is touched, so
// nothing has to be restored.
void TMainForm::goToCommand(GoToKind kind)
{
    if (!m_store.DocumentLoaded) {
        NoSubtitleNotice();
        return;
    }
    if (m_store.RecordCount < 1)
        return;
    // A frame rate still being typed counts for the time of a frame.
    if (kind != GoToKind::Line) {
        QComboBox *rate = m_timing->cbChooseFrameRate;
        // In an editable combo box the focus sits in its inner line edit, which is null when the
        // box is not editable.
        const bool typing = rate->hasFocus() || (rate->lineEdit() && rate->lineEdit()->hasFocus());
        if (rate->isEnabled() && typing)
            m_timing->cbChooseFrameRateExit();
    }

    int record = 0;
    qint64 reached = 0;
    {
        std::unique_ptr<TGoToForm> form;
        switch (kind) {
        case GoToKind::Line:
            form = std::make_unique<TGoToLineForm>(m_texts, m_goTo.number, m_store.RecordCount, this);
            break;
        case GoToKind::Time:
            form = std::make_unique<TGoToTimeForm>(m_texts, m_goTo.timeMs, m_settings.CommaInSubRip, this);
            break;
        case GoToKind::Frame:
            form = std::make_unique<TGoToFrameForm>(m_texts, m_goTo.number, lastFrame(m_store), this);
            break;
        }
        if (form->exec() != QDialog::Accepted)
            return;
        if (kind == GoToKind::Time) {
            // The downcast relies on the switch above having built the form that belongs to this
            // kind; a new kind needs both places changed.
            reached = static_cast<TGoToTimeForm *>(form.get())->valueMs();
            record = recordAtTime(m_store, reached);
        } else {
            reached = static_cast<TGoToNumberForm *>(form.get())->value();
            // A line number past the end goes to the last record: 500 in a document of 120 gives
            // 120. The minimum is taken in 64 bits before narrowing to int, so a huge number
            // cannot wrap.
            record = kind == GoToKind::Line ? int(std::min<qint64>(reached, m_store.RecordCount))
                                            : recordAtFrame(m_store, reached);
        }
    }

    // The film stands still while the editor moves.
    VideoPreview &preview = *m_preview;
    // Remembered so that only a film that was running is resumed; one already paused stays paused.
    const bool paused = preview.isShowing() && preview.isPlaying();
    if (paused)
        preview.pause();
    // The target is kept as the next dialog's preset only if the move succeeded. Lines and frames
    // share m_goTo.number, while times have a field of their own.
    if (GoToLine(record)) {
        if (kind == GoToKind::Time)
            m_goTo.timeMs = reached;
        else
            m_goTo.number = reached;
    }
    if (paused)
        preview.resume();
}

} // namespace tolvane
