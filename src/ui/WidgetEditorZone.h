#pragma once

#include "document/EditorZone.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QTextEdit>

#include <functional>

namespace tolvane {

class TMyRichEdit;

// The window's editor as the engine sees it. The widget keeps one character
// per line break; the engine counts CR LF as two, so every position is
// translated through the block it falls in.
//
// The editor may hold 10 MB: its text is built once after a change and kept
// until the document changes again, and colouring works through extra
// selections and the palette, which never touch the document itself.
class WidgetEditorZone : public QObject, public EditorZone {
    Q_OBJECT
public:
    explicit WidgetEditorZone(TMyRichEdit *edit, QObject *parent = nullptr);

    QString text() const override;
    void setText(const QString &text) override;
    int caretPosition() const override;
    void setCaretPosition(int position) override;
    int lineCount() const override;
    int contextMargin() const override;
    void colourAll(quint32 colour) override;
    void colourRange(int from, int to, quint32 colour) override;
    void setReadOnly(bool readOnly) override;

    // Widget cursor position of an engine offset, and back.
    int cursorPositionOf(int offset) const;
    int offsetOf(int cursorPosition) const;

    // 1-based line and column of the caret, as GetLocNr counts them, without
    // building the text.
    void caretLineColumn(int &line, int &column) const;

    // The colour of a configuration value: 0x00BBGGRR, or a negative system
    // colour number mapped to the palette.
    static QColor colourFromSetting(qint32 value);

    // Called before a text replaces the editor's, while it still shows the
    // one it had.
    void setBeforeReplace(std::function<void()> call) { m_beforeReplace = std::move(call); }

    TMyRichEdit *widget() const { return m_edit; }
    QColor textColour() const;
    // The ranges coloured since the whole text was last coloured.
    QList<QTextEdit::ExtraSelection> colouredRanges() const { return m_marks; }

private:
    void documentChanged(int from, int removed, int added);
    // Puts newText into the document line by line when few lines differ;
    // false when the whole text has to be replaced.
    bool replaceChangedLines(const QString &newText);

    TMyRichEdit *m_edit;
    QList<QTextEdit::ExtraSelection> m_marks;
    mutable QString m_text;
    mutable bool m_textValid = false;
    std::function<void()> m_beforeReplace;
};

} // namespace tolvane
