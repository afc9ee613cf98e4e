#pragma once

#include "commands/OpenFile.h"
#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/FileReader.h"
#include "document/MemoryEditorZone.h"
#include "document/Settings.h"
#include "texts/InterfaceTexts.h"

#include <memory>

namespace tolvane::bench {

// Lets every message pass and says OK or Yes, like "tolvane-cli --yes".
class AgreeingDialogs : public Dialogs {
public:
    void showMessage(MessageIcon, const QString &) override {}
    Answer ask(MessageIcon, const QString &, Buttons buttons, Answer) override
    {
        return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
    bool confirmFormSwitch(const QString &) override { return true; }
};

// One engine as the command-line tool builds it; the store is large, so it
// lives on the heap.
struct BenchEngine {
    std::unique_ptr<DocumentStore> store = std::make_unique<DocumentStore>();
    Settings settings;
    InterfaceTexts texts;
    AgreeingDialogs dialogs;
    MemoryEditorZone editor;
    Engine engine{*store, settings, texts, dialogs, editor};

    bool open(const QString &path)
    {
        store->Reinitialization();
        editor.setText(QString());
        store->OpenFileName = path;
        return OpenFile(engine) && store->Verified;
    }

    // The text OpenFile puts into the editor before its cycle: the file's
    // lines joined with CR LF.
    QString fileEditorText(const QString &path)
    {
        store->Reinitialization();
        readLinesFromFile(path, *store);
        QString text;
        for (int i = 1; i <= store->LineCount; ++i) {
            if (i > 1)
                text += u"\r\n";
            text += store->LineStore[i];
        }
        store->Reinitialization();
        return text;
    }
};

} // namespace tolvane::bench
