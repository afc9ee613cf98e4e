// The main window's run: the timer's services (the command-line file,
// auto-save, the film's overlay), dropped and handed-over files, and close.

#include "ui/MainForm.h"

#include "commands/AutoSave.h"
#include "commands/FileCommands.h"
#include "commands/OpenFile.h"
#include "document/DocumentStore.h"
#include "document/FileNames.h"
#include "document/StoreScopes.h"
#include "preview/VideoPreview.h"
#include "widgets/HoverControls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace tolvane {

void TMainForm::openCommandLineFile()
{
    if (tolvane::openCommandLineFile(*m_engine, m_commandLineFile))
        noteDocument(DocumentEvent::Replaced);
}

void TMainForm::WMTimer(const QDateTime &current)
{
    if (m_firstTick) {
        m_firstTick = false;
        openCommandLineFile();
    }
    autoSaveTick(current);
    // The subtitle over the film follows on every tick, after the window's
    // own work, whether auto-save had anything to do or not.
    m_preview->overlayTick();
}

void TMainForm::autoSaveTick(const QDateTime &current)
{
    const AutoSaveSettings autoSave{m_appSettings.AutomaticSave, m_appSettings.AutomaticSaveMinutes,
                                    m_appSettings.AutoSaveWritesSavCopy ? 1 : 0};
    if (!m_state.holds(Fact::Unsaved | Fact::FileOnDisk) || !autoSaveDue(m_store, autoSave, current))
        return;
    // A question left on the screen must not keep the copy from being
    // written; a common save, which may ask questions of its own, waits
    // until the box is answered.
    if (m_modal.active && !autoSaveWritesCopy(m_store, autoSave.SaveType))
        return;

    QWidget *dialog = QApplication::activeModalWidget();
    QWidget *disabled = (dialog && dialog != this) ? dialog : this;
    disabled->setEnabled(false);
    const bool written = performAutoSave(*m_engine, *m_saveDialogs, autoSave.SaveType, current);
    disabled->setEnabled(true);
    noteDocument(DocumentEvent::Saved);
    // Not over a box the user has yet to answer: a later interval tells.
    if (!written && !m_modal.active)
        reportUnwrittenSavCopy(*m_engine);
}

void TMainForm::AcceptFiles(const QString &path)
{
    if (tolvane::openDroppedFile(*m_engine, *m_saveDialogs, path))
        noteDocument(DocumentEvent::Replaced);
    else
        noteDocument(DocumentEvent::Saved);
}

bool TMainForm::dialogWindowOpen() const
{
    if (QApplication::activeModalWidget())
        return true;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [this](const QWidget *window) {
        return window != this && window->isVisible() && qobject_cast<const QDialog *>(window);
    });
}

void TMainForm::WMCopyData(const QString &path)
{
    if (m_modal.active || dialogWindowOpen())
        return;
    if (!(m_store.DocumentLoaded && m_store.isChanged()))
        repaint();
    if (tolvane::openHandedOverFile(*m_engine, *m_saveDialogs, path))
        noteDocument(DocumentEvent::Replaced);
    else
        noteDocument(DocumentEvent::Saved);
}

void TMainForm::bringToFront()
{
    // Restored to what it was before, maximised included.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

bool TMainForm::FormCloseQuery()
{
    if (!closeQuery(*m_engine, *m_saveDialogs)) {
        noteDocument(DocumentEvent::Saved);
        return false;
    }
    SaveConfiguration();
    return true;
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery()) {
        m_timer->stop();
        event->accept();
    } else {
        event->ignore();
    }
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data->hasUrls() && !data->urls().isEmpty() && data->urls().constFirst().isLocalFile())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return;
    event->acceptProposedAction();
    // The drop ends first, so the source is not held while a question shows.
    const QString path = tolvane::fileNameOfUrl(urls.constFirst());
    QTimer::singleShot(0, this, [this, path] { AcceptFiles(path); });
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const ProgrammaticUpdateScope update(m_store);
    reManualEditZone->viewport()->update();
}


} // namespace tolvane
