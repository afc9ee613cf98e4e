#pragma once

#include <QObject>

class QWidget;

namespace tolvane {

// The window system keeps a stay-on-top window (the video preview) above
// every ordinary one, so a message box or dialog opened while it shows,
// from it or from the main window, would open underneath it. While the
// window shows, every dialog of the program is shown stay-on-top as well,
// and so above it; the object goes with the window.
class DialogsAboveWindow : public QObject {
    Q_OBJECT

public:
    explicit DialogsAboveWindow(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
};

} // namespace tolvane
