/*
 * Runs one search step in the editor, or walks a whole text to list its matches. Both pass a
 * 1-based start and get back a 0-based offset, negative when nothing is found. The step moves the
 * caret and updates the state; the walk changes neither.
 */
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
    // Cleared even when nothing is found, so the next search goes on from the selection.
    state.fromBeginning = false;
    if (found < 0) {
        engine.dialogs.information(engine.texts.text(TextKey::TextNotFound));
        return {};
    }
    editor.setCaretPosition(found);
    GetLocNr(engine.store, editor);
    GoToLocNr(engine, engine.store.CaretLine, engine.store.CaretColumn, false);
    return {found, int(state.text.size())};
}

QList<MatchPlace> searchWalk(const QString &text, const SearchState &state)
{
    QList<MatchPlace> places;
    if (state.text.isEmpty())
        return places;
    // Offsets found in the prepared text index the original below, so searchableText must keep
    // every position unchanged.
    const QString searchable = searchableText(text, state.perfectMatch);
    const QString pattern = searchableText(state.text, state.perfectMatch);
    // Line and column are counted on from the previous match; a character
    // outside the BMP (two UTF-16 units) is one column.
    int line = 1;
    int column = 1;
    qsizetype counted = 0;
    int start = 1;
    for (;;) {
        const int found = SearchPrepared(text, searchable, pattern, start, state.wholeWord);
        if (found < 0)
            break;
        for (; counted < found; ++counted) {
            const QChar c = text[counted];
            if (c == u'\r')
                ++line;
            if (c == u'\r' || c == u'\n')
                column = 1;
            else if (!c.isHighSurrogate() || counted + 1 >= text.size() || !text[counted + 1].isLowSurrogate())
                ++column;
        }
        places.append({line, column});
        // Continues behind the match, so matches never overlap: "aa" in "aaaa" is found at 0, then
        // from start 3 at 2.
        start = found + int(state.text.size()) + 1;
    }
    return places;
}

} // namespace tolvane
