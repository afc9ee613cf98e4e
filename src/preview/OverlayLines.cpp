#include "preview/OverlayLines.h"

#include "document/DocumentStore.h"

#include <vector>

namespace tolvane {

// Removing a group and scanning again from the start takes away, one at a
// time, a group of an open character, no open or close character, and a
// close character; an open character whose group is taken away leaves the
// open character before it facing what follows. That is bracket matching:
// each close character ends the group of the nearest open character still
// waiting before it, so one pass with a stack of waiting open characters
// leaves the same text. A close character with none waiting stays, and so
// does every open character still waiting at the end.
QString removeTagGroups(const QString &text, QChar open, QChar close)
{
    QString kept;
    kept.reserve(text.size());
    std::vector<qsizetype> waiting; // where each waiting open character was copied
    for (const QChar c : text) {
        if (c == close && !waiting.empty()) {
            kept.truncate(waiting.back());
            waiting.pop_back();
            continue;
        }
        if (c == open)
            waiting.push_back(kept.size());
        kept.append(c);
    }
    return kept;
}

QStringList OverlayLinesOf(const QString &recordText, TimingBase base)
{
    const bool braces = base == TimingBase::Frames;
    const QString plain =
        removeTagGroups(recordText, braces ? QChar(u'{') : QChar(u'<'), braces ? QChar(u'}') : QChar(u'>'));
    return plain.split(u'|');
}

std::vector<QStringList> OverlayLines(const DocumentStore &store)
{
    std::vector<QStringList> lines(size_t(store.RecordCount) + 1);
    for (int i = 1; i <= store.RecordCount; ++i)
        lines[size_t(i)] = OverlayLinesOf(store.RecordText[i], store.Base);
    return lines;
}

} // namespace tolvane
