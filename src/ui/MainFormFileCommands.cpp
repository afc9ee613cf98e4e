// The main window's file commands and the switch of the document's form.

#include "ui/MainForm.h"

#include "commands/FileCommands.h"
#include "commands/OpenFile.h"
#include "document/DocumentStore.h"
#include "document/FileNames.h"
#include "document/FormSwitch.h"
#include "document/TextEncoding.h"
#include "ui/SystemFileDialogs.h"
#include "ui/TimingPanels.h"

#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QSignalBlocker>

namespace tolvane {

void TMainForm::OpenFileMenuClick()
{
    if (m_store.DocumentLoaded)
        return;
    // A rate still being typed is the one the file is read with; the box
    // keeps the focus through the dialog and would otherwise apply it later
    // to the records already read.
    m_timing->cbChooseFrameRateExit();
    std::optional<QString> chosen;
    {
        const ModalScope active(m_modal);
        chosen = m_files->chooseOpenFile(dialogTitle(TextKey::M2, u"ctrl-o"), SubtitleOpenFilter, QDir::currentPath());
    }
    if (!chosen || chosen->isEmpty())
        return;
    m_store.OpenFileName = QFileInfo(*chosen).absoluteFilePath();
    // Open reads the file by the rule, whatever encoding was chosen for it
    // before.
    forgetChosenEncoding(m_store, m_store.OpenFileName);
    repaint();
    openNamedFile();
}

bool TMainForm::SaveFileMenuClick()
{
    const bool proceed = tolvane::SaveFileMenuClick(*m_engine, *m_saveDialogs);
    noteDocument(DocumentEvent::Saved);
    return proceed;
}

bool TMainForm::SaveFileAsMenuClick()
{
    const bool proceed = tolvane::SaveFileAsMenuClick(*m_engine, *m_saveDialogs);
    noteDocument(DocumentEvent::Saved);
    return proceed;
}

void TMainForm::ReloadFileMenuClick()
{
    if (!tolvane::ReloadFileMenuClick(*m_engine))
        return;
    repaint();
    noteDocument(DocumentEvent::Replaced);
}

void TMainForm::ReopenEncodingFileMenuClick()
{
    if (!tolvane::ReopenWithEncodingMenuClick(*m_engine))
        return;
    repaint();
    noteDocument(DocumentEvent::Replaced);
}

void TMainForm::CloseFileMenuClick()
{
    if (!tolvane::CloseFileMenuClick(*m_engine, *m_saveDialogs))
        noteDocument(DocumentEvent::Saved);
}

void TMainForm::ExitProgramMenuClick()
{
    close();
}

void TMainForm::rbSubRipClick()
{
    formButtonClicked(TimingBase::Times);
}

void TMainForm::rbMicroDVDClick()
{
    formButtonClicked(TimingBase::Frames);
}

void TMainForm::formButtonClicked(TimingBase target)
{
    // The buttons are only enabled while the records hold the editor's text.
    checkFormButton(*m_engine, target, m_store.Verified);
    syncFormButtons();
    if (!m_store.DocumentLoaded)
        return;
    // A switch renames the document and rewrites its text.
    noteDocument(m_store.TextEdited ? DocumentEvent::Rewritten : DocumentEvent::Renamed);
    m_timing->syncValueUnits();
}

} // namespace tolvane
