#pragma once

#include "history/PackedText.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace tolvane {

class DocumentStore;

// The records as they were at the last step of the history, to tell what
// the next change did to them. The texts share their characters with the
// store's.
struct RecordsCopy {
    std::vector<qint32> start;
    std::vector<qint32> end;
    std::vector<QString> text;

    static RecordsCopy of(const DocumentStore &store);
    int count() const { return int(text.size()); }
};

// How the records of one state differ from another's: the run of records
// from the first that differs to the last, kept for the state the store is
// not at, as a text delta keeps its text. swap() puts them into the store
// and keeps the ones it took out.
class RecordDelta {
public:
    RecordDelta() = default;
    // The delta from the store's records back to `from`.
    static RecordDelta between(const RecordsCopy &from, const DocumentStore &to);

    bool isEmpty() const { return m_keptCount == 0 && m_givenCount == 0; }
    // Whether the store's records can be the ones the delta is at.
    bool fits(const DocumentStore &store) const;
    void swap(DocumentStore &store);
    qsizetype bytes() const;

private:
    void keep(const DocumentStore &store, int from, int count);

    bool m_none = true;   // made by no comparison: the records stay as they are
    int m_first = 0;      // the first record that differs, counted from 1
    int m_suffix = 0;     // records the two states end with alike
    int m_givenCount = 0; // of the run in the state the delta is at
    int m_keptCount = 0;
    // A retiming keeps every text and a text tool every time: of a run of
    // as many records on both sides, only the part that differs is kept.
    bool m_timesKept = true;
    bool m_textsKept = true;
    std::vector<qint32> m_times; // start and end of each kept record
    std::vector<qint32> m_lengths;
    PackedText m_texts; // the kept records' texts, one after another
};

} // namespace tolvane
