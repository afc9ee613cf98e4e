#pragma once

#include "history/DocumentFacts.h"
#include "history/RecordDelta.h"
#include "history/TextDelta.h"
#include "texts/TextKey.h"

#include <QString>

#include <deque>
#include <optional>

namespace tolvane {

struct Engine;

// One history of the document for typing and commands alike. Each step is
// the difference one change made to the editor's text, the records and the
// document's facts; undo() and redo() put a step's other side back into
// the store and the editor, so the next command acts on what the user sees.
//
// The history keeps the state at its last point (the text, the records and
// the facts as the last step left them) to tell what the next change did.
// Typing is told apart from the command that follows it: the text typed
// since the last point becomes a step of its own before the command's.
//
// Steps take the memory of what they changed, packed; the oldest go first
// when the steps together take more than the bound, or are more than the
// count allowed.
class DocumentHistory {
public:
    explicit DocumentHistory(Engine &engine);

    void setLimits(qint64 bytes, int steps);

    // A new document, or none: no steps, and saved as it stands.
    void restart();
    // The user typed since the last point.
    void noteTyping();
    // Makes what was typed since the last point a step named name; nothing
    // when the text is the one of the last point.
    void takeTyping(TextKey name);
    // Makes whatever differs from the last point a step named name.
    void record(TextKey name);
    // The document as it stands was saved: stepping back to it makes the
    // document unchanged again.
    void markSaved();
    // The editor took back typing until its text is the last point's
    // again: the document is as it was there.
    void typingUndone();

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < int(m_steps.size()); }
    // The names of the steps undo() and redo() would take, in the texts of
    // the moment they are shown.
    TextKey undoName() const;
    TextKey redoName() const;
    // Each returns false, with the history emptied, when the document is
    // not the one the step was made for (which a change that was not
    // recorded would leave).
    bool undo();
    bool redo();
    // Whether a restore is under way: the editor's text changes, but the
    // user did not type it.
    bool restoring() const { return m_restoring; }

    int stepCount() const { return int(m_steps.size()); }
    qint64 bytes() const { return m_bytes; }

private:
    struct Step {
        TextKey name;
        TextDelta text;
        RecordDelta records;
        DocumentFacts before;
        DocumentFacts after;
        qint64 bytes() const;
    };
    void push(Step step);
    // The steps undone go, and with them a saved state among them.
    void dropUndone();
    bool apply(Step &step, bool back);
    void takePoint(const QString &text);
    void applySavedState();
    void keepWithinLimits();

    Engine &m_engine;
    std::deque<Step> m_steps;
    int m_done = 0; // steps 0..m_done-1 are done; the rest were undone
    std::optional<int> m_saved; // the number of done steps of the saved state
    qint64 m_bytes = 0;
    qint64 m_byteLimit = 64ll << 20;
    int m_stepLimit = 200;
    bool m_typed = false;
    bool m_restoring = false;

    // The state at the last point.
    QString m_text;
    RecordsCopy m_records;
    DocumentFacts m_facts;
};

} // namespace tolvane
