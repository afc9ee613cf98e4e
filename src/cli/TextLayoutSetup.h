#pragma once

#include <QCoreApplication>

#include <memory>

namespace tolvane::cli {

// Sets the parts that measure and draw text (TextLayoutParts) and makes the
// GUI application they need, on the offscreen platform unless another is
// asked for, with Qt's own notes about the platform kept off standard error.
// argc and argv (a QtCommandLine's) must outlive the application.
std::unique_ptr<QCoreApplication> startTextLayout(int &argc, char *argv[]);

} // namespace tolvane::cli
