#pragma once

#include "document/FileDialogs.h"

#include <QList>

namespace tolvane::test {

// Answers the save dialog from a script (nothing left: cancelled) and
// records how it was shown.
class ScriptedFileDialogs : public FileDialogs {
public:
    struct Shown {
        QString presetName;
        TimingBase base;
    };

    QList<std::optional<QString>> choices;
    QList<Shown> shown;

    std::optional<QString> chooseSaveFile(const QString &presetName, TimingBase base) override
    {
        shown.append({presetName, base});
        return choices.isEmpty() ? std::nullopt : choices.takeFirst();
    }
};

} // namespace tolvane::test
