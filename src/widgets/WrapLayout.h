#pragma once

#include <QLayout>
#include <QList>

namespace tolvane {

// Items side by side at their preferred sizes, from left to right, in as
// many rows as the width needs: a row that is full goes on in the next.
// Its preferred size is one row of everything; its smallest holds every
// item at the width of the widest, so a window kept at least that large
// never clips one.
class WrapLayout : public QLayout {
public:
    explicit WrapLayout(int spacing);
    ~WrapLayout() override;

    void addItem(QLayoutItem *item) override;
    // A layout of its own, as one item.
    void addLayout(QLayout *layout);
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in rect (when place) and returns the height used.
    int arrange(const QRect &rect, bool place) const;

    QList<QLayoutItem *> m_items;
    int m_spacing;
};

} // namespace tolvane
