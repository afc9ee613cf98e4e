/*
 * Gives buttons, check boxes and a link label enter and leave signals that also work while a mouse
 * button is held, and gives the text editor a length limit. Each hover control keeps one flag for
 * whether the pointer is inside; enter and leave events set it, and moves with a button held
 * update it through followHeldPointer. The constructors register the controls with
 * PressedHandCursor, which listens to those same signals. The editor is separate: its key and
 * paste handlers both ask roomLeft before text goes in.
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

namespace {

// The crossing of a held pointer, told by its move (the base class has
// handled the move already).
template <typename Control>
void followHeldPointer(Control *control, const QMouseEvent *event, bool &inside)
{
    const bool now = control->rect().contains(event->position().toPoint());
    // Without a held button the ordinary enter and leave events do this work. With one, only a
    // change of side counts, so moving about inside the control emits nothing more.
    if (event->buttons() == Qt::NoButton || now == inside)
        return;
    // The flag changes before the signal, so a move handled while a listener runs does not report
    // the same crossing again.
    inside = now;
    control->repaint();
    if (now)
        emit control->OnMouseIn(control);
    else
        emit control->OnMouseOut(control);
}

} // namespace

TMyBitBtn::TMyBitBtn(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    PressedHandCursor::follow(this);
}

void TMyBitBtn::enterEvent(QEnterEvent *event)
{
    m_pointerInside = true;
    QPushButton::enterEvent(event);
    repaint();
    emit OnMouseIn(this);
}

void TMyBitBtn::leaveEvent(QEvent *event)
{
    m_pointerInside = false;
    QPushButton::leaveEvent(event);
    repaint();
    emit OnMouseOut(this);
}

void TMyBitBtn::mouseMoveEvent(QMouseEvent *event)
{
    QPushButton::mouseMoveEvent(event);
    followHeldPointer(this, event, m_pointerInside);
}

TMySpeedButton::TMySpeedButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    // A click on this button leaves the focus where it is, so a value box being edited gets no
    // focus-out event from it.
    setFocusPolicy(Qt::NoFocus);
    PressedHandCursor::follow(this);
}

void TMySpeedButton::enterEvent(QEnterEvent *event)
{
    m_pointerInside = true;
    QToolButton::enterEvent(event);
    repaint();
    emit OnMouseIn(this);
}

void TMySpeedButton::leaveEvent(QEvent *event)
{
    m_pointerInside = false;
    QToolButton::leaveEvent(event);
    repaint();
    emit OnMouseOut(this);
}

void TMySpeedButton::mouseMoveEvent(QMouseEvent *event)
{
    QToolButton::mouseMoveEvent(event);
    followHeldPointer(this, event, m_pointerInside);
}

TMyCheckBox::TMyCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
    PressedHandCursor::follow(this);
}

void TMyCheckBox::enterEvent(QEnterEvent *event)
{
    m_pointerInside = true;
    QCheckBox::enterEvent(event);
    repaint();
    emit OnMouseIn(this);
}

void TMyCheckBox::leaveEvent(QEvent *event)
{
    m_pointerInside = false;
    QCheckBox::leaveEvent(event);
    repaint();
    emit OnMouseOut(this);
}

void TMyCheckBox::mouseMoveEvent(QMouseEvent *event)
{
    QCheckBox::mouseMoveEvent(event);
    followHeldPointer(this, event, m_pointerInside);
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
    // The palette is copied, changed in one role and set again; WindowText is the role a label
    // draws its text with.
    QPalette look = palette();
    look.setColor(QPalette::WindowText, colour);
    setPalette(look);
}

void TMyLinkLabel::enterEvent(QEnterEvent *event)
{
    m_pointerInside = true;
    QLabel::enterEvent(event);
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
    // Pressing another button while the left one is down clears the flag, and the left release
    // then makes no click.
    m_pressed = event->button() == Qt::LeftButton;
}

void TMyLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // The label receives the release even when the pointer has been dragged off it, so the
    // position has to be tested.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // The flag is cleared before the signal, and nothing here uses the label after it, whatever
    // the listener does.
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
    // Qt counts the final paragraph separator as a character, so an empty document has 1 and gives
    // 0.
    return document()->characterCount() - 1;
}

int TMyRichEdit::roomLeft() const
{
    const QTextCursor cursor = textCursor();
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    // Selected text counts as free because the insertion replaces it: limit 10, length 10 and 3
    // selected give 10 - (10 - 3) = 3. The result is negative when the text already exceeds the
    // limit.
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
    // Backspace and Esc carry a control character as text; being neither printable, Tab nor
    // carriage return, they pass even when the editor is full. So do presses with Ctrl or Alt.
    const bool insertsText = !typed.isEmpty() && !typed.at(0).isNull()
        && (typed.at(0).isPrint() || typed.at(0) == u'\t' || typed.at(0) == u'\r')
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // The size is in UTF-16 units, so a character outside the basic plane needs room for two.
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
    const int room = std::max(0, roomLeft());
    // A paste that is too long is cut, not refused: with 98 of 100 used, five characters become
    // the first two.
    if (text.size() > room)
        text.truncate(room);
    // Inserting an empty text would still delete the selection, so it stops here.
    if (text.isEmpty())
        return;
    textCursor().insertText(text);
    ensureCursorVisible();
}

bool isHoverControl(const QObject *object)
{
    return qobject_cast<const TMyBitBtn *>(object) || qobject_cast<const TMySpeedButton *>(object)
        || qobject_cast<const TMyCheckBox *>(object);
}

} // namespace tolvane
