#pragma once

#include "document/SubtitleKind.h"

#include <QString>

#include <optional>

namespace tolvane {

// The file dialogs the file commands need. The window shows them modally;
// tests script the choices.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // The save dialog of Save as, its name preset to presetName, offering the
    // file type of the form base (MicroDVD for Frames, SubRip otherwise).
    // The chosen path, or nothing when the user cancelled or gave no name.
    virtual std::optional<QString> chooseSaveFile(const QString &presetName, TimingBase base) = 0;
};

} // namespace tolvane
