#pragma once

#include "document/HeldText.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolvane {

// A text written piece by piece into room set aside once. QString's own
// append checks sharing and growth and copies through several calls for
// each piece, which for the hundreds of thousands of short pieces of a
// large subtitle cost more than the copying itself.
//
// Given a text the result is likely to equal (the text being rewritten),
// the builder only compares the pieces with it for as long as they agree,
// and sets room aside and copies the part that agreed at the first piece
// that differs. A rewrite that changes nothing then hands back that same
// text: no second copy of a large subtitle, and nothing for the lines that
// view it to move to.
class TextBuilder {
public:
    explicit TextBuilder(qsizetype expected)
        : m_expected(std::max<qsizetype>(expected, 16))
        , m_text(m_expected, Qt::Uninitialized)
        , m_data(reinterpret_cast<char16_t *>(m_text.data()))
    {
    }

    TextBuilder(qsizetype expected, const QString &likely)
        : m_expected(std::max<qsizetype>(expected, 16))
        , m_same(likely)
        , m_sameUnits(reinterpret_cast<const char16_t *>(m_same.constData()))
        , m_matching(true)
    {
    }

    void append(QStringView piece) { append(piece.utf16(), piece.size()); }

    void append(char16_t c) { append(&c, 1); }

    void appendLineBreak() { append(u"\r\n", 2); }

    qsizetype size() const { return m_used; }

    // The text written; the builder takes no more pieces afterwards.
    QString take()
    {
        QString result;
        // A likely text that only views its characters is not handed on:
        // it would be lost with the text it views.
        if (m_matching && m_used == m_same.size() && holdsItsCharacters(m_same))
            result = std::move(m_same);
        else if (m_matching)
            result = m_same.first(m_used);
        else {
            m_text.truncate(m_used);
            result = std::move(m_text);
        }
        m_same = QString();
        m_sameUnits = nullptr;
        m_text = QString();
        m_used = 0;
        m_data = nullptr;
        m_matching = false;
        return result;
    }

private:
    void append(const char16_t *units, qsizetype n)
    {
        if (m_matching && agrees(units, n)) {
            m_used += n;
            return;
        }
        write(units, n);
    }

    // The pieces are short (a number, a time line, a line of text): eight
    // units at a time, the last eight taken again for the rest, beat a call
    // to memcmp.
    bool agrees(const char16_t *units, qsizetype n) const
    {
        if (n > m_same.size() - m_used)
            return false;
        const char16_t *same = m_sameUnits + m_used;
#if defined(__SSE2__)
        if (n >= 8) {
            const auto equal8 = [same, units](qsizetype k) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(same + k));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + k));
                return _mm_movemask_epi8(_mm_cmpeq_epi16(a, b)) == 0xFFFF;
            };
            for (qsizetype k = 0; k + 8 < n; k += 8) {
                if (!equal8(k))
                    return false;
            }
            return equal8(n - 8);
        }
#endif
        for (qsizetype k = 0; k < n; ++k) {
            if (same[k] != units[k])
                return false;
        }
        return true;
    }

    void write(const char16_t *units, qsizetype n)
    {
        if (m_matching)
            diverge(n);
        reserveMore(n);
        if (n > 0)
            std::memcpy(m_data + m_used, units, std::size_t(n) * sizeof(char16_t));
        m_used += n;
    }

    // The first piece that differs: what agreed so far is copied into room
    // of its own, and writing goes on there.
    void diverge(qsizetype n)
    {
        m_text = QString(std::max(m_expected, m_used + n), Qt::Uninitialized);
        m_data = reinterpret_cast<char16_t *>(m_text.data());
        if (m_used > 0)
            std::memcpy(m_data, m_sameUnits, std::size_t(m_used) * sizeof(char16_t));
        m_same = QString();
        m_sameUnits = nullptr;
        m_matching = false;
    }

    // The guess was short: twice the room, so a long text still grows in
    // few steps.
    void reserveMore(qsizetype n)
    {
        if (m_used + n <= m_text.size())
            return;
        m_text.resize(std::max(2 * m_text.size(), m_used + n));
        m_data = reinterpret_cast<char16_t *>(m_text.data());
    }

    qsizetype m_expected;
    QString m_same;
    const char16_t *m_sameUnits = nullptr;
    QString m_text;
    char16_t *m_data = nullptr;
    qsizetype m_used = 0;
    bool m_matching = false;
};

} // namespace tolvane
