/*
 * Answers a test's load and save dialogs from one shared queue, so choices must be filled in the
 * order the dialogs will open, whichever kind each one is.
 */
#pragma once

#include "widgets/TextFileDialogs.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace tolvane::test {

// The text file dialogs from a script (nothing left: cancelled).
class ScriptedTextFiles : public TextFileDialogs {
public:
    QList<std::optional<QString>> choices;
    QStringList presets;

    std::optional<QString> chooseTextToLoad(const QString &, const QString &presetPath) override
    {
        return next(presetPath);
    }
    std::optional<QString> chooseTextToSave(const QString &, const QString &presetPath) override
    {
        return next(presetPath);
    }

private:
    std::optional<QString> next(const QString &presetPath)
    {
        // Noted before an answer is taken, so a cancelled dialog leaves its preset path too.
        presets.append(presetPath);
        return choices.isEmpty() ? std::nullopt : choices.takeFirst();
    }
};

} // namespace tolvane::test
