#include "document/WebVttWriter.h"

#include "document/DocumentStore.h"
#include "document/TimeValues.h"

#include <QStringView>

#include <algorithm>

namespace tolvane {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The tag at the start of tag ("<...>"): its lower-case form when WebVTT
// has it, otherwise nothing (the tag is removed).
QString keptTag(QStringView tag)
{
    const QStringView inner = tag.sliced(1, tag.size() - 2);
    const bool end = inner.startsWith(u'/');
    const QStringView name = end ? inner.sliced(1) : inner;
    for (const char16_t *style : {u"b", u"i", u"u"}) {
        if (name.compare(QStringView(style), Qt::CaseInsensitive) == 0)
            return (end ? QStringLiteral("</") : QStringLiteral("<")) + QString(QChar(style[0])) + u'>';
    }
    return QString();
}

// One display line of a record as cue text.
void appendCueLine(QString &text, QStringView line)
{
    // The ">" after a "<", looked for once for every "<" before it.
    qsizetype close = 0;
    for (qsizetype k = 0; k < line.size(); ++k) {
        const QChar c = line[k];
        if (c == u'&') {
            text += QStringLiteral("&amp;");
        } else if (c == u'>') {
            text += QStringLiteral("&gt;");
        } else if (c == u'<') {
            const QChar next = k + 1 < line.size() ? line[k + 1] : QChar();
            const QChar afterSlash = k + 2 < line.size() ? line[k + 2] : QChar();
            if (!isAsciiLetter(next) && !(next == u'/' && isAsciiLetter(afterSlash))) {
                text += QStringLiteral("&lt;");
                continue;
            }
            if (close != -1 && close <= k)
                close = line.indexOf(u'>', k + 1);
            if (close < 0) {
                text += QStringLiteral("&lt;");
                continue;
            }
            text += keptTag(line.sliced(k, close - k + 1));
            k = close;
        } else {
            text += c;
        }
    }
}

} // namespace

QString writeWebVtt(const DocumentStore &store)
{
    const int count = std::clamp(store.RecordCount, 0, MaxEntries);
    QString text = QStringLiteral("WEBVTT\r\n");
    for (int i = 1; i <= count; ++i) {
        text += QStringLiteral("\r\n");
        text += FormatAnyTime(quint32(store.RecordStart[i]), u'.');
        text += QStringLiteral(" --> ");
        text += FormatAnyTime(quint32(store.RecordEnd[i]), u'.');
        text += QStringLiteral("\r\n");
        for (const QStringView line : QStringView(store.RecordText[i]).split(u'|')) {
            // A line left blank, once its removed tags are gone, would end
            // the cue.
            QString cueLine;
            appendCueLine(cueLine, line);
            if (cueLine.trimmed().isEmpty())
                continue;
            text += cueLine + QStringLiteral("\r\n");
        }
    }
    return text;
}

} // namespace tolvane
