/*
 * Replaces a button press that has lost its release with a complete click, using a one-shot event
 * filter on the button.
 */
#include "widgets/LostRelease.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>

namespace tolvane {

namespace {

// Takes the one press of button and clicks it instead, then goes.
class PendingClick : public QObject {
public:
    explicit PendingClick(QAbstractButton *button)
        : QObject(button)
    {
        button->installEventFilter(this);
        // If no press arrives before the event loop runs again, the filter goes, so a later press
        // is not turned into a click.
        QTimer::singleShot(0, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress
            || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        // The filter comes off before click(), whose handlers may run an event loop of their own
        // in which new presses must act normally.
        watched->removeEventFilter(this);
        deleteLater();
        static_cast<QAbstractButton *>(watched)->click();
        return true;
    }
};

} // namespace

void completeClickIfReleaseWasLost(QWidget *pressed)
{
    auto *button = qobject_cast<QAbstractButton *>(pressed);
    // While the left button is still held, its release is yet to come and completes the click in
    // the usual way.
    if (!button || (QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    new PendingClick(button);
}

} // namespace tolvane
