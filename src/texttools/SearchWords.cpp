#include "texttools/SearchWords.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/EditorZone.h"
#include "document/Engine.h"
#include "document/LineLocation.h"
#include "texts/InterfaceTexts.h"
#include "texttools/SearchText.h"

namespace tolvane {

SearchMatch searchFromSelection(Engine &engine, SearchState &state, int selectionEnd)
{
    if (state.text.isEmpty())
        return {};
    EditorZone &editor = engine.editor;
    const int caret = state.fromBeginning ? 0 : selectionEnd;
    editor.setCaretPosition(caret);
    const int found = SearchText(editor.text(), state.text, editor.caretPosition() + 1, state.perfectMatch,
                                 state.wholeWord);
    state.fromBeginning = false;
    if (found < 0) {
        engine.dialogs.information(engine.texts.text(TextKey::E36));
        return {};
    }
    editor.setCaretPosition(found);
    GetLocNr(engine.store, editor);
    GoToLocNr(engine, engine.store.CaretLine, engine.store.CaretColumn, false);
    return {found, int(state.text.size())};
}

} // namespace tolvane
