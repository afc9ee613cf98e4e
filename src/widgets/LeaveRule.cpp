/*
 * Runs a value box's rule when the focus leaves it for another control, and then finishes a mouse
 * click that the rule may have interrupted. whenLeft attaches a watcher that filters the box's
 * focus-out events and calls completeClickIfReleaseWasLost after the rule.
 */
#include "widgets/LeaveRule.h"

#include "widgets/HoverControls.h"
#include "widgets/LostRelease.h"

#include <QApplication>
#include <QFocusEvent>

namespace tolvane {

namespace {

class LeaveWatch : public QObject {
public:
    LeaveWatch(QWidget *box, std::function<void()> rule, LostClick completes)
        : QObject(box)
        , m_rule(std::move(rule))
        , m_completes(completes)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // The focus is already with the control the mouse is pressing on.
        QWidget *pressed = reason == Qt::MouseFocusReason ? QApplication::focusWidget() : nullptr;
        // The pressed control was noted before this call because a message shown by the rule can
        // move the focus elsewhere.
        m_rule();
        if (pressed && (m_completes == LostClick::AnyButton || isHoverControl(pressed)))
            completeClickIfReleaseWasLost(pressed);
        // The event is only observed; the box still handles its own loss of focus.
        return false;
    }

private:
    std::function<void()> m_rule;
    LostClick m_completes;
};

} // namespace

void whenLeft(QWidget *box, std::function<void()> rule, LostClick completes)
{
    // The box is the parent and deletes the watcher, so no pointer is kept.
    new LeaveWatch(box, std::move(rule), completes);
}

} // namespace tolvane
