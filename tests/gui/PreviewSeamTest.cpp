#include "MainFormFixture.h"

#include "preview/VideoPreview.h"
#include "ui/WindowPreviewHost.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tolvane::test {
namespace {

// A preview that notes each overlay tick with the state of the window's
// Save button at that moment.
class TickingPreview : public VideoPreview {
public:
    explicit TickingPreview(std::function<bool()> saveEnabled)
        : m_saveEnabled(std::move(saveEnabled))
    {
    }
    bool isShowing() const override { return true; }
    bool isPlaying() const override { return true; }
    void pause() override {}
    void resume() override {}
    void overlayTick() override { saveEnabledAtTicks.append(m_saveEnabled()); }

    QList<bool> saveEnabledAtTicks;

private:
    std::function<bool()> m_saveEnabled;
};

using PreviewSeamTest = MainFormFixture;

// The overlay follows the film on every tick, whether auto-save had work
// to do or returned early, and it comes after auto-save's work.
TEST_F(PreviewSeamTest, TheOverlayTicksAfterAutoSaveEvenWhenAutoSaveReturnsEarly)
{
    settings.AutomaticSaveMinutes = 1;
    auto preview = std::make_unique<TickingPreview>([this] { return form->sbSave->isEnabled(); });
    TickingPreview &ticks = *preview;
    form->setPreview(std::move(preview));

    // No document: nothing to save.
    form->WMTimer(clock);
    ASSERT_EQ(ticks.saveEnabledAtTicks, QList<bool>{false});

    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    const QString sav = path + QStringLiteral(".sav");
    ASSERT_TRUE(open(path));
    const QDateTime loaded = store->LastAutoSaveTime;
    moveCaretToEnd();
    type(QStringLiteral(" draft"));
    // Verified again, so that a common save would ask nothing of its own.
    ASSERT_TRUE(form->btnVerifyWritingsClick());

    struct Case {
        const char *name;
        QDateTime at;
        bool messageBox;
        bool saved; // auto-save wrote the copy
    };
    const Case cases[] = {
        {"changed, not due yet", loaded.addSecs(30), false, false},
        {"due, a question open and a common save", loaded.addSecs(61), true, false},
        {"due", loaded.addSecs(61), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings.AutoSaveWritesSavCopy = !c.messageBox;
        form->modalState().active = c.messageBox;
        ticks.saveEnabledAtTicks.clear();
        form->WMTimer(c.at);
        form->modalState().active = false;
        EXPECT_EQ(QFile::exists(sav), c.saved);
        // The copy leaves Save enabled; the tick came once, after the save.
        EXPECT_EQ(ticks.saveEnabledAtTicks, QList<bool>{true});
    }
}

// ---------------------------------------------------------------- the window's side of the seam

class PreviewHostTest : public MainFormFixture {
protected:
    int caretLine()
    {
        form->GetLocNr();
        return store->CaretLine;
    }

    VideoPreviewHost host = windowPreviewHost(*form);
};

TEST_F(PreviewHostTest, SendingATimeFillsThePointBoxAndRunsItsLeaveRule)
{
    ASSERT_TRUE(open(folder.write(QStringLiteral("film.sub"), MicroDvdSample)));
    TimingPanels &timing = *form->timingPanels();
    const qint64 firstBefore = store->FirstPointValue;
    struct Case {
        const char *name;
        bool time; // the boxes show times
        TransformPoint point;
        qint64 filmMs;
        QString shown;
        qint64 value; // the point's value after the leave rule
    };
    const Case cases[] = {
        {"a frame at 25 fps", false, TransformPoint::First, 41000, QStringLiteral("1025"), 41000},
        // The leave rule's own correction.
        {"the second point is never frame 0", false, TransformPoint::Second, 10, QStringLiteral("1"), 40},
        {"a time text", true, TransformPoint::Second, 83450, QStringLiteral("00:01:23,450"), 83450},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        (c.time ? timing.rbTime : timing.rbFrames)->click();
        host.sendTimeToPoint(c.point, c.filmMs);
        const bool first = c.point == TransformPoint::First;
        EXPECT_EQ((first ? timing.eFirstPoint : timing.eSecondPoint)->text(), c.shown);
        EXPECT_EQ(first ? store->FirstPointValue : store->SecondPointValue, c.value);
    }
    EXPECT_NE(firstBefore, store->FirstPointValue);
}

TEST_F(PreviewHostTest, GoingToARecordMovesTheCaretToItsFirstTextLine)
{
    ASSERT_TRUE(open(folder.write(QStringLiteral("film.srt"), SubRipSample)));
    host.goToRecord(2);
    EXPECT_EQ(caretLine(), 7);
    // Kept within the records.
    host.goToRecord(99);
    EXPECT_EQ(caretLine(), 11);
    host.goToRecord(0);
    EXPECT_EQ(caretLine(), 3);
}

TEST_F(PreviewHostTest, LoadFromVideoFileIsOffWhileThePreviewShowsAndBackOnlyForAVerifiedDocument)
{
    ASSERT_TRUE(open(folder.write(QStringLiteral("film.sub"), MicroDvdSample)));
    QPushButton *load = form->timingPanels()->btnLoadFromVideoFile;
    ASSERT_TRUE(load->isEnabled());
    host.setLoadFromVideoFileEnabled(false);
    EXPECT_FALSE(load->isEnabled());

    form->VideoPreviewMenu->setChecked(true);
    host.previewClosed();
    EXPECT_TRUE(load->isEnabled());
    EXPECT_FALSE(form->VideoPreviewMenu->isChecked());

    // An edit leaves the document unverified: the button stays off.
    host.setLoadFromVideoFileEnabled(false);
    moveCaretToEnd();
    type(QStringLiteral(" more"));
    ASSERT_TRUE(form->btnVerifyWritings->isEnabled());
    host.previewClosed();
    EXPECT_FALSE(load->isEnabled());
}

} // namespace
} // namespace tolvane::test
