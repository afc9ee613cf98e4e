#include "widgets/ElidingLabel.h"

#include "WindowTestKit.h"

#include <QHBoxLayout>
#include <QTest>
#include <QToolTip>

namespace tolvane::test {
namespace {

// A label beside one that must keep its whole text, in a window the test
// makes narrower.
struct LabelWindow {
    QWidget window;
    ElidingLabel *eliding = new ElidingLabel(&window);
    QLabel *fixed = new QLabel(&window);

    LabelWindow()
    {
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(eliding, 1);
        layout->addWidget(fixed);
        eliding->setText(QStringLiteral("Subtitle 2 of 3: 00:00:04,500 --> 00:00:07,000"));
        fixed->setText(QStringLiteral("Windows-1250"));
    }
};

TEST(ElidingLabel, ANarrowLabelEndsWithAnEllipsisAndItsNeighbourKeepsItsText)
{
    LabelWindow shown;
    shown.window.resize(shown.window.sizeHint());
    ASSERT_TRUE(showActive(shown.window));
    EXPECT_EQ(shown.eliding->shownText(), shown.eliding->text());

    // Narrower than the two texts need: the eliding one gives way.
    shown.window.resize(shown.fixed->sizeHint().width() + shown.eliding->sizeHint().width() / 2, shown.window.height());
    QApplication::processEvents();
    EXPECT_GE(shown.fixed->width(), shown.fixed->sizeHint().width());
    const QString elided = shown.eliding->shownText();
    EXPECT_TRUE(elided.endsWith(QChar(0x2026))) << elided.toStdString();
    EXPECT_TRUE(shown.eliding->text().startsWith(elided.chopped(1))) << elided.toStdString();
    EXPECT_LE(shown.eliding->fontMetrics().horizontalAdvance(elided), shown.eliding->contentsRect().width());
    EXPECT_LT(shown.eliding->minimumSizeHint().width(), shown.eliding->sizeHint().width() / 4);

    // Resting the pointer on it shows the whole text.
    QTest::mouseMove(shown.window.windowHandle(), shown.eliding->geometry().center());
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
    EXPECT_EQ(QToolTip::text(), shown.eliding->text());
    QToolTip::hideText();
}

} // namespace
} // namespace tolvane::test
