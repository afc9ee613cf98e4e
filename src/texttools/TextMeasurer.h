#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tolvane {

// A piece of text drawn in one font.
struct TextRun {
    QString text;
    QString family;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
};

// Lays text out as the screen would draw it: the runs one after the other
// in a box of a given pixel width with word wrap. Smart wrap by width sees
// the platform's text layout only through this.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // The laid-out lines of the runs in a box width pixels wide, each as its
    // text: the space it was broken at stays on it, line-end characters do
    // not. "\r\n" in a run is a hard line break; no line ends at a "-". A
    // word wider than the box is broken where it no longer fits (a word of
    // thousands of characters may be broken a few characters earlier).
    virtual QStringList layoutLines(const std::vector<TextRun> &runs, int width) = 0;
};

} // namespace tolvane
