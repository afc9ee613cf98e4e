#pragma once

#include "document/DocumentStore.h"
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
        bool messageBoxActive; // MessageBoxActive while the dialog was up
    };

    explicit ScriptedFileDialogs(const DocumentStore &store)
        : m_store(store)
    {
    }

    QList<std::optional<QString>> choices;
    QList<Shown> shown;

    std::optional<QString> chooseSaveFile(const QString &presetName, TimingBase base) override
    {
        shown.append({presetName, base, m_store.MessageBoxActive});
        return choices.isEmpty() ? std::nullopt : choices.takeFirst();
    }

private:
    const DocumentStore &m_store;
};

} // namespace tolvane::test
