/*
 * Forwards the save request unchanged to the wrapped dialogs, holding a ModalScope until they have
 * answered.
 */
#include "ui/ModalFileDialogs.h"

#include "widgets/ModalState.h"

namespace tolvane {

ModalFileDialogs::ModalFileDialogs(FileDialogs &dialogs, ModalState &modal)
    : m_dialogs(dialogs)
    , m_modal(modal)
{
}

std::optional<QString> ModalFileDialogs::chooseSaveFile(const QString &presetName, TimingBase base)
{
    const ModalScope active(m_modal);
    return m_dialogs.chooseSaveFile(presetName, base);
}

} // namespace tolvane
