/*
 * Shows a closed hand over the whole application while the left button is held on a followed
 * control and the pointer is inside it. One shared object filters the presses and releases of all
 * these controls and receives their enter and leave signals. It remembers the pressed control and
 * whether its override cursor is up, so crossings of other controls are ignored and the override
 * is set at most once.
 */
#include "widgets/PressedHandCursor.h"

#include "widgets/HoverControls.h"

#include <QApplication>
#include <QMouseEvent>

namespace tolvane {

namespace {

QPointer<PressedHandCursor> &theInstance()
{
    // The QPointer becomes null when the application deletes the object, so instance() never
    // returns a dangling reference.
    static QPointer<PressedHandCursor> cursor;
    return cursor;
}

// A template, because each control class declares its own OnMouseIn and OnMouseOut and they share
// no base that has them.
template <typename Control>
void followControl(Control *control)
{
    PressedHandCursor &cursor = PressedHandCursor::instance();
    control->installEventFilter(&cursor);
    QObject::connect(control, &Control::OnMouseIn, &cursor, &PressedHandCursor::ButtonMouseIn);
    QObject::connect(control, &Control::OnMouseOut, &cursor, &PressedHandCursor::ButtonMouseOut);
}

} // namespace

PressedHandCursor::PressedHandCursor(QObject *parent)
    : QObject(parent)
{
}

PressedHandCursor::~PressedHandCursor()
{
    hideHand();
}

PressedHandCursor &PressedHandCursor::instance()
{
    // Owned by the application, so it goes with it.
    QPointer<PressedHandCursor> &cursor = theInstance();
    if (!cursor)
        cursor = new PressedHandCursor(QCoreApplication::instance());
    return *cursor;
}

void PressedHandCursor::follow(TMyBitBtn *control)
{
    followControl(control);
}

void PressedHandCursor::follow(TMySpeedButton *control)
{
    followControl(control);
}

void PressedHandCursor::follow(TMyCheckBox *control)
{
    followControl(control);
}

void PressedHandCursor::follow(TMyLinkLabel *control)
{
    followControl(control);
}

bool PressedHandCursor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        ButtonMouseDown(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event)->button());
    else if (event->type() == QEvent::MouseButtonRelease)
        ButtonMouseUp(static_cast<QWidget *>(watched));
    // Presses and releases are only observed, and the control still receives them.
    return false;
}

void PressedHandCursor::ButtonMouseDown(QWidget *control, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    // A press may come while an earlier one is still recorded; ending that one first takes its
    // hand down before the new control is stored.
    ButtonMouseUp(m_pressed);
    m_pressed = control;
    showHand();
}

// The argument is not used: a release of any mouse button on any followed control ends the hold.
void PressedHandCursor::ButtonMouseUp(QWidget *)
{
    hideHand();
    m_pressed = nullptr;
}

void PressedHandCursor::ButtonMouseIn(QWidget *control)
{
    // Crossings matter only for the control the button is held on.
    if (control == m_pressed)
        showHand();
}

void PressedHandCursor::ButtonMouseOut(QWidget *control)
{
    if (control == m_pressed)
        hideHand();
}

void PressedHandCursor::showHand()
{
    if (m_shown)
        return;
    // Qt keeps override cursors on a stack. The m_shown test allows one entry from here at a time,
    // so a single restore is enough to undo it.
    QApplication::setOverrideCursor(Qt::ClosedHandCursor);
    m_shown = true;
}

void PressedHandCursor::hideHand()
{
    // Restoring without an entry of our own would take off an override that other code had set.
    if (!m_shown)
        return;
    QApplication::restoreOverrideCursor();
    m_shown = false;
}

} // namespace tolvane
