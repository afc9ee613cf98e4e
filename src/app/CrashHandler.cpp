/*
 * Routes Qt's event delivery through a catch-all, so an exception escaping a handler ends in one
 * fixed message, given to the set reaction or shown before the process ends.
 */
#include "app/CrashHandler.h"

#include <QMessageBox>

#include <cstdlib>

namespace tolvane {

CrashHandlerApplication::CrashHandlerApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

QString CrashHandlerApplication::crashText(const QString &contactAddress)
{
    return QStringLiteral("Tolvane has detected a problem and will be terminated...\r\n"
                          "Please send a description of what you were doing\r\nat")
        + QLatin1Char(' ') + contactAddress;
}

bool CrashHandlerApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        OnExceptionEvent();
    }
    // Reached only after a set reaction has returned; the event then counts as not handled.
    return false;
}

void CrashHandlerApplication::OnExceptionEvent()
{
    const QString text = crashText(QString::fromLatin1(DefaultContactAddress));
    if (m_reaction) {
        m_reaction(text);
        return;
    }
    QMessageBox::critical(nullptr, QStringLiteral("Tolvane"), text);
    // Skips destructors and atexit handlers, which could run on state the exception left half
    // changed.
    std::_Exit(0);
}

} // namespace tolvane
