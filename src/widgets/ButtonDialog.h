#pragma once

#include <QDialog>
#include <QMargins>

#include <initializer_list>

class QLayout;
class QPushButton;

namespace tolvane {

// A dialog laid out by Qt layouts: its controls above a centred row of
// buttons (OK and Cancel, or one button), the whole at the size its layout
// asks for, so that a longer translated caption widens it instead of being
// clipped.
class ButtonDialog : public QDialog {
    Q_OBJECT
protected:
    explicit ButtonDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    // Lays out content above the buttons, spacing pixels apart, within
    // margins; each button is at least buttonSize, gap pixels from the next.
    void setLayouts(QLayout *content, QMargins margins, int spacing, std::initializer_list<QPushButton *> buttons,
                    QSize buttonSize, int gap);
    // Moves the dialog to the centre of its owner's window.
    void centreOnOwner();
};

} // namespace tolvane
