#include "document/MemoryEditorZone.h"

#include "document/HeldText.h"
#include "document/TextScan.h"

#include <algorithm>

namespace tolvane {

void MemoryEditorZone::setText(const QString &text)
{
    // A view of another text's characters would be lost with that text.
    m_text = heldText(text);
    m_lineCountKnown = false;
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
    if (!m_lineCountKnown) {
        m_lineCount = int(countOf(m_text, u'\r')) + 1;
        m_lineCountKnown = true;
    }
    return m_lineCount;
}

bool MemoryEditorZone::hasLine(int line) const
{
    if (line < 1)
        return false;
    if (m_lineCountKnown)
        return line <= m_lineCount;
    // Line n starts after the (n-1)th line break: only that far is looked.
    qsizetype at = -1;
    for (int k = 1; k < line; ++k) {
        at = indexOfUnit(m_text, u'\r', at + 1);
        if (at < 0)
            return false;
    }
    return true;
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
