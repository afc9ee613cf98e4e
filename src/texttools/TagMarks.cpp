#include "texttools/TagMarks.h"

#include <algorithm>

namespace tolvane {

TagMarks ExtractTags(QString &text, TagDelimiters delimiters)
{
    TagMarks marks{TagMark{}};
    // Removing a tag and scanning again from the start only ever finds the
    // next tag at the innermost opener still open, so one pass with a stack
    // of openers gives the same tags, positions and order. The text kept so
    // far is written over the front of the text itself.
    if (!text.contains(delimiters.opener))
        return marks;
    std::vector<qsizetype> openers;
    QChar *data = text.data();
    const qsizetype size = text.size();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = data[i];
        if (c == delimiters.closer && !openers.empty()) {
            const qsizetype start = openers.back();
            openers.pop_back();
            QString tag(data + start, kept - start);
            tag += c;
            marks.push_back({int(start + 1), std::move(tag)});
            kept = start;
            continue;
        }
        if (c == delimiters.opener)
            openers.push_back(kept);
        data[kept++] = c;
    }
    text.truncate(kept);
    return marks;
}

void InsertTags(QString &text, const TagMarks &marks)
{
    for (std::size_t k = marks.size(); k-- > 1;) {
        const TagMark &mark = marks[k];
        text.insert(std::clamp<qsizetype>(mark.position - 1, 0, text.size()), mark.text);
    }
}

} // namespace tolvane
