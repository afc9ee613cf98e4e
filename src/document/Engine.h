#pragma once

namespace tolvane {

class DocumentStore;
class Dialogs;
class EditorZone;
class InterfaceTexts;
struct Settings;

// What an engine operation works with: the one document, the user's
// settings, the interface texts, and the two seams to the screen.
struct Engine {
    DocumentStore &store;
    Settings &settings;
    const InterfaceTexts &texts;
    Dialogs &dialogs;
    EditorZone &editor;
};

} // namespace tolvane
