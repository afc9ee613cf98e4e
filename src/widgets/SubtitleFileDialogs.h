#pragma once

#include "document/FileDialogs.h"

#include <QString>

#include <optional>

namespace tolvane {

// The open and save dialogs of subtitle and video files: the save dialog of
// the file commands, the open dialog of Open and of the split's video. Tests
// give scripted ones.
class SubtitleFileDialogs : public FileDialogs {
public:
    // The chosen file, or nothing when the user cancelled. The dialog
    // starts in the folder start, or with the file start chosen in its
    // folder.
    virtual std::optional<QString> chooseOpenFile(const QString &title, const QString &filter,
                                                  const QString &start) = 0;
};

} // namespace tolvane
