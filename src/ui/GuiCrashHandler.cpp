/*
 * Catches exceptions that escape from event handling and turns them into a message for the user.
 * notify wraps each delivery, and OnExceptionEvent passes the text to the reaction if one is set,
 * or else shows it and ends the process.
 */
#include "ui/GuiCrashHandler.h"

#include <QMessageBox>

#include <cstdlib>

namespace tolvane {

GuiCrashHandlerApplication::GuiCrashHandlerApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

QString GuiCrashHandlerApplication::crashText(const QString &contactAddress)
{
    return QStringLiteral("Tolvane has detected a problem and will be terminated...\r\n"
                          "Please send a description of what you were doing\r\nat")
        + QLatin1Char(' ') + contactAddress;
}

bool GuiCrashHandlerApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        OnExceptionEvent();
    }
    // Reached only after an exception whose reaction returned; the event then counts as not
    // handled.
    return false;
}

void GuiCrashHandlerApplication::OnExceptionEvent()
{
    const QString text = crashText(m_contactAddress);
    if (m_reaction) {
        m_reaction(text);
        return;
    }
    QMessageBox::critical(nullptr, QStringLiteral("Tolvane"), text);
    // Ends at once, without running destructors or exit handlers.
    std::_Exit(0);
}

} // namespace tolvane
