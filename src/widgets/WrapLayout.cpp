/*
 * Flows layout items into rows. One walk over the items, arrange(), serves both measuring and
 * placing: heightForWidth() runs it without touching the items and setGeometry() runs it to move
 * them, so the height promised for a width is the height used at it. Items that report themselves
 * empty, such as hidden widgets, take neither room nor spacing.
 */
#include "widgets/WrapLayout.h"

#include <QWidget>

#include <algorithm>

namespace tolvane {

WrapLayout::WrapLayout(int spacing)
    : m_spacing(spacing)
{
}

WrapLayout::~WrapLayout()
{
    // The layout owns its items; takeAt(0) returns null once the list is empty, which ends the
    // loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void WrapLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

void WrapLayout::addLayout(QLayout *layout)
{
    addChildLayout(layout);
    addItem(layout);
}

int WrapLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *WrapLayout::itemAt(int index) const
{
    // value() gives null for an index out of range, which is how QLayout's callers find the end.
    return m_items.value(index);
}

QLayoutItem *WrapLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations WrapLayout::expandingDirections() const
{
    return {};
}

bool WrapLayout::hasHeightForWidth() const
{
    return true;
}

int WrapLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize WrapLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    bool first = true;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        width += (first ? 0 : m_spacing) + size.width();
        height = std::max(height, size.height());
        first = false;
    }
    return QSize(width, height).grownBy(contentsMargins());
}

QSize WrapLayout::minimumSize() const
{
    int widest = 0;
    for (const QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            widest = std::max(widest, item->sizeHint().width());
    }
    const QMargins margins = contentsMargins();
    const int width = widest + margins.left() + margins.right();
    // The height is taken at this narrowest width. Items 50, 80 and 60 wide with spacing 5 and no
    // margins give width 80 and three rows.
    return QSize(width, heightForWidth(width));
}

void WrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrapLayout::arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        // A row holds at least one item, even one wider than the area.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            // right() is the last column inside the area, hence the + 1 above. In an area 100 wide
            // from 0, a 50 wide item at x 50 ends at 100 and stays; at x 55 it would end at 105
            // and wraps.
            x = area.x();
            y += rowHeight + m_spacing;
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + m_spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    const QMargins margins = contentsMargins();
    // The top margin is already in y; taking off rect.y() makes the height independent of the
    // layout's position.
    return y + rowHeight - rect.y() + margins.bottom();
}

} // namespace tolvane
