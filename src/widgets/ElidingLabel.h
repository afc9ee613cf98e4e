#pragma once

#include <QLabel>

namespace tolvane {

// A one-line label that, given less room than its text needs, ends what it
// shows with "…" instead of cutting the text off in the middle of a
// letter, and then offers the whole text as its tool tip. It asks for room
// for its whole text but can make do with little, so that the labels
// beside it keep theirs.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget *parent = nullptr);

    // What the label shows at its present width.
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tolvane
