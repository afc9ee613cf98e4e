/*
 * Asks for file names through Qt's file dialogs and reports a cancelled dialog as an empty
 * optional. Opening uses the ready-made static call, while saving configures a dialog object
 * because it needs a default suffix and no overwrite prompt.
 */
#include "ui/SystemFileDialogs.h"

#include "texts/InterfaceTexts.h"
#include "widgets/Captions.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>

namespace tolvane {

// The header's extern declaration gives this constant external linkage; without it a const at
// namespace scope would be private to this file.
const QString SubtitleOpenFilter = QStringLiteral("Subtitles (*.txt *.sub *.ssa *.srt *.ass *.vtt *.000 *.rt);;All files (*)");

namespace {

const QString MicroDvdSaveFilter = QStringLiteral("MicroDVD subtitle (*.sub);;All files (*)");
const QString SubRipSaveFilter = QStringLiteral("SubRip subtitle (*.srt);;All files (*)");

} // namespace

SystemFileDialogs::SystemFileDialogs(QWidget *owner, const InterfaceTexts &texts)
    : m_owner(owner)
    , m_texts(texts)
{
}

std::optional<QString> SystemFileDialogs::chooseOpenFile(const QString &title, const QString &filter,
                                                         const QString &start)
{
    const QString path = QFileDialog::getOpenFileName(m_owner, title, start, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> SystemFileDialogs::chooseSaveFile(const QString &presetName, TimingBase base)
{
    // The timing base picks filter and suffix together: frames lead to MicroDVD and .sub, anything
    // else to SubRip and .srt.
    const bool frames = base == TimingBase::Frames;
    QFileDialog dialog(m_owner, titleBefore(m_texts.text(TextKey::M4), u"ctrl-shift-s"), presetName,
                       frames ? MicroDvdSaveFilter : SubRipSaveFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added only to a name typed without an extension, so "film" becomes "film.srt" for a
    // time-based document.
    dialog.setDefaultSuffix(frames ? QStringLiteral("sub") : QStringLiteral("srt"));
    // The program asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(presetName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty())
        return std::nullopt;
    // Makes the result independent of later changes of the working directory.
    return QFileInfo(path).absoluteFilePath();
}

} // namespace tolvane
