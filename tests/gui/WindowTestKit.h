#pragma once

// What every window test drives the real window with: input as the window
// system delivers it, a window shown and active, and a person acting in a
// modal dialog once it is up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace tolvane::test {

// A key as the window system delivers it, straight to the widget.
inline void keyClick(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

inline void keyClicks(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        keyClick(widget, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

inline void mouseButton(QWidget *widget, QEvent::Type type, Qt::MouseButton button, QPoint position = {})
{
    if (position.isNull())
        position = widget->rect().center();
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, QPointF(position), widget->mapToGlobal(QPointF(position)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A click as the window system delivers it, through the control's window:
// the pointer moves onto the control, the press moves the focus before the
// control acts (a box left by it runs its check, which may show a message
// box), the release ends the click.
inline void click(QWidget *control)
{
    QWidget *top = control->window();
    QWindow *window = top->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint position = control->mapTo(top, control->rect().center());
    QTest::mouseMove(window, position);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, position);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, position);
}

// Selects the box's text by hand and types over it.
inline void retype(QLineEdit *box, const QString &text)
{
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    keyClicks(box, text);
}

// Shows the window and makes it the active one, so that the focus really
// moves between its controls. False when it never became active.
[[nodiscard]] inline bool showActive(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Runs act on the modal dialog of type Dialog as soon as it is up: shown,
// the active window, and the focus inside it, so that keys and clicks reach
// it as they reach a person's. The wait ends with owner, when given; shown,
// when given, counts the dialogs acted on.
template <typename Dialog>
void whenShown(std::function<void(Dialog &)> act, QObject *owner = nullptr, int *shown = nullptr)
{
    auto *poll = new QTimer(owner);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, shown] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !dialog->isActiveWindow())
            return;
        const QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != dialog)
            return;
        poll->stop();
        poll->deleteLater();
        if (shown)
            ++*shown;
        act(*dialog);
    });
    poll->start();
}

} // namespace tolvane::test
