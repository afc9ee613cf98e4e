#include "ui/WidgetEditorZone.h"

#include "document/HeldText.h"
#include "widgets/HoverControls.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace tolvane {

namespace {

// Characters the widget turns into a line break of its own.
bool breaksBlock(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1;
}

// True when every line break of text is a CR LF pair and nothing else
// breaks a line, as the widget gives them back; only then can a text that
// was set stand for the widget's own, one line per block.
bool hasOnlyCrLfBreaks(const QString &text)
{
    const QChar *data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n')
            ++i;
        else if (breaksBlock(c))
            return false;
    }
    return true;
}

// The line starting at position (CR LF ends it), moving position past it.
QStringView nextLine(QStringView text, qsizetype &position)
{
    const qsizetype end = text.indexOf(u"\r\n", position);
    const qsizetype stop = end < 0 ? text.size() : end;
    const QStringView line = text.sliced(position, stop - position);
    position = end < 0 ? text.size() + 1 : end + 2;
    return line;
}

// True when two texts have as many lines as the document has blocks and at
// most `limit` of those lines differ.
bool fewLinesDiffer(QStringView oldText, QStringView newText, int blocks, qsizetype limit)
{
    qsizetype oldPosition = 0;
    qsizetype newPosition = 0;
    qsizetype changed = 0;
    for (int line = 0; line < blocks; ++line) {
        if (oldPosition > oldText.size() || newPosition > newText.size())
            return false;
        if (nextLine(oldText, oldPosition) != nextLine(newText, newPosition) && ++changed > limit)
            return false;
    }
    return oldPosition > oldText.size() && newPosition > newText.size();
}

} // namespace

WidgetEditorZone::WidgetEditorZone(TMyRichEdit *edit, QObject *parent)
    : QObject(parent)
    , m_edit(edit)
{
    connect(m_edit->document(), &QTextDocument::contentsChange, this, &WidgetEditorZone::documentChanged);
}

void WidgetEditorZone::documentChanged(int, int removed, int added)
{
    // Format-only changes report as many characters added as removed; the
    // zone makes none itself, but a text change of equal length looks alike,
    // so every report drops the kept text.
    Q_UNUSED(removed);
    Q_UNUSED(added);
    m_textValid = false;
}

QString WidgetEditorZone::text() const
{
    if (!m_textValid) {
        // The raw text keeps every character as typed (toPlainText would turn
        // no-break spaces into blanks); blocks are separated by U+2029.
        m_text = m_edit->document()->toRawText();
        m_text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
        m_textValid = true;
    }
    return m_text;
}

void WidgetEditorZone::setText(const QString &newText)
{
    if (m_beforeReplace)
        m_beforeReplace();
    if (text() == newText) {
        // Same text: do what replacing it would have done, without the cost.
        QTextCursor cursor(m_edit->document());
        m_edit->setTextCursor(cursor);
        m_edit->document()->clearUndoRedoStacks();
        m_marks.clear();
        m_edit->setExtraSelections(m_marks);
        return;
    }
    m_marks.clear();
    m_edit->setExtraSelections(m_marks);
    const bool crLfOnly = hasOnlyCrLfBreaks(newText);
    if (!crLfOnly || !replaceChangedLines(newText))
        m_edit->setPlainText(newText);
    if (crLfOnly) {
        // A view of another text's characters would be lost with that text.
        m_text = heldText(newText);
        m_textValid = true;
    }
}

bool WidgetEditorZone::replaceChangedLines(const QString &newText)
{
    // Rebuilding the document costs about as much per line as replacing
    // two changed lines. A retiming in SubRip form changes one line in five.
    QTextDocument *document = m_edit->document();
    const QString oldText = text();
    if (!hasOnlyCrLfBreaks(oldText))
        return false;
    const int blocks = document->blockCount();
    if (!fewLinesDiffer(oldText, newText, blocks, blocks / 2))
        return false;

    // As after a replaced text: no undo, the caret at the start.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    qsizetype oldPosition = 0;
    qsizetype newPosition = 0;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        const QStringView oldLine = nextLine(oldText, oldPosition);
        const QStringView newLine = nextLine(newText, newPosition);
        if (oldLine == newLine)
            continue;
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(newLine.toString());
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(true);
    m_edit->setTextCursor(QTextCursor(document));
    return true;
}

int WidgetEditorZone::offsetOf(int cursorPosition) const
{
    const QTextBlock block = m_edit->document()->findBlock(cursorPosition);
    return cursorPosition + std::max(0, block.blockNumber());
}

int WidgetEditorZone::cursorPositionOf(int offset) const
{
    const QTextDocument *document = m_edit->document();
    if (offset <= 0)
        return 0;
    // Block k starts at engine offset position(k) + k: find the last block
    // starting at or before offset.
    int low = 0;
    int high = document->blockCount() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        const QTextBlock block = document->findBlockByNumber(middle);
        if (block.position() + middle <= offset)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = document->findBlockByNumber(low);
    const int inBlock = offset - (block.position() + low);
    // Between the CR and the LF of a break counts as the end of the line.
    return block.position() + std::min(inBlock, block.length() - 1);
}

int WidgetEditorZone::caretPosition() const
{
    return offsetOf(m_edit->textCursor().position());
}

void WidgetEditorZone::setCaretPosition(int position)
{
    if (m_edit->window()->isVisible())
        m_edit->setFocus();
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(cursorPositionOf(position));
    m_edit->setTextCursor(cursor);
    m_edit->ensureCursorVisible();
}

void WidgetEditorZone::caretLineColumn(int &line, int &column) const
{
    const QTextCursor cursor = m_edit->textCursor();
    line = cursor.blockNumber() + 1;
    column = cursor.positionInBlock() + 1;
}

int WidgetEditorZone::lineCount() const
{
    const QTextDocument *document = m_edit->document();
    if (m_edit->lineWrapMode() == QPlainTextEdit::NoWrap)
        return document->blockCount();
    // Wrapped display lines of the blocks laid out so far; a block not yet
    // laid out counts as one line.
    return std::max(document->lineCount(), document->blockCount());
}

int WidgetEditorZone::contextMargin() const
{
    const int points = std::max(1, QFontInfo(m_edit->font()).pointSize());
    return (m_edit->viewport()->height() / points) / 4;
}

QColor WidgetEditorZone::colourFromSetting(qint32 value)
{
    if (value >= 0)
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    // System colours: the low byte names the role.
    const QPalette palette = QApplication::palette();
    switch (value & 0xFF) {
    case 5: // window
        return palette.color(QPalette::Base);
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 14: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 15: // button face
        return palette.color(QPalette::Button);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    default:
        return palette.color(QPalette::Text);
    }
}

QColor WidgetEditorZone::textColour() const
{
    return m_edit->palette().color(QPalette::Text);
}

void WidgetEditorZone::colourAll(quint32 colour)
{
    m_marks.clear();
    m_edit->setExtraSelections(m_marks);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, colourFromSetting(qint32(colour)));
    m_edit->setPalette(palette);
}

void WidgetEditorZone::colourRange(int from, int to, quint32 colour)
{
    if (to <= from)
        return;
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(m_edit->document());
    mark.cursor.setPosition(cursorPositionOf(from));
    mark.cursor.setPosition(cursorPositionOf(to), QTextCursor::KeepAnchor);
    mark.format.setForeground(colourFromSetting(qint32(colour)));
    m_marks.append(mark);
    m_edit->setExtraSelections(m_marks);
}

void WidgetEditorZone::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

} // namespace tolvane
