/*
 * Implements the hover-aware buttons, the link label and the length-limited editor. The buttons
 * and the check box get their crossing signals from HoverCrossings and add only their set-up here,
 * while the link label handles enter, leave and held moves itself because it also changes colour.
 * The editor checks typed keys and pasted text against the same remaining room before the document
 * changes.
 */
#include "widgets/HoverControls.h"

#include "widgets/PressedHandCursor.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace tolvane {

TMyBitBtn::TMyBitBtn(const QString &text, QWidget *parent)
    : HoverCrossings(text, parent)
{
    PressedHandCursor::follow(this);
}

TMySpeedButton::TMySpeedButton(QWidget *parent)
    : HoverCrossings(parent)
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    // A click leaves the focus where it was, so the caret stays in the editor or box being used.
    setFocusPolicy(Qt::NoFocus);
    PressedHandCursor::follow(this);
}

TMyCheckBox::TMyCheckBox(const QString &text, QWidget *parent)
    : HoverCrossings(text, parent)
{
    PressedHandCursor::follow(this);
}

const QColor TMyLinkLabel::Normal = Qt::blue;
const QColor TMyLinkLabel::Hover = Qt::red;

TMyLinkLabel::TMyLinkLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setColour(Normal);
    PressedHandCursor::follow(this);
}

void TMyLinkLabel::setColour(const QColor &colour)
{
    QPalette look = palette();
    look.setColor(QPalette::WindowText, colour);
    setPalette(look);
}

void TMyLinkLabel::enterEvent(QEnterEvent *event)
{
    m_pointerInside = true;
    QLabel::enterEvent(event);
    // The colour changes before the signal, so a listener already finds the new one.
    setColour(Hover);
    emit OnMouseIn(this);
}

void TMyLinkLabel::leaveEvent(QEvent *event)
{
    m_pointerInside = false;
    QLabel::leaveEvent(event);
    setColour(Normal);
    emit OnMouseOut(this);
}

void TMyLinkLabel::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    followHeldPointer(this, event, m_pointerInside);
}

void TMyLinkLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    // Pressing another button while the left one is held sets this to false, and the release then
    // gives no click.
    m_pressed = event->button() == Qt::LeftButton;
}

void TMyLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the signal goes out, so a slot that runs its own event loop does not find an
    // old press.
    m_pressed = false;
    if (click)
        emit clicked();
}

TMyRichEdit::TMyRichEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

int TMyRichEdit::textLength() const
{
    // The document counts its closing paragraph separator too, so an empty one has a count of 1.
    return document()->characterCount() - 1;
}

int TMyRichEdit::roomLeft() const
{
    const QTextCursor cursor = textCursor();
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    // Selected text will be replaced, so its room counts as free: with a limit of 10, 10
    // characters and 3 of them selected, 3 may come in. The result is negative when the text is
    // already over the limit.
    return m_maxLength - (textLength() - selected);
}

void TMyRichEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit OnDblClick();
        return;
    }
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

void TMyRichEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Backspace, arrows and Ctrl shortcuts do not count as inserting, so a full editor can still
    // be moved through, shortened and copied from.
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
    // A text over the limit gives negative room, taken here as none; a paste that is too long is
    // cut to what fits rather than refused.
    const int room = std::max(0, roomLeft());
    if (text.size() > room)
        text.truncate(room);
    if (text.isEmpty())
        return;
    textCursor().insertText(text);
    ensureCursorVisible();
}

bool isHoverControl(const QObject *object)
{
    // Each class is asked for by itself because their shared base is a template without Q_OBJECT,
    // which qobject_cast cannot name. A null object gives false.
    return qobject_cast<const TMyBitBtn *>(object) || qobject_cast<const TMySpeedButton *>(object)
        || qobject_cast<const TMyCheckBox *>(object);
}

} // namespace tolvane
