#pragma once

#include "widgets/HoverCrossings.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace tolvane {

// Buttons and check boxes that tell when the pointer enters or leaves them
// (HoverCrossings). Each follows the pressed-hand cursor (PressedHandCursor)
// from its making: while a mouse button is held on it, the hand shows inside
// it and the normal cursor outside.

class TMyBitBtn : public HoverCrossings<TMyBitBtn, QPushButton> {
    Q_OBJECT
public:
    explicit TMyBitBtn(const QString &text = QString(), QWidget *parent = nullptr);

signals:
    void OnMouseIn(QWidget *sender);
    void OnMouseOut(QWidget *sender);
};

// A flat tool-bar button with the hand cursor.
class TMySpeedButton : public HoverCrossings<TMySpeedButton, QToolButton> {
    Q_OBJECT
public:
    explicit TMySpeedButton(QWidget *parent = nullptr);

signals:
    void OnMouseIn(QWidget *sender);
    void OnMouseOut(QWidget *sender);
};

class TMyCheckBox : public HoverCrossings<TMyCheckBox, QCheckBox> {
    Q_OBJECT
public:
    explicit TMyCheckBox(const QString &text = QString(), QWidget *parent = nullptr);

signals:
    void OnMouseIn(QWidget *sender);
    void OnMouseOut(QWidget *sender);
};

// A link: blue, red while the pointer is over it, with the hand cursor;
// a left click on it (press and release inside) is reported.
class TMyLinkLabel : public QLabel {
    Q_OBJECT

public:
    static const QColor Normal;
    static const QColor Hover;

    explicit TMyLinkLabel(QWidget *parent = nullptr);

signals:
    void OnMouseIn(QWidget *sender);
    void OnMouseOut(QWidget *sender);
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setColour(const QColor &colour);

    bool m_pointerInside = false;
    bool m_pressed = false;
};

// The main editor. A double click is reported and does nothing else: it
// does not select the word under the pointer, so the caret stays where the
// first click of the pair put it. The length limit holds for typing and
// pasting alike.
class TMyRichEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int DefaultMaxLength = 10485760;

    explicit TMyRichEdit(QWidget *parent = nullptr);

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length; }
    // Characters in the editor, each line break counted once.
    int textLength() const;

signals:
    void OnDblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    int roomLeft() const;

    int m_maxLength = DefaultMaxLength;
};

// True for the three hover-aware button and check-box classes.
bool isHoverControl(const QObject *object);

} // namespace tolvane
