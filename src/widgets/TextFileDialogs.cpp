/*
 * Runs one modal QFileDialog for both loading and saving text; the two public methods differ only
 * in the accept mode they hand to the shared function.
 */
#include "widgets/TextFileDialogs.h"

#include "document/FileNames.h"

#include <QFileDialog>

namespace tolvane {

namespace {

const QString LoadFilter = QStringLiteral("Text (*.txt);;All files (*)");
const QString SaveFilter = QStringLiteral("Text (*.txt)");

std::optional<QString> chooseFile(QWidget *owner, const QString &title, const QString &presetPath,
                                  QFileDialog::AcceptMode mode)
{
    const bool save = mode == QFileDialog::AcceptSave;
    QFileDialog dialog(owner, title, currentFolder(), save ? SaveFilter : LoadFilter);
    dialog.setAcceptMode(mode);
    // Saving may name a file that is yet to be made; loading accepts only one that exists.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.selectFile(presetPath);
    // A cancelled dialog and an empty selection both give nothing, so callers have one case to
    // handle.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty())
        return std::nullopt;
    return absoluteFileName(path);
}

} // namespace

// The owner is kept as a plain pointer and used at each call, so it must outlive this object's
// last dialog.
SystemTextFileDialogs::SystemTextFileDialogs(QWidget *owner)
    : m_owner(owner)
{
}

std::optional<QString> SystemTextFileDialogs::chooseTextToLoad(const QString &title, const QString &presetPath)
{
    return chooseFile(m_owner, title, presetPath, QFileDialog::AcceptOpen);
}

std::optional<QString> SystemTextFileDialogs::chooseTextToSave(const QString &title, const QString &presetPath)
{
    return chooseFile(m_owner, title, presetPath, QFileDialog::AcceptSave);
}

} // namespace tolvane
