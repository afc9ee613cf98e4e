#include "document/MemoryEditorZone.h"

#include "document/TextScan.h"

#include <algorithm>

namespace tolvane {

void MemoryEditorZone::setText(const QString &text)
{
    m_text = text;
    m_lineCount = int(countOf(m_text, u'\r')) + 1;
    m_caret = 0;
    m_ranges.clear();
    ++m_setTextCount;
}

void MemoryEditorZone::setCaretPosition(int position)
{
    m_caret = std::clamp(position, 0, int(m_text.size()));
}

int MemoryEditorZone::lineCount() const
{
    return m_lineCount;
}

void MemoryEditorZone::colourAll(quint32)
{
    m_ranges.clear();
}

void MemoryEditorZone::colourRange(int from, int to, quint32 colour)
{
    m_ranges.append({from, to, colour});
}

} // namespace tolvane
