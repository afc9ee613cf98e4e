// The main window's history of changes: every change it is told of becomes
// a step, the typing before it a step of its own; Undo and Redo take the
// editor's own typing back first, then the history's steps.

#include "ui/MainForm.h"

#include "document/DocumentStore.h"
#include "history/DocumentHistory.h"
#include "texts/InterfaceTexts.h"
#include "ui/CommandDeclaration.h"
#include "ui/WidgetEditorZone.h"
#include "widgets/HoverControls.h"

#include <QTextDocument>

namespace tolvane {

namespace {

// A caption as a step's name: one line, without its accelerator.
QString nameOf(const InterfaceTexts &texts, TextKey key)
{
    QString name = texts.text(key);
    name.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    name.remove(u'&');
    return name.simplified();
}

} // namespace

void TMainForm::createHistory()
{
    m_history = std::make_unique<DocumentHistory>(*m_engine);
    // The text typed since the last step is a step of its own, taken before
    // anything replaces it.
    m_editor->setBeforeReplace([this] {
        if (!m_history->restoring())
            m_history->takeTyping(TextKey::TypingStep);
    });
    QTextDocument *document = reManualEditZone->document();
    connect(document, &QTextDocument::undoAvailable, this, [this] { showHistory(); });
    connect(document, &QTextDocument::redoAvailable, this, [this] { showHistory(); });
}

void TMainForm::runCommand(const CommandDeclaration &command)
{
    const std::optional<TextKey> outer = m_step;
    if (command.step)
        m_step = command.step;
    else if (command.caption)
        m_step = command.caption;
    command.run(*this);
    m_step = outer;
}

TextKey TMainForm::stepName(DocumentEvent event) const
{
    // A loaded text names itself; the rest are named by their command.
    if (event == DocumentEvent::TextLoaded)
        return TextKey::B14;
    if (m_step)
        return *m_step;
    switch (event) {
    case DocumentEvent::Verified:
        return TextKey::B1;
    case DocumentEvent::Renamed:
        return TextKey::FormSwitchStep;
    default:
        return TextKey::RetimingStep;
    }
}

void TMainForm::recordStep(DocumentEvent event)
{
    if (!m_history)
        return;
    switch (event) {
    case DocumentEvent::Replaced:
    case DocumentEvent::Emptied:
        m_history->restart();
        break;
    case DocumentEvent::Edited:
        m_history->noteTyping();
        break;
    case DocumentEvent::Verified:
    case DocumentEvent::Rewritten:
    case DocumentEvent::TextLoaded:
    case DocumentEvent::Renamed:
        m_history->takeTyping(TextKey::TypingStep);
        m_history->record(stepName(event));
        break;
    case DocumentEvent::Saved:
        if (m_store.DocumentLoaded && !m_store.isChanged())
            m_history->markSaved();
        break;
    }
    showHistory();
}

void TMainForm::recordRateStep()
{
    m_history->takeTyping(TextKey::TypingStep);
    m_history->record(TextKey::FrameRateStep);
    showHistory();
}

void TMainForm::showHistory()
{
    const QTextDocument *document = reManualEditZone->document();
    m_state.setHistory(document->isUndoAvailable() || m_history->canUndo(),
                       document->isRedoAvailable() || m_history->canRedo());
}

QString TMainForm::historyCaption(bool undo) const
{
    if (!m_history)
        return m_texts.text(undo ? TextKey::UndoMenu : TextKey::RedoMenu);
    const QTextDocument *document = reManualEditZone->document();
    const QString command = m_texts.text(undo ? TextKey::UndoMenu : TextKey::RedoMenu);
    TextKey step = TextKey::Count;
    if (undo ? document->isUndoAvailable() : document->isRedoAvailable())
        step = TextKey::TypingStep;
    else if (undo ? m_history->canUndo() : m_history->canRedo())
        step = undo ? m_history->undoName() : m_history->redoName();
    return step == TextKey::Count ? command : command + u' ' + nameOf(m_texts, step);
}

void TMainForm::UndoMenuClick()
{
    QTextDocument *document = reManualEditZone->document();
    if (document->isUndoAvailable()) {
        reManualEditZone->undo();
        // Typing taken back to the last step is that step's state again.
        if (!document->isUndoAvailable())
            m_history->typingUndone();
    } else if (!m_history->undo()) {
        showHistory();
        return;
    }
    showRestoredDocument();
}

void TMainForm::RedoMenuClick()
{
    QTextDocument *document = reManualEditZone->document();
    if (document->isRedoAvailable())
        reManualEditZone->redo();
    else if (!m_history->redo()) {
        showHistory();
        return;
    }
    showRestoredDocument();
}

void TMainForm::showRestoredDocument()
{
    m_state.documentRestored();
    showDocumentForm();
    showHistory();
}

} // namespace tolvane
