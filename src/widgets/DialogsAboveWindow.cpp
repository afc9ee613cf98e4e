#include "widgets/DialogsAboveWindow.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace tolvane {

DialogsAboveWindow::DialogsAboveWindow(QWidget &window)
    : QObject(&window)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

bool DialogsAboveWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A window's show event comes before the window system maps it, while
    // its flags still decide where it is stacked.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    const Qt::WindowType type = widget->windowType();
    // Dialogs, and the boxes made as tool windows (the about box).
    if (!widget->isWindow() || widget == &m_window
        || (type != Qt::Dialog && type != Qt::Sheet && type != Qt::Tool))
        return false;
    if (QWindow *handle = widget->windowHandle()) {
        // The widget's own flags stay as they are: a dialog shown again
        // after the window closed is ordinary again.
        handle->setFlag(Qt::WindowStaysOnTopHint,
                        m_window.isVisible() || widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
    return false;
}

} // namespace tolvane
