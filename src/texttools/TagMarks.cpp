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

namespace {

// Counts of characters still to be placed, as a Fenwick tree over the places
// of the finished text; finds the place of the r-th one left.
class FreePlaces {
public:
    explicit FreePlaces(qsizetype size)
        : m_tree(size + 1)
    {
        for (qsizetype i = 1; i <= size; ++i)
            m_tree[i] = i & -i; // every place free
        m_top = 1;
        while (m_top * 2 <= size)
            m_top *= 2;
    }

    // The 0-based place of the rank-th (1-based) free place, now taken.
    qsizetype take(qsizetype rank)
    {
        qsizetype at = 0;
        for (qsizetype step = m_top; step > 0; step /= 2) {
            if (at + step < qsizetype(m_tree.size()) && m_tree[at + step] < rank) {
                at += step;
                rank -= m_tree[at];
            }
        }
        for (qsizetype i = at + 1; i < qsizetype(m_tree.size()); i += i & -i)
            --m_tree[i];
        return at;
    }

private:
    std::vector<qsizetype> m_tree;
    qsizetype m_top = 1;
};

} // namespace

void InsertTags(QString &text, const TagMarks &marks)
{
    const std::size_t count = marks.size();
    if (count <= 1)
        return;
    // Where each tag goes in the text it is inserted into (the text with the
    // later tags already back), clamped to that text.
    std::vector<qsizetype> at(count);
    qsizetype length = text.size();
    bool ordered = true; // each tag at or before the one put back just before it
    for (std::size_t k = count - 1; k >= 1; --k) {
        at[k] = std::clamp<qsizetype>(marks[k].position - 1, 0, length);
        if (k + 1 < count && at[k] > at[k + 1])
            ordered = false;
        length += marks[k].text.size();
    }

    QString result;
    if (ordered) {
        // No tag lands inside one put back before it, and the text before
        // each is text only: the tags go between the characters, the first
        // tag first where several meet.
        result.reserve(length);
        qsizetype copied = 0;
        for (std::size_t k = 1; k < count; ++k) {
            result.append(QStringView(text).sliced(copied, at[k] - copied));
            copied = at[k];
            result.append(marks[k].text);
        }
        result.append(QStringView(text).sliced(copied));
        text = std::move(result);
        return;
    }
    // A tag put back into the text of another (one that enclosed it). The
    // last tag put back stands where it was inserted; taking its places out
    // leaves the text as it was before, in which the tag before it stands
    // where it was inserted, and so on. What is left is the text.
    result.resize(length);
    QChar *out = result.data();
    std::vector<bool> taken(length, false);
    FreePlaces places(length);
    for (std::size_t k = 1; k < count; ++k) {
        for (const QChar c : marks[k].text) {
            const qsizetype place = places.take(at[k] + 1);
            out[place] = c;
            taken[place] = true;
        }
    }
    qsizetype next = 0;
    for (qsizetype place = 0; place < length; ++place) {
        if (!taken[place])
            out[place] = text[next++];
    }
    text = std::move(result);
}

} // namespace tolvane
