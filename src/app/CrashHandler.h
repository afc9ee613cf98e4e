#pragma once

#include <QApplication>
#include <QString>

#include <functional>

namespace tolvane {

// The application object of the editor. An exception that escapes an event
// handler ends here: the user is told, and the process ends at once, with
// nothing saved and the auto-save copy left on disk.
class CrashHandlerApplication : public QApplication {
    Q_OBJECT
public:
    static constexpr const char *DefaultContactAddress = "support@tolvane.example";

    CrashHandlerApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // What happens on a crash; by default the message box and the end of the
    // process. Tests put a recorder here.
    void setCrashReaction(std::function<void(const QString &text)> reaction)
    {
        m_reaction = std::move(reaction);
    }

    // The fixed text of the crash box: it is shown when the interface texts
    // may themselves be what failed.
    static QString crashText(const QString &contactAddress);

    void OnExceptionEvent();

private:
    std::function<void(const QString &)> m_reaction;
};

} // namespace tolvane
