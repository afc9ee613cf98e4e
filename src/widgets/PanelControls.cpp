/*
 * Creates panels, labels, edits and buttons with shared settings, each owned by its parent and
 * carrying the object name by which applyCaptions can find it.
 */
#include "widgets/PanelControls.h"

#include "widgets/HoverControls.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace tolvane {

QFrame *newPanel(const char *name, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

QLabel *newLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Its text comes from a language file: shown as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit *newEdit(const char *name, const QString &text, int maxLength, int width, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    // The limit comes after the initial text and cuts that as well: "12345" with a limit of 3
    // becomes "123".
    edit->setMaxLength(maxLength);
    edit->setFixedWidth(width);
    return edit;
}

TMyBitBtn *newButton(const char *name, QWidget *parent)
{
    // The caption starts empty and has to be set later. The constructor already registers the
    // button with PressedHandCursor; only the ordinary hover cursor is set below.
    auto *button = new TMyBitBtn(QString(), parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace tolvane
