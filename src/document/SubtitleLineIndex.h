#pragma once

#include "document/SubtitleKind.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace tolvane {

// Whether an editor line, as it stands, is one on which a subtitle's times
// are written: a SubRip time line in SubRip form, a line opening with "{"
// in MicroDVD form.
bool isSubtitleTimeLine(QStringView line, TimingBase base);

// The editor lines on which the subtitles' times are written, in text
// order, so that the subtitle holding a line is found without looking at
// the text again. It is read from the whole text once after the program
// wrote it, then kept as the user edits lines; each edit costs the lines
// it touched, and moving the numbers of the lines after it when it added
// or removed lines.
class SubtitleLineIndex {
public:
    // Reads every line of a text (each ended by CR, CR LF or its end) held
    // in the given form.
    void rebuild(QStringView text, TimingBase base);
    void clear();
    // Lines first .. first + removed - 1 (1-based) gave way to `added`
    // lines, whose texts lineText gives by their new numbers.
    void replaceLines(int first, int removed, int added, const std::function<QString(int)> &lineText);

    // The subtitle (1-based, in text order) that holds line: in SubRip form
    // from the number line before its time line up to the next subtitle's
    // number line; in MicroDVD form its own line alone. 0 for none.
    int subtitleOfLine(int line) const;
    int count() const { return int(m_timeLines.size()); }
    // The line on which the subtitle's times are written (1..count()).
    int timeLine(int subtitle) const { return m_timeLines[size_t(subtitle - 1)]; }
    TimingBase base() const { return m_base; }

private:
    std::vector<int> m_timeLines;
    TimingBase m_base = TimingBase::None;
};

} // namespace tolvane
