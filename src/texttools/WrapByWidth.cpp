#include "texttools/WrapByWidth.h"

#include "document/TimeValues.h"
#include "texttools/StyledSegments.h"
#include "texttools/TextMeasurer.h"

#include <algorithm>
#include <vector>

namespace tolvane {

namespace {

constexpr QChar Break = u'|';
constexpr QChar Space = u' ';

// Each mark moves one place later for every boundary (a count of
// characters) that lies before it.
void moveMarksPast(TagMarks &marks, const std::vector<qsizetype> &boundaries)
{
    for (std::size_t k = 1; k < marks.size(); ++k) {
        int &position = marks[k].position;
        position += int(std::lower_bound(boundaries.begin(), boundaries.end(), qsizetype(position))
                        - boundaries.begin());
    }
}

} // namespace

int WrapWidth(int resolutionWidth, int zonePercent)
{
    return int(roundHalfEven(static_cast<long double>(resolutionWidth) * zonePercent / 100));
}

int RemoveSpacesAtBreaks(QString &text, TagMarks &marks)
{
    // One pass gives what removing one space at a time and looking again at
    // the same place gives. A removal moves the marks that lie after the
    // character behind the removed space (a space before "|"), or after the
    // removed space itself (a space after "|"); thresholds are 1-based
    // positions in the text as it was, in increasing order.
    const qsizetype size = text.size();
    QChar *data = text.data();
    std::vector<qsizetype> thresholds;
    qsizetype kept = 0;
    qsizetype i = 0;
    while (i < size) {
        const QChar c = data[i];
        if (c == Space && i + 1 < size && data[i + 1] == Break) {
            thresholds.push_back(i + 2);
            ++i;
            continue;
        }
        data[kept++] = c;
        if (c == Break && i + 1 < size && data[i + 1] == Space) {
            thresholds.push_back(i + 2);
            i += 2;
            continue;
        }
        ++i;
    }
    if (thresholds.empty())
        return 0;
    text.truncate(kept);
    for (std::size_t k = 1; k < marks.size(); ++k) {
        int &position = marks[k].position;
        position -= int(std::lower_bound(thresholds.begin(), thresholds.end(), qsizetype(position))
                        - thresholds.begin());
    }
    return int(thresholds.size());
}

int WrapByWidth(QString &text, TagMarks &marks, TimingBase base, const PlayerFont &font, int width,
                TextMeasurer &measurer)
{
    if (width <= 0)
        return 0;
    std::vector<StyledSegment> segments = StyledSegments(text, marks, base, font);
    std::vector<TextRun> runs;
    runs.reserve(segments.size());
    for (StyledSegment &segment : segments) {
        MarkDialogueDashes(segment.text);
        runs.push_back({std::move(segment.text), segment.fontName, segment.fontSize,
                        segment.bold == StyleFlag::On, segment.italic == StyleFlag::On});
    }
    const QStringList lines = measurer.layoutLines(runs, width);

    QString result;
    result.reserve(text.size() + lines.size());
    std::vector<qsizetype> lineEnds; // characters of line text before each "|"
    qsizetype length = 0;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (n > 0) {
            result += Break;
            lineEnds.push_back(length);
        }
        result += lines[n];
        length += lines[n].size();
    }
    moveMarksPast(marks, lineEnds);
    int changes = int(lineEnds.size());
    changes += RemoveSpacesAtBreaks(result, marks);
    text = std::move(result);
    return changes;
}

} // namespace tolvane
