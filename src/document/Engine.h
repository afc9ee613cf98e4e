#pragma once

#include "document/VideoFacts.h"

namespace tolvane {

class DocumentStore;
class Dialogs;
class EditorZone;
class InterfaceTexts;
struct Settings;

// What an engine operation works with: the one document, the user's
// settings, the interface texts, the two seams to the screen, and the
// reader of video files (none unless one is given).
struct Engine {
    DocumentStore &store;
    Settings &settings;
    const InterfaceTexts &texts;
    Dialogs &dialogs;
    EditorZone &editor;
    const VideoProbe &video = noVideoProbe();
};

} // namespace tolvane
