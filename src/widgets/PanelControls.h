#pragma once

#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

namespace tolvane {

class TMyBitBtn;

// The controls of the window's panels, made the one way they all look: each
// named after its field, so that the caption table and tests find it.
QFrame *newPanel(const char *name, QWidget *parent);
QLabel *newLabel(const char *name, QWidget *parent);
QLineEdit *newEdit(const char *name, const QString &text, int maxLength, int width, QWidget *parent);
TMyBitBtn *newButton(const char *name, QWidget *parent);

// Any other control, named the same way.
template <typename Control>
Control *newNamed(const char *name, QWidget *parent)
{
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

} // namespace tolvane
