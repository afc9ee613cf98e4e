#pragma once

#include "document/FileDialogs.h"

#include <QString>

#include <optional>

namespace tolvane {

// The file dialogs of the window: the save dialog of the file commands and
// the open dialog of Open. Tests give scripted ones.
class MainFormFileDialogs : public FileDialogs {
public:
    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<QString> chooseOpenFile(const QString &title, const QString &filter,
                                                  const QString &folder) = 0;
};

} // namespace tolvane
