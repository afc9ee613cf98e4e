/*
 * Translates between caret offsets in the editor's text and 1-based lines and columns. Lines are
 * counted by carriage returns, and each lookup walks the text from its start. GetLocNr stores the
 * caret's place in the document store, while GoToLocNr and GoToLine move the caret, both through
 * lineStartOffset. GoToLocNr also keeps the store's LineHighlighted flag, so that the next call
 * knows whether colours must be reset.
 */
#include "document/LineLocation.h"

#include "document/DocumentStore.h"
#include "document/EditorZone.h"
#include "document/Engine.h"
#include "document/Settings.h"
#include "document/SubtitleKind.h"
#include "document/TextScan.h"

#include <algorithm>

namespace tolvane {

namespace {

constexpr qint32 Maroon = 0x000080;
constexpr qint32 Green = 0x008000;

// The mark must never have the text's own colour: near maroon, use green.
qint32 highlightColour(qint32 textColour)
{
    // The range is Maroon's value, 128, plus or minus 1000, so black text (0) gets green too.
    return (textColour >= -872 && textColour <= 1128) ? Green : Maroon;
}

} // namespace

int lineStartOffset(const QString &text, int line)
{
    int position = 0;
    for (int i = 1; i < line; ++i) {
        const qsizetype cr = text.indexOf(u'\r', position);
        if (cr < 0)
            break;
        position = int(cr) + 1;
        if (position < text.size() && text[position] == u'\n')
            ++position;
    }
    return position;
}

void GetLocNr(DocumentStore &store, const EditorZone &editor)
{
    const QString text = editor.text();
    const int caret = std::clamp(editor.caretPosition(), 0, int(text.size()));
    const QStringView before = QStringView(text).first(caret);
    store.CaretLine = 1 + int(countOf(before, u'\r'));
    qsizetype lineStart = caret;
    // Stopping at either character gives column 1 even when the caret stands between CR and LF.
    while (lineStart > 0 && before[lineStart - 1] != u'\r' && before[lineStart - 1] != u'\n')
        --lineStart;
    store.CaretColumn = 1 + int(caret - lineStart);
}

void GoToLocNr(Engine &engine, int line, int column, bool highlight)
{
    DocumentStore &store = engine.store;
    EditorZone &editor = engine.editor;
    // Placing the caret ends the program's update of the editor, whoever
    // began it, even for a line that is not there.
    if (!editor.hasLine(line)) {
        store.ProgrammaticUpdate = false;
        return;
    }
    store.ProgrammaticUpdate = true;
    // An earlier highlight is wiped before the flag takes its new value.
    if (store.LineHighlighted)
        editor.colourAll(engine.settings.TextColour);
    store.LineHighlighted = highlight;

    const QString text = editor.text();
    const int margin = editor.contextMargin();
    // Show the line with some context: the lines after it, the lines before
    // it, then the line itself.
    const auto placeAt = [&](int target) {
        if (target < 1)
            editor.setCaretPosition(0);
        else if (!editor.hasLine(target))
            editor.setCaretPosition(int(text.size()));
        else
            editor.setCaretPosition(lineStartOffset(text, target));
    };
    placeAt(line + margin);
    placeAt(line - margin);
    placeAt(line);

    const int start = editor.caretPosition();
    if (highlight) {
        qsizetype end = text.indexOf(u'\r', start);
        if (end < 0)
            end = text.size();
        editor.colourRange(start, int(end), highlightColour(engine.settings.TextColour));
    }
    // Columns 0 and 1 both mean the line's start.
    editor.setCaretPosition(start + std::max(0, column - 1));
    store.ProgrammaticUpdate = false;
}

qint64 recordFirstLine(const DocumentStore &store, int record)
{
    if (store.Base != TimingBase::Times)
        return record;
    // The first text follows a counter and a time line. If record 1 is "a|b", record 2 starts at 3
    // + 1 + 4 = 8.
    qint64 line = 3;
    // A record past the end counts the existing blocks only, keeping the index within RecordCount.
    const int last = std::min(record - 1, store.RecordCount);
    for (int k = 1; k <= last; ++k)
        line += countOf(store.RecordText[k], u'|') + 4;
    return line;
}

bool GoToLine(Engine &engine, int record)
{
    const qint64 targetLine = recordFirstLine(engine.store, record);
    const QString text = engine.editor.text();
    // The line is capped while still 64-bit, before it is narrowed to int.
    const int position = lineStartOffset(text, int(std::min<qint64>(targetLine, MaxEntries * 4LL)));
    engine.editor.setCaretPosition(position);
    return position + 1 < text.size();
}

} // namespace tolvane
