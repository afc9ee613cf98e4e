/*
 * Provides a button, a tool button and a check box that report the pointer entering and leaving,
 * and a plain text editor with a length limit. The editor checks typed keys in keyPressEvent and
 * pasted or dropped text in insertFromMimeData, both against roomLeft: a key that does not fit is
 * swallowed, longer text is cut.
 */
#include "ui/HoverControls.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace tolvane {

TMyBitBtn::TMyBitBtn(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

void TMyBitBtn::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    // repaint draws at once, where update would wait for the event loop, so the new look is drawn
    // before the signal's receivers run.
    repaint();
    emit OnMouseIn(this);
}

void TMyBitBtn::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    repaint();
    emit OnMouseOut(this);
}

TMySpeedButton::TMySpeedButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus with the control that had it.
    setFocusPolicy(Qt::NoFocus);
}

void TMySpeedButton::enterEvent(QEnterEvent *event)
{
    QToolButton::enterEvent(event);
    repaint();
    emit OnMouseIn(this);
}

void TMySpeedButton::leaveEvent(QEvent *event)
{
    QToolButton::leaveEvent(event);
    repaint();
    emit OnMouseOut(this);
}

TMyCheckBox::TMyCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
}

void TMyCheckBox::enterEvent(QEnterEvent *event)
{
    QCheckBox::enterEvent(event);
    repaint();
    emit OnMouseIn(this);
}

void TMyCheckBox::leaveEvent(QEvent *event)
{
    QCheckBox::leaveEvent(event);
    repaint();
    emit OnMouseOut(this);
}

TMyRichEdit::TMyRichEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

int TMyRichEdit::textLength() const
{
    // The count includes the document's final paragraph separator: an empty document has 1
    // character and so length 0.
    return document()->characterCount() - 1;
}

int TMyRichEdit::roomLeft() const
{
    const QTextCursor cursor = textCursor();
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    // Selected text will be replaced, so it counts as free: with a limit of 100, 98 characters and
    // 5 of them selected, 100 - (98 - 5) leaves 7. The result is negative when the text is already
    // over the limit.
    return m_maxLength - (textLength() - selected);
}

void TMyRichEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The base class is not called for the left button, so its selecting of the word does not
        // happen.
        event->accept();
        emit OnDblClick();
        return;
    }
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

void TMyRichEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Backspace and Delete carry control characters that fail this test, so they still work when
    // the editor is full. Return carries a carriage return and counts as one character.
    const bool insertsText = !typed.isEmpty() && !typed.at(0).isNull()
        && (typed.at(0).isPrint() || typed.at(0) == u'\t' || typed.at(0) == u'\r')
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (insertsText && !isReadOnly() && roomLeft() < typed.size()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMyRichEdit::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source || !source->hasText())
        return;
    QString text = source->text();
    // Each line break becomes one character of the editor.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Text already over the limit gives a negative room, taken as 0.
    const int room = std::max(0, roomLeft());
    if (text.size() > room)
        text.truncate(room);
    // Inserting an empty text would still remove the selection, so nothing is inserted at all.
    if (text.isEmpty())
        return;
    textCursor().insertText(text);
    ensureCursorVisible();
}

bool isHoverControl(const QObject *object)
{
    // A null object fails every cast and gives false.
    return qobject_cast<const TMyBitBtn *>(object) || qobject_cast<const TMySpeedButton *>(object)
        || qobject_cast<const TMyCheckBox *>(object);
}

} // namespace tolvane
