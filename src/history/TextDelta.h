#pragma once

#include "history/PackedText.h"

#include <QString>

namespace tolvane {

// How one text differs from another: the part between what both begin and
// end with. The delta keeps that part of the text it is not at, so it takes
// the text it is at to the other one and back: each swap() gives the other
// text and keeps the part of the one it was given.
class TextDelta {
public:
    TextDelta() = default;
    // The delta from `to` back to `from`: it keeps from's changed part.
    static TextDelta between(const QString &from, const QString &to);

    bool isEmpty() const { return m_kept.length() == 0 && m_givenLength == 0; }
    // Whether a text of this length can be the one the delta is at.
    bool fits(qsizetype length) const { return length == m_prefix + m_givenLength + m_suffix; }
    // current is the text the delta is at; returns the other one.
    QString swap(const QString &current);
    qsizetype bytes() const { return m_kept.bytes(); }

private:
    qsizetype m_prefix = 0;
    qsizetype m_suffix = 0;
    qsizetype m_givenLength = 0; // of the changed part of the text it is at
    PackedText m_kept;
};

} // namespace tolvane
