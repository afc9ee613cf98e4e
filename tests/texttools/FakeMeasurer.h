#pragma once

#include "texttools/TextMeasurer.h"

#include <QStringList>

#include <vector>

namespace tolvane::test {

// Lays runs out as a word-wrapping text box would, with fixed widths: every
// character is 10 pixels wide, 15 in a bold run, whatever its font. Spaces at
// a line's end hang past the box; a word wider than the box is broken where
// it no longer fits; "\r\n" is a hard break; the character with code 1 is no
// place to break. Remembers the runs of the last call.
class FakeMeasurer : public TextMeasurer {
public:
    std::vector<TextRun> lastRuns;
    int calls = 0;

    QStringList layoutLines(const std::vector<TextRun> &runs, int width) override
    {
        lastRuns = runs;
        ++calls;
        QString text;
        std::vector<int> widths;
        for (const TextRun &run : runs) {
            text += run.text;
            widths.insert(widths.end(), run.text.size(), run.bold ? 15 : 10);
        }
        QStringList lines;
        qsizetype start = 0;
        qsizetype opportunity = -1; // where a line may start after spaces
        int used = 0;               // width from start up to the last non-space
        int pending = 0;            // width of the spaces since then
        qsizetype i = 0;
        while (i < text.size()) {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                lines.append(text.mid(start, i - start));
                i += 2;
                start = i;
                opportunity = -1;
                used = pending = 0;
                continue;
            }
            if (text[i] == u' ') {
                pending += widths[i];
                ++i;
                opportunity = i;
                continue;
            }
            if (used + pending + widths[i] > width && (opportunity > start || i > start)) {
                const qsizetype end = opportunity > start ? opportunity : i;
                lines.append(text.mid(start, end - start));
                start = i = end;
                opportunity = -1;
                used = pending = 0;
                continue;
            }
            used += pending + widths[i];
            pending = 0;
            ++i;
        }
        lines.append(text.mid(start));
        return lines;
    }
};

} // namespace tolvane::test
