#pragma once

#include "document/VideoFacts.h"

#include <functional>

namespace tolvane {

class DocumentStore;
class Dialogs;
class EditorZone;
class InterfaceTexts;
struct Settings;

// What an engine operation works with: the one document, the user's
// settings, the interface texts, the two seams to the screen, the reader of
// video files (none unless one is given), and what the screen does when the
// document is emptied (Reinitialization), before another file is read.
struct Engine {
    DocumentStore &store;
    Settings &settings;
    const InterfaceTexts &texts;
    Dialogs &dialogs;
    EditorZone &editor;
    const VideoProbe &video = noVideoProbe();
    std::function<void()> emptied = {};
};

} // namespace tolvane
