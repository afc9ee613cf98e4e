#pragma once

#include <QEnterEvent>
#include <QMouseEvent>

namespace tolvane {

// A crossing of the pointer, told by the control's OnMouseIn or OnMouseOut
// once it has been repainted, so a listener sees the control's new look.
template <typename Control>
void tellCrossing(Control *control, bool inside)
{
    control->repaint();
    if (inside)
        emit control->OnMouseIn(control);
    else
        emit control->OnMouseOut(control);
}

// While a mouse button is held the control has the mouse to itself and the
// toolkit reports no crossing; the pointer's moves tell it then (the base
// class has handled the move already).
template <typename Control>
void followHeldPointer(Control *control, const QMouseEvent *event, bool &inside)
{
    const bool now = control->rect().contains(event->position().toPoint());
    if (event->buttons() == Qt::NoButton || now == inside)
        return;
    inside = now;
    tellCrossing(control, now);
}

// The crossings of a hover control, each told after the base class has
// handled it. Control is the class made on it, which declares the two
// signals; Base is the Qt control.
template <typename Control, typename Base>
class HoverCrossings : public Base {
public:
    using Base::Base;

protected:
    void enterEvent(QEnterEvent *event) override
    {
        m_pointerInside = true;
        Base::enterEvent(event);
        tellCrossing(static_cast<Control *>(this), true);
    }

    void leaveEvent(QEvent *event) override
    {
        m_pointerInside = false;
        Base::leaveEvent(event);
        tellCrossing(static_cast<Control *>(this), false);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        Base::mouseMoveEvent(event);
        followHeldPointer(static_cast<Control *>(this), event, m_pointerInside);
    }

private:
    bool m_pointerInside = false;
};

} // namespace tolvane
