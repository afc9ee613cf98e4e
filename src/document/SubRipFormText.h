#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tolvane {

// The SubRip form that a converting reader writes its cues in: numbered
// blocks of a time line and the text lines, a blank line between blocks,
// CR LF line breaks, as the SubRip rules then read them.
class SubRipFormText {
public:
    // A cue whose times were read (milliseconds, 0 up to 100 hours). Its
    // empty text lines are left out, since a blank line ends a block; a cue
    // left with no text is not written, and the call returns false.
    bool addCue(qint64 startMs, qint64 endMs, const QStringList &textLines);
    // A cue whose time line could not be read: written as the file gave it,
    // so that the verification names it (or repairs it) in the text the
    // user sees.
    bool addCue(const QString &timeLine, const QStringList &textLines);

    int cueCount() const { return m_cues; }
    // The blocks written, with no line break after the last text line.
    QString text() const { return m_text; }

private:
    QString m_text;
    int m_cues = 0;
};

} // namespace tolvane
