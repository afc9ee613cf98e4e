#pragma once

#include <QStringList>

namespace tolvane::cli {

// What both programs of the tool do first, before Qt's application exists:
// the heap made ready for a large subtitle, closed standard streams held.
void prepareProcess();

// The arguments as given: a file name that is not valid UTF-8 keeps its
// bytes (Qt's own list would turn them into U+FFFD).
QStringList argumentsOf(int argc, char *argv[]);

// The command line Qt's application is given: the program's name alone.
// Qt takes its own options (-platform, -platformpluginpath, -reverse,
// -qmljsdebugger, ...) out of the arguments it gets, and every argument of
// this tool is the user's: read with argumentsOf() and never shown to Qt.
class QtCommandLine {
public:
    explicit QtCommandLine(char *program)
        : m_argv{program, nullptr}
    {
    }
    int &argc() { return m_argc; }
    char **argv() { return m_argv; }

private:
    int m_argc = 1;
    char *m_argv[2];
};

} // namespace tolvane::cli
