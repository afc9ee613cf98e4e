#pragma once

#include <QString>
#include <QtGlobal>

namespace tolvane {

// The editor zone as the engine sees it. Positions are 0-based offsets into
// text(), in which every line break is the two characters CR LF.
class EditorZone {
public:
    virtual ~EditorZone() = default;

    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;

    virtual int caretPosition() const = 0;
    // Moves the caret (clamped to the text), empties the selection and
    // scrolls the caret into view.
    virtual void setCaretPosition(int position) = 0;

    // Number of lines as the control counts them (wrapped lines included).
    virtual int lineCount() const = 0;
    // Whether the text has line `line` (counted from 1). Placing the caret
    // asks only this, which a zone may answer without counting every line.
    virtual bool hasLine(int line) const { return line >= 1 && line <= lineCount(); }
    // Lines of context kept around a line brought into view.
    virtual int contextMargin() const = 0;

    // Colours the whole text, or the characters [from, to), with a colour
    // in the 0x00BBGGRR encoding of the configuration file.
    virtual void colourAll(quint32 colour) = 0;
    virtual void colourRange(int from, int to, quint32 colour) = 0;

    virtual void setReadOnly(bool readOnly) = 0;
};

} // namespace tolvane
