/*
 * Checks that a caption addressed to a tab page by its object name lands on the tab that shows the
 * page, while an ordinary control on that page gets its own title.
 */
#include "texts/InterfaceTexts.h"
#include "widgets/Captions.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QTabWidget>

namespace tolvane::test {
namespace {

TEST(CaptionsTest, ATabPageTakesItsTabsTextAndHint)
{
    InterfaceTexts texts;
    QWidget window;
    auto *tabs = new QTabWidget(&window);
    const char *names[] = {"tsFirst", "tsSecond", "tsThird"};
    for (const char *name : names) {
        // addTab takes ownership of the page, so window frees it along with the tabs.
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(name));
        tabs->addTab(page, QString());
    }
    // A control on a page is no tab: it keeps its own caption.
    auto *group = new QGroupBox(tabs->widget(1));
    group->setObjectName(QStringLiteral("gbOnAPage"));
    constexpr Caption table[] = {
        {"tsFirst", TextKey::B8},
        {"tsThird", TextKey::B9, CaptionPart::Text, u":"},
        {"tsThird", TextKey::B5, CaptionPart::ToolTip},
        {"gbOnAPage", TextKey::L16},
    };
    applyCaptions(&window, table, texts);
    EXPECT_EQ(tabs->tabText(0), texts.text(TextKey::B8));
    // tsSecond has no row in the table, so its tab stays blank.
    EXPECT_EQ(tabs->tabText(1), QString());
    EXPECT_EQ(tabs->tabText(2), texts.text(TextKey::B9) + u':');
    EXPECT_EQ(tabs->tabToolTip(2), texts.text(TextKey::B5));
    EXPECT_EQ(group->title(), texts.text(TextKey::L16));
    // The hint belongs to the tab; the page widget itself must not get one.
    EXPECT_EQ(tabs->widget(2)->toolTip(), QString());
}

} // namespace
} // namespace tolvane::test
