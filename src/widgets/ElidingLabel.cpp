/*
 * Draws a one-line label whose text is shortened with an ellipsis to the present width. Painting
 * and the tool tip both ask shownText(), which works the text out anew each time, so they agree
 * after a resize.
 */
#include "widgets/ElidingLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace tolvane {

ElidingLabel::ElidingLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QString ElidingLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize ElidingLabel::minimumSizeHint() const
{
    // Room for a few letters and the ellipsis.
    const QSize whole = QLabel::minimumSizeHint();
    const QMargins margins = contentsMargins();
    // The smallest width is that of two digits and an ellipsis plus the margins; a text narrower
    // than that asks only for its own width.
    const int few = fontMetrics().horizontalAdvance(QStringLiteral("00\u2026")) + margins.left() + margins.right();
    return QSize(std::min(whole.width(), few), whole.height());
}

bool ElidingLabel::event(QEvent *event)
{
    // A tool tip set on the label explicitly takes precedence and is left to the base class.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (shownText() != text())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void ElidingLabel::paintEvent(QPaintEvent *)
{
    // The base class is not called, as it would draw the whole text.
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}

} // namespace tolvane
