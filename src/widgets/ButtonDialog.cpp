/*
 * Stacks a dialog's content over a centred row of buttons and places the dialog over its owner's
 * window.
 */
#include "widgets/ButtonDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

ButtonDialog::ButtonDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
}

void ButtonDialog::setLayouts(QLayout *content, QMargins margins, int spacing,
                              std::initializer_list<QPushButton *> buttons, QSize buttonSize, int gap)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(gap);
    row->addStretch();
    for (QPushButton *button : buttons) {
        button->setMinimumSize(buttonSize);
        row->addWidget(button);
    }
    // With the stretch before the buttons, this one shares the spare width equally and so keeps
    // them centred.
    row->addStretch();
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(margins);
    whole->setSpacing(0);
    whole->addLayout(content);
    whole->addSpacing(spacing);
    whole->addLayout(row);
    // The dialog now follows its layout's size hint, and the user cannot resize it.
    whole->setSizeConstraint(QLayout::SetFixedSize);
}

void ButtonDialog::centreOnOwner()
{
    if (!parentWidget())
        return;
    const QRect owner = parentWidget()->window()->frameGeometry();
    // The dialog's size at this moment counts, so a later resize leaves it off centre. At 200 by
    // 100 its own centre is (99, 49); an owner centred on (500, 400) puts it at (401, 351).
    move(owner.center() - rect().center());
}

} // namespace tolvane
