#include "document/SubRipFormText.h"

#include "document/TimeValues.h"

namespace tolvane {

namespace {

bool writable(qint64 ms)
{
    return ms >= 0 && ms < qint64(TimeTextLimit);
}

} // namespace

QString SubRipFormText::timeLine(qint64 startMs, qint64 endMs)
{
    if (!writable(startMs) || !writable(endMs))
        return QString();
    return FormatTime(quint32(startMs), true) + QStringLiteral(" --> ") + FormatTime(quint32(endMs), true);
}

bool SubRipFormText::addCue(qint64 startMs, qint64 endMs, const QStringList &textLines)
{
    const QString line = timeLine(startMs, endMs);
    if (line.isEmpty()) {
        // Negative or past what two hour digits hold: written with its sign
        // and all its hour digits, for the verification to point at.
        const auto plain = [](qint64 ms) {
            const qint64 a = ms < 0 ? -ms : ms;
            return QStringLiteral("%1%2:%3:%4,%5")
                .arg(ms < 0 ? QStringLiteral("-") : QString())
                .arg(a / 3600000, 2, 10, QLatin1Char('0'))
                .arg(a / 60000 % 60, 2, 10, QLatin1Char('0'))
                .arg(a / 1000 % 60, 2, 10, QLatin1Char('0'))
                .arg(a % 1000, 3, 10, QLatin1Char('0'));
        };
        return addCue(plain(startMs) + QStringLiteral(" --> ") + plain(endMs), textLines);
    }
    return addCue(line, textLines);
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
