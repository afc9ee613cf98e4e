#pragma once

#include <QImage>
#include <QRect>

#include <algorithm>

namespace tolvane::test {

// The smallest rectangle holding every pixel of the image (within the
// given part of it) that the predicate accepts; an invalid rectangle when
// there is none.
template <typename Predicate>
QRect boundsOf(const QImage &image, Predicate accepts, QRect within = QRect())
{
    const QRect part = within.isNull() ? image.rect() : within.intersected(image.rect());
    int left = part.right() + 1;
    int right = part.left() - 1;
    int top = part.bottom() + 1;
    int bottom = part.top() - 1;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            if (!accepts(image.pixel(x, y)))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return left <= right ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
}

} // namespace tolvane::test
