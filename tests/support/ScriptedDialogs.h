#pragma once

#include "document/Dialogs.h"

#include <QList>
#include <QString>

namespace tolvane::test {

// Records every message the engine shows and answers questions from a
// script; without a scripted answer a question gets Cancel or No.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        MessageIcon icon;
        QString text;
    };

    QList<Shown> shown;
    QList<Answer> answers;          // consumed in order by ask()
    QList<bool> formSwitchAnswers;  // consumed in order by confirmFormSwitch()
    // Choice boxes: the item chosen, by its text, consumed in order; an
    // empty text cancels. Without one the preselected item stands. Each box
    // is recorded as its label and the preselected item.
    QStringList choices;
    QStringList choiceBoxes;

    std::optional<int> chooseItem(const QString &label, const QStringList &items, int current) override
    {
        choiceBoxes.append(label + QLatin1Char('=') + items.value(current));
        if (choices.isEmpty())
            return current;
        const qsizetype chosen = items.indexOf(choices.takeFirst());
        return chosen < 0 ? std::nullopt : std::optional<int>(int(chosen));
    }

    void showMessage(MessageIcon icon, const QString &text) override
    {
        shown.append({icon, text});
    }

    Answer ask(MessageIcon icon, const QString &text, Buttons buttons, Answer) override
    {
        shown.append({icon, text});
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No;
    }

    bool confirmFormSwitch(const QString &text) override
    {
        shown.append({MessageIcon::Warning, text});
        return formSwitchAnswers.isEmpty() ? false : formSwitchAnswers.takeFirst();
    }

    QStringList texts() const
    {
        QStringList result;
        for (const Shown &s : shown)
            result.append(s.text);
        return result;
    }
};

} // namespace tolvane::test
