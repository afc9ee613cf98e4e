// The main window's size with large text (as at 144 dots per inch): its
// panels wrap rather than make it wider than a laptop's screen, and at its
// smallest it still holds every panel whole.

#include "MainFormFixture.h"

#include <QAbstractButton>
#include <QLabel>

namespace tolvane::test {
namespace {

// Rebuilds the main window under a scaled application font, loads a sample, resizes the window and
// reads back where the layout put its panels. The font is shared by the whole process, so the
// normal one is saved on construction and restored on destruction. Each test calls makeWindow
// before opening the sample, since that call discards the fixture's current form.
class MainWindowSizeTest : public MainFormFixture {
protected:
    MainWindowSizeTest()
        : m_normal(QApplication::font())
    {
    }

    // A new window with text scale times as large, as more dots per inch
    // draw it.
    void makeWindow(double scale)
    {
        QFont font = m_normal;
        // Scaling starts from the saved font, not the current one, so repeated calls don't
        // compound: a 10 point font at 1.5 gives 15 however often this runs.
        font.setPointSizeF(m_normal.pointSizeF() * scale);
        QApplication::setFont(font);
        // Destroy the old form first; assignment alone would build the new one while the old still
        // held the same store and settings.
        form.reset();
        form = std::make_unique<TMainForm>(*store, settings, texts,
                                           MainFormServices{&dialogs, &files, [this] { return clock; }});
    }
    ~MainWindowSizeTest() override
    {
        // The form goes before the font is restored, so it never has to lay itself out again for
        // the change.
        form.reset();
        QApplication::setFont(m_normal);
    }

    QList<QWidget *> panels() const
    {
        TimingPanels &timing = *form->timingPanels();
        return {timing.tpManualModifications,
                timing.tpChooseDisplay,
                form->btnVerifyWritings,
                timing.tpFrameRate,
                form->tpSaveAsType,
                form->tpAdditionalCommands,
                timing.tpAutomaticModifications};
    }

private:
    QFont m_normal;
};

TEST_F(MainWindowSizeTest, AtItsPreferredWidthThePanelsStandInOneRow)
{
    makeWindow(1.0);
    ASSERT_TRUE(openActive(MicroDvdSample));
    form->resize(form->sizeHint().width(), form->height());
    // Let pending layout events run, or the positions read below could be stale.
    QApplication::processEvents();
    const int top = form->timingPanels()->tpManualModifications->y();
    for (QWidget *panel :
         std::initializer_list<QWidget *>{form->btnVerifyWritings, form->tpAdditionalCommands,
                                          form->timingPanels()->tpAutomaticModifications})
        EXPECT_EQ(panel->y(), top) << panel->objectName().toStdString();
}

TEST_F(MainWindowSizeTest, ThePanelsWrapToFitANarrowScreenAndNoneIsCut)
{
    makeWindow(1.5);
    ASSERT_TRUE(openActive(MicroDvdSample));
    EXPECT_LE(form->minimumWidth(), 1366);
    // Both widths are fixed before the first resize: the screen's limit, then the narrowest the
    // window allows.
    for (const int width : {1366, form->minimumWidth()}) {
        SCOPED_TRACE(width);
        form->resize(width, form->minimumHeight());
        QApplication::processEvents();
        ASSERT_LE(form->width(), 1366);
        QWidget *central = form->centralWidget();
        const QRect editor = form->reManualEditZone->geometry();
        for (QWidget *panel : panels()) {
            // Panels may be nested, so their corners are mapped into the central widget's
            // coordinates.
            const QRect place(panel->mapTo(central, QPoint(0, 0)), panel->size());
            EXPECT_TRUE(central->rect().contains(place)) << panel->objectName().toStdString();
            EXPECT_FALSE(place.intersects(editor)) << panel->objectName().toStdString();
            EXPECT_GE(panel->width(), panel->minimumSizeHint().width()) << panel->objectName().toStdString();
            EXPECT_GE(panel->height(), panel->minimumSizeHint().height())
                << panel->objectName().toStdString();
        }
        for (QWidget *control : central->findChildren<QWidget *>()) {
            // Equal minimum and maximum widths mean a set size that doesn't follow the text, so
            // such controls are skipped.
            const bool fixed = control->minimumWidth() == control->maximumWidth();
            if (!control->isVisible() || fixed
                || !(qobject_cast<QLabel *>(control) || qobject_cast<QAbstractButton *>(control)))
                continue;
            EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace tolvane::test
