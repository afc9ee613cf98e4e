#include "texttools/TagMarks.h"

#include <algorithm>
#include <vector>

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
    const std::size_t count = marks.size();
    if (count <= 1)
        return;
    qsizetype total = text.size();
    for (std::size_t k = 1; k < count; ++k)
        total += marks[k].text.size();
    // Inserting one tag at a time, in a text with a gap at the place of the
    // last insertion: the characters before the gap in order, those after it
    // backwards. Tags come back from right to left, and a tag that went
    // inside another lies within the one put back just before it, so the
    // gap moves about as far as the text is long.
    std::vector<QChar> before;
    std::vector<QChar> after(text.crbegin(), text.crend());
    before.reserve(total);
    after.reserve(total);
    for (std::size_t k = count - 1; k >= 1; --k) {
        const qsizetype length = qsizetype(before.size() + after.size());
        const auto at = std::size_t(std::clamp<qsizetype>(marks[k].position - 1, 0, length));
        if (at < before.size()) {
            after.insert(after.end(), before.rbegin(), before.rbegin() + std::ptrdiff_t(before.size() - at));
            before.resize(at);
        } else if (at > before.size()) {
            const std::size_t moved = at - before.size();
            before.insert(before.end(), after.rbegin(), after.rbegin() + std::ptrdiff_t(moved));
            after.resize(after.size() - moved);
        }
        const QString &tag = marks[k].text;
        after.insert(after.end(), tag.crbegin(), tag.crend());
    }
    QString result;
    result.reserve(total);
    result.append(before.data(), qsizetype(before.size()));
    std::reverse(after.begin(), after.end());
    result.append(after.data(), qsizetype(after.size()));
    text = std::move(result);
}

} // namespace tolvane
