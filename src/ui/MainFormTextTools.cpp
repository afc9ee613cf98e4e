// The text commands of the window that come with a dialog of their own:
// display time, split subtitle, remove comments.

#include "ui/MainForm.h"

#include "document/DocumentStore.h"
#include "texttools/DisplayTimeForm.h"
#include "texttools/RemoveCommentsForm.h"
#include "texttools/SplitSubtitleForm.h"

#include <QLocale>

namespace tolvane {

namespace {

QChar decimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 ? point.front() : QLatin1Char('.');
}

} // namespace

bool TMainForm::documentForTextTool()
{
    if (!m_store.DocumentLoaded)
        NoSubtitleNotice();
    return m_store.DocumentLoaded;
}

void TMainForm::btnDisplayTimeClick()
{
    if (!documentForTextTool())
        return;
    TDisplayTimeForm dialog(m_texts, m_displayTimeSettings, m_store.FrameRate, decimalSeparator(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_displayTimeSettings = dialog.settings();
    DisplayTime(*m_engine, m_displayTimeSettings);
    documentChanged();
}

void TMainForm::btnSplitSubtitleClick()
{
    // A document emptied by the text tools has no moment to split at.
    if (m_store.DocumentLoaded && m_store.RecordCount < 1) {
        NoSubtitleNotice();
        return;
    }
    if (!documentForTextTool())
        return;
    // The film found beside the subtitle (or chosen for the preview) gives
    // the default moment, its middle; without one it is the subtitle's.
    TSplitSubtitleForm dialog(*m_engine, *m_files, m_store.MoviePath, m_appSettings.SegmentText, this);
    if (dialog.exec() == QDialog::Accepted && dialog.writtenNames())
        m_engine->dialogs.information(splitResultText(*m_engine, *dialog.writtenNames()));
    m_appSettings.SegmentText = dialog.segmentText();
}

void TMainForm::btnRemoveCommentsClick()
{
    if (!documentForTextTool())
        return;
    TRemoveCommentsForm dialog(m_texts, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RemoveComments(*m_engine, dialog.settings());
    documentChanged();
}

} // namespace tolvane
