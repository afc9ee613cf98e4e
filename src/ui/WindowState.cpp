/*
 * Turns the document store and a few reported flags into one mask of facts. facts() works it out
 * afresh at each call, while the reporting methods set their flags before emitting changed(), so
 * directly connected listeners read the new state. The store is held by reference: it must outlive
 * this object and be updated before the matching report.
 */
#include "ui/WindowState.h"

#include "document/DocumentStore.h"

namespace tolvane {

WindowState::WindowState(const DocumentStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
}

bool WindowState::recordsCurrent(const DocumentStore &store)
{
    // An empty window counts as current, which leaves RecordsStale for loaded, unverified
    // documents.
    return !store.DocumentLoaded || store.Verified;
}

Facts WindowState::facts() const
{
    const auto fact = [](bool holds, Facts which) { return holds ? which : Facts(0); };
    const bool loaded = m_store.DocumentLoaded;
    const bool current = recordsCurrent(m_store);
    return fact(!loaded, Fact::NoDocument) | fact(loaded, Fact::Loaded) | fact(current, Fact::RecordsCurrent)
        | fact(!current, Fact::RecordsStale) | fact(m_unsaved, Fact::Unsaved) | fact(m_fileOnDisk, Fact::FileOnDisk)
        | fact(!m_previewShown, Fact::PreviewHidden) | fact(m_searchRepeatable, Fact::SearchRepeatable)
        | fact(m_store.Base != TimingBase::Times, Fact::FrameBased) | fact(m_undo, Fact::UndoAvailable)
        | fact(m_redo, Fact::RedoAvailable) | m_popupTarget;
}

void WindowState::documentShown()
{
    m_unsaved = m_store.DocumentLoaded && m_store.isChanged();
    m_fileOnDisk = true;
    emit changed();
}

void WindowState::documentEmptied()
{
    m_unsaved = false;
    m_fileOnDisk = true;
    m_searchRepeatable = false;
    emit changed();
}

void WindowState::documentEdited()
{
    m_unsaved = true;
    m_fileOnDisk = true;
    emit changed();
}

void WindowState::documentRewritten(bool fileOnDisk)
{
    // An operation that leaves the store unchanged keeps both flags as they were.
    if (m_store.isChanged()) {
        m_unsaved = true;
        m_fileOnDisk = fileOnDisk;
    }
    emit changed();
}

void WindowState::documentSaved()
{
    if (m_store.DocumentLoaded && !m_store.isChanged())
        m_unsaved = false;
    emit changed();
}

void WindowState::setPreviewShown(bool shown)
{
    m_previewShown = shown;
    emit changed();
}

void WindowState::setSearchRepeatable(bool repeatable)
{
    m_searchRepeatable = repeatable;
    emit changed();
}

void WindowState::setPopupTarget(Facts facts)
{
    // Other bits are cut off, since facts() ORs this value in: a stray Loaded (2) would otherwise
    // read as a loaded document.
    m_popupTarget = facts & Fact::PopupTargetFacts;
    emit changed();
}

void WindowState::setHistory(bool undo, bool redo)
{
    if (undo == m_undo && redo == m_redo)
        return;
    m_undo = undo;
    m_redo = redo;
    emit changed();
}

void WindowState::documentRestored()
{
    // Unlike documentShown(), this leaves m_fileOnDisk as last reported.
    m_unsaved = m_store.DocumentLoaded && m_store.isChanged();
    emit changed();
}

void WindowState::refresh()
{
    emit changed();
}

} // namespace tolvane
