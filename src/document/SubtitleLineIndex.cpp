/*
 * Keeps an ascending list of 1-based line numbers that hold subtitle times, so a subtitle's number
 * is its place in that list. A full scan fills the list and sets the form; later edits patch it
 * under that same form, so the scan has to come first. Lookups are binary searches and rely on the
 * order staying ascending.
 */
#include "document/SubtitleLineIndex.h"

#include "document/KindDetection.h"

#include <algorithm>

namespace tolvane {

bool isSubtitleTimeLine(QStringView line, TimingBase base)
{
    switch (base) {
    case TimingBase::Times:
        return IsSubRipTimeLine(line);
    case TimingBase::Frames:
        return line.startsWith(u'{');
    case TimingBase::None:
        break;
    }
    return false;
}

void SubtitleLineIndex::clear()
{
    m_timeLines.clear();
    m_base = TimingBase::None;
}

void SubtitleLineIndex::rebuild(QStringView text, TimingBase base)
{
    m_timeLines.clear();
    m_base = base;
    if (base == TimingBase::None)
        return;
    qsizetype position = 0;
    int line = 1;
    while (true) {
        const qsizetype cr = text.indexOf(u'\r', position);
        const qsizetype end = cr < 0 ? text.size() : cr;
        if (isSubtitleTimeLine(text.sliced(position, end - position), base))
            m_timeLines.push_back(line);
        if (cr < 0)
            break;
        // Text that ends in a break still yields one last, empty line; a lone LF ends no line.
        position = cr + 1;
        if (position < text.size() && text[position] == u'\n')
            ++position;
        ++line;
    }
}

void SubtitleLineIndex::replaceLines(int first, int removed, int added, const std::function<QString(int)> &lineText)
{
    const auto from = std::lower_bound(m_timeLines.begin(), m_timeLines.end(), first);
    const auto to = std::lower_bound(from, m_timeLines.end(), first + removed);
    const int shift = added - removed;
    if (shift != 0) {
        for (auto after = to; after != m_timeLines.end(); ++after)
            *after += shift;
    }
    // These already carry new numbers, so they are gathered after the shift and stay below the
    // shifted entries.
    std::vector<int> found;
    for (int line = first; line < first + added; ++line) {
        if (isSubtitleTimeLine(lineText(line), m_base))
            found.push_back(line);
    }
    // Most edits keep as many time lines as they had: overwrite them.
    if (qsizetype(found.size()) == to - from) {
        std::copy(found.begin(), found.end(), from);
        return;
    }
    const auto kept = m_timeLines.erase(from, to);
    m_timeLines.insert(kept, found.begin(), found.end());
}

int SubtitleLineIndex::subtitleOfLine(int line) const
{
    if (m_base == TimingBase::Frames) {
        const auto at = std::lower_bound(m_timeLines.begin(), m_timeLines.end(), line);
        return at != m_timeLines.end() && *at == line ? int(at - m_timeLines.begin()) + 1 : 0;
    }
    // The number line before a time line opens its subtitle.
    return int(std::upper_bound(m_timeLines.begin(), m_timeLines.end(), line + 1) - m_timeLines.begin());
}

} // namespace tolvane
