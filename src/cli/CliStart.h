#pragma once

#include <QStringList>

namespace tolvane::cli {

// What both programs of the tool do first, before Qt's application exists:
// the heap made ready for a large subtitle, closed standard streams held.
void prepareProcess();

// The arguments as given: a file name that is not valid UTF-8 keeps its
// bytes (Qt's own list would turn them into U+FFFD).
QStringList argumentsOf(int argc, char *argv[]);

} // namespace tolvane::cli
