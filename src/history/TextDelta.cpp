/*
 * Cuts a change of text down to the middle that differs, then exchanges that middle on each call.
 * between() measures the common ends and packs the old middle; swap() splices it in and packs the
 * piece it displaces.
 */
#include "history/TextDelta.h"

#include <algorithm>

namespace tolvane {

TextDelta TextDelta::between(const QString &from, const QString &to)
{
    const QChar *a = from.constData();
    const QChar *b = to.constData();
    const qsizetype shorter = std::min(from.size(), to.size());
    qsizetype prefix = 0;
    // Strings that share one buffer are alike without comparing characters.
    if (a != b) {
        while (prefix < shorter && a[prefix] == b[prefix])
            ++prefix;
    } else {
        prefix = shorter;
    }
    qsizetype suffix = 0;
    // The suffix stops where the prefix ended: "aa" to "aaa" gives prefix 2, suffix 0 and one
    // given character, not overlapping ends.
    while (suffix < shorter - prefix && a[from.size() - 1 - suffix] == b[to.size() - 1 - suffix])
        ++suffix;

    TextDelta delta;
    delta.m_prefix = prefix;
    delta.m_suffix = suffix;
    delta.m_givenLength = to.size() - prefix - suffix;
    delta.m_kept = PackedText(QStringView(from).sliced(prefix, from.size() - prefix - suffix));
    return delta;
}

QString TextDelta::swap(const QString &current)
{
    // A text of another length is none the delta was made for: it is
    // given back whole rather than cut apart.
    if (!fits(current.size()))
        return current;
    const QString other = m_kept.unpack();
    const QStringView given = QStringView(current).sliced(m_prefix, m_givenLength);
    QString result;
    result.reserve(m_prefix + other.size() + m_suffix);
    result.append(QStringView(current).first(m_prefix));
    result.append(other);
    result.append(QStringView(current).last(m_suffix));
    m_kept = PackedText(given);
    m_givenLength = other.size();
    return result;
}

} // namespace tolvane
