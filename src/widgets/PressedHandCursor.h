#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace tolvane {

class TMyBitBtn;
class TMyCheckBox;
class TMyLinkLabel;
class TMySpeedButton;

// The pressed look of the hover-aware controls: while the left mouse button
// is held on one of them, the pointer is a closed hand inside the control
// and the normal cursor outside it. Every hover-aware control follows it
// from its construction on, in every window; one object serves the program.
class PressedHandCursor : public QObject {
    Q_OBJECT

public:
    static PressedHandCursor &instance();
    static void follow(TMyBitBtn *control);
    static void follow(TMySpeedButton *control);
    static void follow(TMyCheckBox *control);
    static void follow(TMyLinkLabel *control);

    void ButtonMouseDown(QWidget *control, Qt::MouseButton button);
    void ButtonMouseUp(QWidget *control);
    void ButtonMouseIn(QWidget *control);
    void ButtonMouseOut(QWidget *control);

    ~PressedHandCursor() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PressedHandCursor(QObject *parent);
    void showHand();
    void hideHand();

    QPointer<QWidget> m_pressed;
    bool m_shown = false;
};

} // namespace tolvane
