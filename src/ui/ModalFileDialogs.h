#pragma once

#include "document/FileDialogs.h"

namespace tolvane {

struct ModalState;

// The save dialog the window hands the file commands: the dialogs it is
// given, with the window's modal flag set while one is up, so that a
// hand-over or an auto-save arriving meanwhile is left alone.
class ModalFileDialogs : public FileDialogs {
public:
    ModalFileDialogs(FileDialogs &dialogs, ModalState &modal);

    std::optional<QString> chooseSaveFile(const QString &presetName, TimingBase base) override;

private:
    FileDialogs &m_dialogs;
    ModalState &m_modal;
};

} // namespace tolvane
