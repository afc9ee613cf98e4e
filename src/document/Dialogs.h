#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

enum class MessageIcon { Error, Warning, Question, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// How the engine talks to the user. The window shows modal boxes captioned
// with the program caption, the command-line tool prints, tests script the
// answers. Texts arrive composed from the interface-text table.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void showMessage(MessageIcon icon, const QString &text) = 0;
    virtual Answer ask(MessageIcon icon, const QString &text, Buttons buttons,
                       Answer defaultAnswer) = 0;

    // The warning before switching between MicroDVD and SubRip form when
    // formatting marks may be lost. True when the user chose OK. The window
    // also lets the user disable the warning for the rest of the run.
    virtual bool confirmFormSwitch(const QString &text) = 0;

    // A choice among items, current preselected: the index chosen, or
    // nothing when the user cancelled. Where no one can choose, the current
    // item stands.
    virtual std::optional<int> chooseItem(const QString &label, const QStringList &items, int current)
    {
        Q_UNUSED(label);
        Q_UNUSED(items);
        return current;
    }

    void error(const QString &text) { showMessage(MessageIcon::Error, text); }
    void warning(const QString &text) { showMessage(MessageIcon::Warning, text); }
    void information(const QString &text) { showMessage(MessageIcon::Information, text); }
};

} // namespace tolvane
