#pragma once

#include <QStringList>

namespace tolvane::cli {

// Runs tolvane-cli with its arguments (the program name first); returns the
// exit status: 0 passed, 1 refused or faulty, 2 wrong usage.
int run(const QStringList &arguments);

} // namespace tolvane::cli
