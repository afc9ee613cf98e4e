#include "document/SubRipFormText.h"

#include "document/TimeValues.h"

namespace tolvane {

bool SubRipFormText::addCue(qint64 startMs, qint64 endMs, const QStringList &textLines)
{
    // A time negative or past what two hour digits hold keeps its sign and
    // all its hour digits, for the verification to point at.
    return addCue(FormatAnyTime(startMs, u',') + QStringLiteral(" --> ") + FormatAnyTime(endMs, u','), textLines);
}

bool SubRipFormText::addCue(const QString &timeLine, const QStringList &textLines)
{
    QStringList lines;
    for (const QString &line : textLines) {
        if (!line.trimmed().isEmpty())
            lines.append(line);
    }
    if (lines.isEmpty())
        return false;
    ++m_cues;
    if (!m_text.isEmpty())
        m_text += QStringLiteral("\r\n\r\n");
    m_text += QString::number(m_cues) + QStringLiteral("\r\n") + timeLine;
    for (const QString &line : lines)
        m_text += QStringLiteral("\r\n") + line;
    return true;
}

} // namespace tolvane
