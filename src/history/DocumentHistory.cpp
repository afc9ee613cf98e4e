/*
 * Runs undo and redo over a queue of steps, with m_done as the cursor between steps done and steps
 * undone. takeTyping() and record() compare the editor and the store with the last point, push the
 * difference as a step and move the point. undo() and redo() swap a step's deltas with the
 * document, so one step serves both directions. takeTyping() has to run before a command changes
 * the text and record() after it; otherwise the typing ends up inside the command's step.
 */
#include "history/DocumentHistory.h"

#include "commands/VerificationCycle.h"
#include "document/DocumentStore.h"
#include "document/EditorZone.h"
#include "document/Engine.h"
#include "document/StoreScopes.h"

#include <algorithm>

namespace tolvane {

qint64 DocumentHistory::Step::bytes() const
{
    // The deltas' packed parts, and the step itself with its names.
    return qint64(sizeof(Step)) + text.bytes() + records.bytes()
        + 2 * (before.OpenFileName.size() + before.BackupFileName.size() + after.OpenFileName.size()
               + after.BackupFileName.size());
}

DocumentHistory::DocumentHistory(Engine &engine)
    : m_engine(engine)
{
}

void DocumentHistory::setLimits(qint64 bytes, int steps)
{
    // Negative limits count as zero, and a zero in either one keeps no steps at all.
    m_byteLimit = std::max<qint64>(bytes, 0);
    m_stepLimit = std::max(steps, 0);
    keepWithinLimits();
}

void DocumentHistory::restart()
{
    m_steps.clear();
    m_done = 0;
    // Zero rather than empty: the state with no steps done is the saved one.
    m_saved = 0;
    m_bytes = 0;
    m_typed = false;
    takePoint(m_engine.editor.text());
}

void DocumentHistory::takePoint(const QString &text)
{
    m_text = text;
    m_records = RecordsCopy::of(m_engine.store);
    m_facts = DocumentFacts::of(m_engine.store);
}

void DocumentHistory::noteTyping()
{
    m_typed = true;
    // What was undone before the typing cannot follow it.
    dropUndone();
}

void DocumentHistory::dropUndone()
{
    while (int(m_steps.size()) > m_done) {
        m_bytes -= m_steps.back().bytes();
        m_steps.pop_back();
    }
    // With 5 steps, 3 of them done, a state saved at 5 can no longer be reached, while one saved
    // at 3 or earlier still can.
    if (m_saved && *m_saved > m_done)
        m_saved.reset();
}

void DocumentHistory::takeTyping(TextKey name)
{
    if (!m_typed)
        return;
    m_typed = false;
    const QString text = m_engine.editor.text();
    // Text typed and then taken back leaves no step.
    if (text == m_text)
        return;
    // Only the text changed; typing leaves it unverified.
    Step step{name, TextDelta::between(m_text, text), {}, m_facts, m_facts};
    step.after.Verified = false;
    step.after.TextEdited = m_engine.store.TextEdited;
    // Only the text and these two facts of the point move on. Any other fact that changed in the
    // store still differs from the point, and the next record() picks it up.
    m_text = text;
    m_facts.Verified = step.after.Verified;
    m_facts.TextEdited = step.after.TextEdited;
    push(std::move(step));
}

void DocumentHistory::record(TextKey name)
{
    m_typed = false;
    const DocumentStore &store = m_engine.store;
    const QString text = m_engine.editor.text();
    Step step{name, TextDelta::between(m_text, text), RecordDelta::between(m_records, store), m_facts,
              DocumentFacts::of(store)};
    // A command that changed nothing adds no step, and the undone steps stay open to redo.
    if (step.text.isEmpty() && step.records.isEmpty() && step.before == step.after)
        return;
    takePoint(text);
    push(std::move(step));
}

void DocumentHistory::push(Step step)
{
    // Must come first, so that the new step lands at index m_done.
    dropUndone();
    m_bytes += step.bytes();
    m_steps.push_back(std::move(step));
    ++m_done;
    keepWithinLimits();
}

void DocumentHistory::keepWithinLimits()
{
    // The oldest steps go first; steps undone are the newest, kept longest
    // only when nothing older is left.
    while (!m_steps.empty() && (int(m_steps.size()) > m_stepLimit || m_bytes > m_byteLimit)) {
        // A step larger than the byte limit by itself goes too, even when it was just pushed.
        m_bytes -= m_steps.front().bytes();
        m_steps.pop_front();
        if (m_done > 0)
            --m_done;
        // Saved states are counted from the oldest step, so they shift with it: saved at 2 becomes
        // 1. Saved at 0 is the state before the removed step, which no undo can reach any more.
        if (m_saved) {
            if (*m_saved == 0)
                m_saved.reset();
            else
                --*m_saved;
        }
    }
}

void DocumentHistory::markSaved()
{
    // Undone steps stay: saving after undoing 2 of 5 steps marks 3, and redo still works.
    m_saved = m_done;
    // A save resets the counts and may rename the document; the steps
    // before it keep their own.
    m_facts = DocumentFacts::of(m_engine.store);
}

void DocumentHistory::typingUndone()
{
    if (m_engine.editor.text() != m_text)
        return;
    DocumentStore &store = m_engine.store;
    store.Verified = m_facts.Verified;
    store.VerificationPassed = m_facts.VerificationPassed;
    store.TextEdited = m_facts.TextEdited;
    m_typed = false;
    applySavedState();
}

TextKey DocumentHistory::undoName() const
{
    // Count stands for no step. With 3 of 5 steps done, undo takes index 2 and redo index 3.
    return canUndo() ? m_steps[std::size_t(m_done - 1)].name : TextKey::Count;
}

TextKey DocumentHistory::redoName() const
{
    return canRedo() ? m_steps[std::size_t(m_done)].name : TextKey::Count;
}

bool DocumentHistory::undo()
{
    if (!canUndo())
        return false;
    if (!apply(m_steps[std::size_t(m_done - 1)], true))
        return false;
    // The cursor moves only after apply() succeeded, and before applySavedState(), which compares
    // it with m_saved. The facts are taken last because that call may change the counts.
    --m_done;
    applySavedState();
    m_facts = DocumentFacts::of(m_engine.store);
    return true;
}

bool DocumentHistory::redo()
{
    if (!canRedo())
        return false;
    if (!apply(m_steps[std::size_t(m_done)], false))
        return false;
    ++m_done;
    applySavedState();
    m_facts = DocumentFacts::of(m_engine.store);
    return true;
}

bool DocumentHistory::apply(Step &step, bool back)
{
    DocumentStore &store = m_engine.store;
    const QString current = m_engine.editor.text();
    // Both deltas are checked before either is swapped, so a misfit leaves the document untouched
    // and only empties the history.
    if (!step.text.fits(current.size()) || !step.records.fits(store)) {
        restart();
        return false;
    }
    m_restoring = true;
    // The swap leaves the step holding the other side, whose packed size may differ, so the total
    // is corrected by the difference.
    const qint64 before = step.bytes();
    const QString text = step.text.swap(current);
    step.records.swap(store);
    m_bytes += step.bytes() - before;
    if (back)
        restoreFacts(store, step.before, step.after);
    else
        restoreFacts(store, step.after, step.before);
    {
        const ProgrammaticUpdateScope update(store);
        m_engine.editor.setText(text);
    }
    // The lines are the text's, as after the verification cycle.
    EditorTextToLines(text, store);
    m_text = text;
    m_records = RecordsCopy::of(store);
    m_typed = false;
    m_restoring = false;
    return true;
}

void DocumentHistory::applySavedState()
{
    DocumentStore &store = m_engine.store;
    // An empty m_saved matches no state, so the document then counts as changed wherever the
    // cursor stands.
    if (m_saved && *m_saved == m_done) {
        store.ChangeCount = 0;
        store.ReportedChangeCount = 0;
        store.TextEdited = false;
    } else if (!store.isChanged()) {
        // Away from the saved state the document has changed, whatever
        // the counts of this state say.
        store.TextEdited = true;
    }
}

} // namespace tolvane
