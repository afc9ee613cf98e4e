#pragma once

#include <QString>

namespace tolvane {

// Makes path the current folder or, when it no longer exists, its nearest
// existing parent (the root included). False when no folder could be
// entered. The path is used as given: Linux names are case-sensitive.
bool EnterFolderOrParent(const QString &path);

} // namespace tolvane
