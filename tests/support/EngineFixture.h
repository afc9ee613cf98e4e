#pragma once

#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/MemoryEditorZone.h"
#include "document/Settings.h"
#include "support/ScriptedDialogs.h"
#include "texts/InterfaceTexts.h"

#include <QStringList>

namespace tolvane::test {

// One engine with an in-memory editor and scripted dialogs.
struct EngineFixture {
    DocumentStore store;
    Settings settings;
    InterfaceTexts texts;
    ScriptedDialogs dialogs;
    MemoryEditorZone editor;
    Engine engine{store, settings, texts, dialogs, editor};

    // Puts lines into LineStore 1..n and sets LineCount.
    void setLines(const QStringList &lines)
    {
        store.clearUsedEntries();
        for (int i = 0; i < lines.size(); ++i)
            store.LineStore[i + 1] = lines[i];
        store.LineCount = int(lines.size());
    }

    QStringList lines() const
    {
        QStringList result;
        for (int i = 1; i <= store.LineCount; ++i)
            result.append(store.LineStore[i]);
        return result;
    }
};

} // namespace tolvane::test
