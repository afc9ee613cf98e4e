#include "texttools/WrapByCharacters.h"

#include "document/CharacterClasses.h"

#include <algorithm>

namespace tolvane {

namespace {

constexpr QChar Break = u'|';
constexpr QChar Space = u' ';
constexpr QChar Dash = u'-';
// Stands for the space of "- " while breaks are chosen, so that no line
// ends right after a dash.
constexpr QChar DashGuard = QChar(1);

bool endsSentence(QChar c)
{
    return c == u'!' || c == u'.' || c == u'?';
}

bool startsSpeech(QChar c)
{
    return isUpperCaseLetter(c) || c == u'\'';
}

// Greedy breaks in text[from, to): a line ends at the right-most space that
// keeps it within n characters, else at the first space after that.
int breakPart(QChar *text, qsizetype from, qsizetype to, int n)
{
    int breaks = 0;
    qsizetype s = from - 1; // the character before the current line
    while (breaks < MaxBreaksPerPart && to - (s + 1) > n) {
        qsizetype chosen = -1;
        for (qsizetype i = std::min<qsizetype>(s + n + 1, to - 1); i > s; --i) {
            if (text[i] == Space) {
                chosen = i;
                break;
            }
        }
        if (chosen < 0) {
            for (qsizetype i = s + n + 2; i < to; ++i) {
                if (text[i] == Space) {
                    chosen = i;
                    break;
                }
            }
        }
        if (chosen < 0)
            break;
        text[chosen] = Break;
        ++breaks;
        s = chosen;
    }
    return breaks;
}

} // namespace

void BreakBeforeDialogueDashes(QString &text, TagMarks &marks)
{
    if (text.size() < 3 || !text.contains(Dash))
        return;
    // Inserted breaks, as 1-based positions in the text they were inserted
    // into, in increasing order.
    std::vector<int> inserted;
    QString result;
    result.reserve(text.size() + 8);
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        // In the growing text the dash stands at p = result.size() + 1 and
        // the text is (size - i) - 1 characters longer than result so far.
        const qsizetype p = result.size() + 1;
        const qsizetype length = p + (size - i) - 1;
        if (c == Dash && p >= 2 && p <= length - 1 && text[i + 1] == Space) {
            const QChar before = result.back();
            if (endsSentence(before)) {
                result += Break;
                inserted.push_back(int(p));
            } else if (before != Break && i + 2 < size && startsSpeech(text[i + 2])) {
                if (before == Space) {
                    result.back() = Break;
                } else {
                    result += Break;
                    inserted.push_back(int(p));
                }
            }
        }
        result += c;
    }
    if (inserted.empty()) {
        text = std::move(result);
        return;
    }
    // A tag at or after an insertion moves once for each; a tag moved by an
    // earlier insertion compares with the later ones in the grown text.
    for (std::size_t k = 1; k < marks.size(); ++k) {
        int &position = marks[k].position;
        for (const int at : inserted) {
            if (position >= at)
                ++position;
        }
    }
    text = std::move(result);
}

int WrapByCharacters(QString &text, TagMarks &marks, int n)
{
    BreakBeforeDialogueDashes(text, marks);
    QChar *data = text.data();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i + 1 < size; ++i) {
        if (data[i] == Dash && data[i + 1] == Space)
            data[i + 1] = DashGuard;
    }
    int changes = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= size; ++i) {
        if (i == size || data[i] == Break) {
            changes += breakPart(data, from, i, n);
            from = i + 1;
        }
    }
    for (qsizetype i = 0; i + 1 < size; ++i) {
        if (data[i] == Dash && data[i + 1] == DashGuard)
            data[i + 1] = Space;
    }
    return changes;
}

} // namespace tolvane
