#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstring>

namespace tolvane {

// A text written piece by piece into room set aside once. QString's own
// append checks sharing and growth and copies through several calls for
// each piece, which for the hundreds of thousands of short pieces of a
// large subtitle cost more than the copying itself.
class TextBuilder {
public:
    explicit TextBuilder(qsizetype expected)
        : m_text(std::max<qsizetype>(expected, 16), Qt::Uninitialized)
        , m_data(reinterpret_cast<char16_t *>(m_text.data()))
    {
    }

    void append(QStringView piece)
    {
        const qsizetype n = piece.size();
        reserveMore(n);
        if (n > 0)
            std::memcpy(m_data + m_used, piece.utf16(), std::size_t(n) * sizeof(char16_t));
        m_used += n;
    }

    void append(char16_t c)
    {
        reserveMore(1);
        m_data[m_used++] = c;
    }

    void appendLineBreak()
    {
        reserveMore(2);
        m_data[m_used] = u'\r';
        m_data[m_used + 1] = u'\n';
        m_used += 2;
    }

    qsizetype size() const { return m_used; }

    // The text written; the builder takes no more pieces afterwards.
    QString take()
    {
        m_text.truncate(m_used);
        m_used = 0;
        m_data = nullptr;
        return std::move(m_text);
    }

private:
    // The guess was short: twice the room, so a long text still grows in
    // few steps.
    void reserveMore(qsizetype n)
    {
        if (m_used + n <= m_text.size())
            return;
        m_text.resize(std::max(2 * m_text.size(), m_used + n));
        m_data = reinterpret_cast<char16_t *>(m_text.data());
    }

    QString m_text;
    char16_t *m_data;
    qsizetype m_used = 0;
};

} // namespace tolvane
