#include "texttools/WrapByCharacters.h"

#include "document/CharacterClasses.h"

#include <algorithm>

namespace tolvane {

namespace {

constexpr QChar Break = u'|';
constexpr QChar Space = u' ';
constexpr QChar Dash = u'-';

bool endsSentence(QChar c)
{
    return c == u'!' || c == u'.' || c == u'?';
}

bool startsSpeech(QChar c)
{
    return isUpperCaseLetter(c) || c == u'\'';
}

// A space a line may end at: not the one of "- ", so that no line ends right
// after a dash. Only spaces become breaks, so a dash stays a dash.
bool breakable(const QChar *text, qsizetype i)
{
    return text[i] == Space && (i == 0 || text[i - 1] != Dash);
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
            if (breakable(text, i)) {
                chosen = i;
                break;
            }
        }
        if (chosen < 0) {
            for (qsizetype i = s + n + 2; i < to; ++i) {
                if (breakable(text, i)) {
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
    // A tag at or after an insertion moves once for each, and a tag moved by
    // earlier insertions compares with the later ones in the grown text: it
    // passes insertion j (0-based) exactly when its position is at least
    // inserted[j] - j, and those values never decrease.
    std::vector<int> thresholds(inserted.size());
    for (std::size_t j = 0; j < inserted.size(); ++j)
        thresholds[j] = inserted[j] - int(j);
    for (std::size_t k = 1; k < marks.size(); ++k) {
        int &position = marks[k].position;
        position += int(std::upper_bound(thresholds.begin(), thresholds.end(), position) - thresholds.begin());
    }
    text = std::move(result);
}

int WrapByCharacters(QString &text, TagMarks &marks, int n)
{
    BreakBeforeDialogueDashes(text, marks);
    QChar *data = text.data();
    const qsizetype size = text.size();
    int changes = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= size; ++i) {
        if (i == size || data[i] == Break) {
            changes += breakPart(data, from, i, n);
            from = i + 1;
        }
    }
    return changes;
}

} // namespace tolvane
