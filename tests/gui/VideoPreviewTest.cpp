// The video preview through the real window and the real player: short
// films made by ffmpeg, sound to the null output, every wait bounded.

#include "VideoWindowFixture.h"

#include "document/FileNames.h"
#include "preview/ColorControlForm.h"
#include "preview/VideoPictureWidget.h"
#include "preview/VideoPlayerForm.h"
#include "ui/AboutForm.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <functional>
#include <QUrl>
#include <QDropEvent>
#include <QMimeData>

namespace tolvane::test {
namespace {

// The mean of the three colours over the picture.
int lightness(const QImage &picture)
{
    // Reads every second pixel in both directions, a quarter of the picture, which is enough for a
    // mean. The sum is 64 bits wide so that large pictures fit.
    qint64 sum = 0;
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2) {
            const QRgb pixel = picture.pixel(x, y);
            sum += qRed(pixel) + qGreen(pixel) + qBlue(pixel);
        }
    }
    // Steps of 2 visit (n + 1) / 2 positions, so odd sizes round up: 5 x 4 pixels give 3 columns
    // and 2 rows, 6 pixels or 18 colour values. A null picture has size 0, so the count is 0 and
    // the result 0, without a division by zero.
    const qint64 count = qint64((picture.height() + 1) / 2) * ((picture.width() + 1) / 2) * 3;
    return count ? int(sum / count) : 0;
}

// The films are made once for the suite and copied into the document's folder by each test that
// needs one. Tests go through openWithFilm, then showPreview or pausedPreview, and compare the
// buttons with the three state lists. The position bar counts in steps of 10 ms, so 300 is 3 s.
class VideoPreviewTest : public VideoWindowFixture {
protected:
    // GoogleTest calls this once before the first test of the suite, so the slow encoding is not
    // repeated. The second film is tried only if the first was made, and the result is true only
    // when both are there.
    static void SetUpTestSuite()
    {
        makeFilms([](const QString &ffmpeg, const TempFolder &into) {
            // Six seconds leave room on both sides of a five-second step and for bar positions up
            // to 450. The second film differs in its rate, 30000/1001, which the program takes as
            // 29.97.
            return makeVideo(ffmpeg, testPicture("25", "6") + QStringList{"-c:v", "mpeg4"}, into.path("25.avi"))
                && makeVideo(ffmpeg, testPicture("30000/1001", "2") + QStringList{"-c:v", "mpeg4"},
                             into.path("2997.avi"));
        });
    }

    // A copy of a made film in the document's folder.
    QString film(const char *made, const char *name)
    {
        const QString target = folder.path(QString::fromLatin1(name));
        // QFile::copy does not overwrite, so a copy left by an earlier call in the same test has
        // to go first. If there is none, remove fails, and that does not matter.
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(films->path(QString::fromLatin1(made)), target));
        return target;
    }

    // The MicroDVD sample with the 25 fps film beside it, the window shown.
    void openWithFilm()
    {
        // The film must be in place before the document is opened, because loading looks for a
        // video beside the subtitle.
        film("25.avi", "film.avi");
        ASSERT_TRUE(openActive(MicroDvdSample));
    }

    // The preview shown by its tool button.
    TVideoPlayerForm &showPreview()
    {
        // The tool button is a toggle: with the preview already open this click would close it, so
        // the helper is for a hidden preview.
        click(form->sbVideoPreview);
        TVideoPlayerForm &preview = form->videoPlayer();
        EXPECT_TRUE(preview.isVisible());
        QApplication::setActiveWindow(&preview);
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the preview.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&preview));
        return preview;
    }

    // Played from the start, then paused: the film's time stands.
    TVideoPlayerForm &pausedPreview()
    {
        TVideoPlayerForm &preview = showPreview();
        click(preview.btnPlay);
        // Waits until the film has really moved, so that there is a picture and a time to pause
        // on. The exact position is left open; tests that need a certain one set the bar
        // themselves.
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview.tbMoviePosition->value() > 0; }, WaitMs));
        click(preview.btnPause);
        return preview;
    }

    // The buttons enabled, in the order of the state table.
    static QList<bool> transport(const TVideoPlayerForm &preview)
    {
        // The three lists below are compared with this result by position, so a change in the
        // order here must be made there as well.
        return {preview.btnPlay->isEnabled(),   preview.btnPause->isEnabled(),   preview.btnStop->isEnabled(),
                preview.btnRewind->isEnabled(), preview.btnForward->isEnabled(), preview.btnMarkIn->isEnabled(),
                preview.btnMarkOut->isEnabled()};
    }

    // Stopped offers Play alone; Playing and Paused differ in just the first two places, where
    // Play and Pause change roles.
    const QList<bool> Stopped{true, false, false, false, false, false, false};
    const QList<bool> Playing{false, true, true, true, true, true, true};
    const QList<bool> Paused{true, false, true, true, true, true, true};

};

TEST_F(VideoPreviewTest, TheTransportButtonsFollowTheStateTable)
{
    openWithFilm();
    TVideoPlayerForm &preview = showPreview();
    EXPECT_EQ(transport(preview), Stopped);
    // The film's rate cannot be loaded from a video while the preview is open. Tests that use this
    // button click it with the preview hidden.
    EXPECT_FALSE(form->timingPanels()->btnLoadFromVideoFile->isEnabled());

    click(preview.btnPlay);
    EXPECT_EQ(transport(preview), Playing);
    EXPECT_TRUE(preview.isPlaying());
    // More than 20 steps is past 200 ms, enough to know the film runs, yet well short of 100
    // steps, where the status line would turn to 00:00:01 and the next check would no longer
    // match.
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview.tbMoviePosition->value() > 20; }, WaitMs));
    EXPECT_TRUE(preview.StatusBar->text().startsWith(QStringLiteral(" Time: 00:00:00/00:00:06   Frame: ")))
        << qPrintable(preview.StatusBar->text());
    EXPECT_FALSE(preview.VideoWindow->shownFrame().isNull());

    click(preview.btnPause);
    EXPECT_EQ(transport(preview), Paused);
    EXPECT_FALSE(preview.isPlaying());

    click(preview.btnStop);
    EXPECT_EQ(transport(preview), Stopped);
    // Stop differs from Pause in giving up the position: the bar returns to 0 and the status line
    // is emptied.
    EXPECT_EQ(preview.tbMoviePosition->value(), 0);
    EXPECT_TRUE(preview.StatusBar->text().isEmpty());

    // Play from stopped loads the film again.
    click(preview.btnPlay);
    EXPECT_EQ(transport(preview), Playing);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join(u'\n'));

    // Space pauses and plays; closing pauses and gives the button back.
    keyClick(preview.VideoWindow, Qt::Key_Space);
    EXPECT_EQ(transport(preview), Paused);
    keyClick(preview.VideoWindow, Qt::Key_Space);
    EXPECT_EQ(transport(preview), Playing);
    // Esc in a preview of normal size closes it. The film is paused, not stopped, so its position
    // is still there when the preview is shown again.
    keyClick(preview.VideoWindow, Qt::Key_Escape);
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(transport(preview), Paused);
    EXPECT_FALSE(form->sbVideoPreview->isChecked());
}

// Both ends are tried with the default step of 5 s, from places closer to the end than that: 3 s
// after the start and 2 s before the finish. The result has to be the end itself.
TEST_F(VideoPreviewTest, RewindAndForwardStayWithinTheFilm)
{
    openWithFilm();
    TVideoPlayerForm &preview = pausedPreview();
    // The user drags the bar's handle to about 3 s: a press on the handle,
    // moves with the button held, the release there.
    QSlider *bar = preview.tbMoviePosition;
    // The handle's middle cannot reach the edges of the bar: it travels over the width less one
    // handle length, starting half a handle in. The handle size depends on the style, so it is
    // asked for.
    const int handle = bar->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, bar);
    const auto pointOf = [&](int value) {
        return QPoint(handle / 2 + QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), value,
                                                                    bar->width() - handle),
                      bar->height() / 2);
    };
    const QPoint from = pointOf(bar->value());
    const QPoint to = pointOf(300);
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    // The move is made in two parts, so that the bar sees a drag under way before the pointer
    // arrives.
    QTest::mouseMove(bar, (from + to) / 2);
    QTest::mouseMove(bar, to);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
    // A pixel of the bar covers several steps, so the drag lands near 300 and not exactly on it.
    // The player must then stand exactly where the bar says, at 10 ms a step.
    ASSERT_NEAR(bar->value(), 300, 15);
    ASSERT_EQ(preview.player().positionMs(), bar->value() * 10);

    click(preview.btnRewind);
    EXPECT_EQ(preview.tbMoviePosition->value(), 0);
    EXPECT_EQ(preview.player().positionMs(), 0);

    // The length is read from the player, since the encoded film need not be exactly 6000 ms long.
    // It must exceed one step of 5 s for the check to mean anything.
    const qint64 length = preview.player().lengthMs();
    ASSERT_GT(length, 5000);
    preview.tbMoviePosition->setValue(int((length - 2000) / 10));
    click(preview.btnForward);
    EXPECT_EQ(preview.tbMoviePosition->value(), int(length / 10));
    EXPECT_EQ(preview.player().positionMs(), length);
}

// A slider moves itself on the arrow keys, which here belong to the film. With a step of 2 s, one
// rewind from 450 gives exactly 250; two would give 50, and a move of the bar's own would add to
// the difference.
TEST_F(VideoPreviewTest, LeftOnTheFocusedPositionBarRewindsOnceAndTheBarDoesNotMoveByItself)
{
    openWithFilm();
    TVideoPlayerForm &preview = pausedPreview();
    retype(preview.eStep, QStringLiteral("2"));
    preview.tbMoviePosition->setValue(450);
    preview.tbMoviePosition->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(preview.tbMoviePosition->hasFocus());
    EXPECT_EQ(settings.PlayerStep, 2);

    keyClick(preview.tbMoviePosition, Qt::Key_Left);
    EXPECT_EQ(preview.tbMoviePosition->value(), 250);
    EXPECT_EQ(preview.player().positionMs(), 2500);
    keyClick(preview.tbMoviePosition, Qt::Key_Right);
    EXPECT_EQ(preview.tbMoviePosition->value(), 450);
}

TEST_F(VideoPreviewTest, MarkInAndOutSendTheFilmTimeToThePointsInBothUnits)
{
    openWithFilm();
    TimingPanels &timing = *form->timingPanels();
    TVideoPlayerForm &preview = pausedPreview();
    // 100 steps are 1000 ms, which is frame 25 at 25 frames a second. The store gets the time, the
    // box the frame.
    preview.tbMoviePosition->setValue(100);
    click(preview.btnMarkIn);
    // Frames at 25 fps.
    EXPECT_EQ(timing.eFirstPoint->text(), QStringLiteral("25"));
    EXPECT_EQ(store->FirstPointValue, 1000);

    click(timing.rbTime);
    ASSERT_TRUE(timing.rbTime->isChecked());
    // 2340 ms is 58.5 frames, so a value that went through whole frames on its way would not come
    // out as 2340.
    preview.tbMoviePosition->setValue(234);
    click(preview.btnMarkOut);
    EXPECT_EQ(timing.eSecondPoint->text(), QStringLiteral("00:00:02,340"));
    EXPECT_EQ(store->SecondPointValue, 2340);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join(u'\n'));
}

TEST_F(VideoPreviewTest, TheStepBoxTakesDigitsOnlyAndLeavesAtLeastOne)
{
    openWithFilm();
    TVideoPlayerForm &preview = showPreview();
    struct Case {
        const char *typed;
        const char *shown;
        int step;
    };
    // The cases share one box and run in order. The empty one comes first because it must find the
    // default: leaving an empty box brings back the earlier step, 5. After that 0 is raised to 1,
    // the letter is dropped, and a third digit is not taken.
    for (const Case &c : {Case{"", "5", 5}, Case{"0", "1", 1}, Case{"a7", "7", 7}, Case{"123", "12", 12}}) {
        SCOPED_TRACE(c.typed);
        retype(preview.eStep, QString::fromLatin1(c.typed));
        // Typing an empty text sends no keys and leaves the old number selected, so Backspace is
        // needed to empty the box.
        if (QString::fromLatin1(c.typed).isEmpty())
            keyClick(preview.eStep, Qt::Key_Backspace);
        click(preview.btnOpenMovie); // the dialog is cancelled: only the focus moves
        EXPECT_FALSE(preview.eStep->hasFocus());
        EXPECT_EQ(preview.eStep->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(settings.PlayerStep, c.step);
    }
}

TEST_F(VideoPreviewTest, MuteThenMovingTheVolumeKeepsTheSoundOff)
{
    openWithFilm();
    TVideoPlayerForm &preview = showPreview();
    click(preview.btnPlay);
    // A bar position is worth 833 units of player volume, so the starting position 6 gives 4998.
    EXPECT_EQ(preview.player().volume(), 6 * 833);

    keyClick(preview.VideoWindow, Qt::Key_M);
    EXPECT_TRUE(preview.btnMute->isChecked());
    EXPECT_EQ(preview.player().volume(), 0);
    // The bar moves to 7 and the new level is remembered while the player stays silent. Unmuting
    // then gives 7 * 833 = 5831, not the level from before the mute.
    keyClick(preview.VideoWindow, Qt::Key_Up);
    EXPECT_EQ(preview.tbSoundLevel->value(), 7);
    EXPECT_EQ(preview.player().volume(), 0);

    click(preview.btnMute);
    EXPECT_FALSE(preview.btnMute->isChecked());
    EXPECT_EQ(preview.player().volume(), 7 * 833);
    EXPECT_EQ(settings.PlayerVolumePosition, 7);
}

TEST_F(VideoPreviewTest, ARejectedVideoIsNeitherSearchedForAgainNorPlayed)
{
    openWithFilm();
    TVideoPlayerForm &preview = showPreview();
    // A text file under a video's name passes the dialog and fails when it is opened as a film.
    files.opens.append(folder.write(QStringLiteral("text.avi"), "This is no film.\n"));
    click(preview.btnOpenMovie);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Invalid video file or codec not found!")});
    // The path is replaced by the word Error. It is not empty, so a refused video differs from
    // none chosen, and the checks below rely on that to rule out a new search.
    EXPECT_EQ(store->MoviePath, QStringLiteral("Error"));
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Video preview"));
    EXPECT_EQ(transport(preview), Stopped);

    click(preview.btnPlay);
    EXPECT_EQ(transport(preview), Stopped);
    EXPECT_FALSE(preview.player().isOpen());

    // Shown again with film.avi beside the subtitle: no search.
    click(form->sbVideoPreview);
    ASSERT_FALSE(preview.isVisible());
    click(form->sbVideoPreview);
    EXPECT_EQ(store->MoviePath, QStringLiteral("Error"));
    click(preview.btnPlay);
    EXPECT_FALSE(preview.player().isOpen());
    // Still the one message from the refusal: playing and showing again added none.
    EXPECT_EQ(dialogs.shown.size(), 1);
}

TEST_F(VideoPreviewTest, ShowingFindsTheVideoBesideTheSubtitleTheAviFirst)
{
    // No film beside the subtitle at load; two of them once the preview shows.
    ASSERT_TRUE(openActive(MicroDvdSample));
    // An empty path is the precondition for the search on showing.
    ASSERT_TRUE(store->MoviePath.isEmpty());
    // The mkv is put there before the avi, so a search that took the older file would fail the
    // check.
    film("2997.avi", "film.mkv");
    film("25.avi", "film.avi");
    TVideoPlayerForm &preview = showPreview();
    EXPECT_EQ(store->MoviePath, folder.path(QStringLiteral("film.avi")));
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Video preview - 'film.avi'"));
}

TEST_F(VideoPreviewTest, TheFilmFoundAtLoadNamesThePreviewAndTheVideoDialogsFile)
{
    openWithFilm();
    const QString found = folder.path(QStringLiteral("film.avi"));
    ASSERT_EQ(store->MoviePath, found);
    // "Load from video file" starts with the film (cancelled here).
    const qsizetype opened = files.openShown.size();
    click(form->timingPanels()->btnLoadFromVideoFile);
    ASSERT_EQ(files.openShown.size(), opened + 1);
    // This dialog is started with the film's full path, while the preview's own dialog below gets
    // just its folder.
    EXPECT_EQ(files.openShown.last().folder, found);
    TVideoPlayerForm &preview = showPreview();
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Video preview - 'film.avi'"));
    // The preview's own open dialog starts in the film's folder, not in the
    // current one (cancelled).
    const QString elsewhere = folder.path(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // The current folder is moved away from the film's, otherwise a dialog starting in the current
    // folder would pass the last check too.
    ASSERT_TRUE(enterFolder(elsewhere));
    click(preview.btnOpenMovie);
    ASSERT_EQ(files.openShown.size(), opened + 2);
    EXPECT_EQ(files.openShown.last().folder, QFileInfo(found).absolutePath());
}

TEST_F(VideoPreviewTest, ClosingTheDocumentStopsTheFilmAndClosesThePreview)
{
    openWithFilm();
    TVideoPlayerForm &preview = showPreview();
    click(preview.btnPlay);
    ASSERT_TRUE(preview.isPlaying());
    // Closing is called with the film still playing. Window and player are asked separately below,
    // because the buttons could show a stop while the player ran on.
    form->CloseFileMenuClick();
    ASSERT_FALSE(store->DocumentLoaded);
    EXPECT_FALSE(preview.isVisible());
    EXPECT_FALSE(preview.isPlaying());
    EXPECT_EQ(transport(preview), Stopped);
    EXPECT_FALSE(preview.player().isPlaying());
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Video preview"));
}

TEST_F(VideoPreviewTest, EveryWayOfOpeningAnotherFileStopsTheFilmAndClosesThePreview)
{
    // Reload and Re-open with encoding after Yes to their question, a drop
    // after No to "Save changes in".
    const QString other = folder.write(QStringLiteral("other.srt"), SubRipSample);
    // One way of opening another file: the answer its question gets, and the action itself. The
    // loop runs the same checks over all three.
    struct Way {
        const char *name;
        Answer answer;
        std::function<void()> openAgain;
    };
    const Way ways[] = {
        {"reload", Answer::Yes, [&] { form->ReloadFileMenu->trigger(); }},
        {"re-open", Answer::Yes, [&] { form->ReopenEncodingFileMenu->trigger(); }},
        {"drop", Answer::No, [&] {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(other)});
             // Qt offers a drag with an enter event before the drop, so both are sent in that
             // order. sendEvent returns after delivery, so the data on the stack lives long
             // enough.
             QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(form.get(), &enter);
             QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(form.get(), &drop);
             // The drop may be handled after its event returns, so the lambda waits for the new
             // name in the store. The outcome is not checked here; the loop does that.
             QTest::qWaitFor([&] { return store->OpenFileName == other; }, 5000);
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // Each pass starts from a reinitialized window, so that the file and the edit of the one
        // before do not carry over.
        form->Reinitialization();
        openWithFilm();
        TVideoPlayerForm &preview = showPreview();
        click(preview.btnPlay);
        ASSERT_TRUE(preview.isPlaying());
        moveCaretToEnd();
        // The edit makes the document changed, which is what raises the question answered below.
        // That nothing is changed afterwards shows that the text was really loaded again.
        type(QStringLiteral("!"));
        dialogs.answers = {way.answer};
        // Used by the re-open way, which asks for an encoding; it is set in each pass for
        // simplicity of the loop.
        dialogs.choices = {QStringLiteral("Windows-1250")};
        way.openAgain();
        EXPECT_TRUE(store->DocumentLoaded);
        EXPECT_FALSE(store->isChanged()) << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_FALSE(preview.isVisible());
        EXPECT_FALSE(preview.player().isPlaying());
        EXPECT_EQ(transport(preview), Stopped);
        EXPECT_FALSE(form->sbVideoPreview->isChecked());
    }
}

TEST_F(VideoPreviewTest, LoadFromVideoFileAdoptsTheRateOfTheChosenVideo)
{
    // MicroDVD: the frame numbers stay and the times follow the new rate.
    ASSERT_TRUE(openActive(MicroDvdSample));
    const int firstEnd = store->RecordEnd[1];
    // The video is not named after the subtitle, so it can come only from the dialog and not from
    // a search.
    files.opens.append(film("2997.avi", "other.avi"));
    click(form->timingPanels()->btnLoadFromVideoFile);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join(u'\n'));
    EXPECT_DOUBLE_EQ(store->FrameRate, 29.97);
    EXPECT_EQ(store->MoviePath, folder.path(QStringLiteral("other.avi")));
    EXPECT_EQ(form->timingPanels()->cbChooseFrameRate->currentText(), QStringLiteral("29.97"));
    EXPECT_EQ(form->timingPanels()->cbChooseFrameRate->lineEdit()->palette().color(QPalette::Text),
              QColor(Qt::blue));
    // The first record ends at frame 25, 1000 ms at the old rate. At 29.97 the same frame is at 25
    // / 29.97 s, which is 834 ms.
    EXPECT_EQ(store->RecordEnd[1], qRound(firstEnd * 25 / 29.97));
    EXPECT_EQ(editorText().left(11), QStringLiteral("{1}{25}Firs"));

    // A file that is not there: the error, and the video counts as refused.
    files.opens.append(folder.path(QStringLiteral("gone.avi")));
    click(form->timingPanels()->btnLoadFromVideoFile);
    // value(0) gives an empty text if no message came, so the check fails cleanly where an index
    // would stop the program.
    EXPECT_EQ(dialogs.texts().value(0), u'"' + folder.path(QStringLiteral("gone.avi")) + QStringLiteral("\" doesn't exist!"));
    EXPECT_EQ(store->MoviePath, QStringLiteral("Error"));
}

TEST_F(VideoPreviewTest, LoadFromVideoFileKeepsTheTimesOfASubRipDocument)
{
    ASSERT_TRUE(openActive(SubRipSample, "film.srt"));
    const int firstEnd = store->RecordEnd[1];
    files.opens.append(film("2997.avi", "other.avi"));
    click(form->timingPanels()->btnLoadFromVideoFile);
    EXPECT_DOUBLE_EQ(store->FrameRate, 29.97);
    // Times are what a SubRip document holds, so the new rate leaves them alone, whereas the
    // MicroDVD test above sees the same record end move.
    EXPECT_EQ(store->RecordEnd[1], firstEnd);

    // A file with no readable rate: the information box, the rate stays.
    files.opens.append(folder.write(QStringLiteral("text.avi"), "This is no film.\n"));
    click(form->timingPanels()->btnLoadFromVideoFile);
    // The fatal check protects the index on the next line. The refused file leaves 29.97 from the
    // first video in place, although the path turns to Error.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Information);
    EXPECT_DOUBLE_EQ(store->FrameRate, 29.97);
    EXPECT_EQ(store->MoviePath, QStringLiteral("Error"));
}

TEST_F(VideoPreviewTest, ImageControlSetsThePictureAndClosesWhenThePreviewIsClicked)
{
    openWithFilm();
    TVideoPlayerForm &preview = pausedPreview();
    TColorControlForm &panel = preview.colorControl();
    // Measured on a paused film, so that a later difference comes from the setting and not from
    // the film moving on.
    const int before = lightness(preview.VideoWindow->shownFrame());

    keyClick(preview.VideoWindow, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.tbBrightness->value(), 2000);
    EXPECT_EQ(panel.tbContrast->value(), 10000);
    EXPECT_EQ(panel.BrightnessLabel->text(), QStringLiteral("Brightness"));

    panel.tbBrightness->setValue(6000);
    EXPECT_EQ(settings.PlayerBrightness, 6000);
    // The picture changes some time after the bar, when the player gives a new frame, so the
    // lightness is polled. A rise of 40 on a scale of 255 is well beyond small variations.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lightness(preview.VideoWindow->shownFrame()) > before + 40; }, WaitMs))
        << lightness(preview.VideoWindow->shownFrame()) << " after " << before;

    // A preview key on the focused bar acts on the film, not on the bar.
    panel.tbBrightness->setFocus(Qt::OtherFocusReason);
    preview.tbMoviePosition->setValue(300);
    // The film stands at 3 s and the step is 5 s, so a rewind ends at 0. Had the bar taken the
    // key, its 6000 would have changed.
    keyClick(panel.tbBrightness, Qt::Key_Left);
    EXPECT_EQ(panel.tbBrightness->value(), 6000);
    EXPECT_EQ(preview.tbMoviePosition->value(), 0);

    click(panel.btnDefault);
    EXPECT_EQ(settings.PlayerBrightness, 2000);
    EXPECT_EQ(settings.PlayerContrast, 10000);
    // The rewind has moved the film since the first measurement, so the lightness is compared with
    // a tolerance of 10 and not for equality.
    EXPECT_TRUE(QTest::qWaitFor([&] { return qAbs(lightness(preview.VideoWindow->shownFrame()) - before) < 10; }, WaitMs));

    // A click on the picture beside the panel, which stands over its middle.
    const QPoint corner = preview.VideoWindow->mapTo(&preview, QPoint(2, 2));
    // The click goes to the preview's native window at a point in its coordinates, so Qt itself
    // finds the widget under it, as with a real mouse.
    QTest::mousePress(preview.windowHandle(), Qt::LeftButton, Qt::NoModifier, corner);
    QTest::mouseRelease(preview.windowHandle(), Qt::LeftButton, Qt::NoModifier, corner);
    EXPECT_FALSE(panel.isVisible());
}

// A key as the keyboard gives it: to the window that has the focus.
void pressKey(Qt::Key key)
{
    // The target is looked up at the time of the key. With no focused window the ASSERT leaves
    // this helper and sends nothing.
    QWindow *focused = QGuiApplication::focusWindow();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, key);
}

// Covers both outcomes of the panel asking for activation: in the first pass the preview still has
// the keyboard, in the second the panel. Esc must close the panel alone either way, and the
// preview stays open for the next pass.
TEST_F(VideoPreviewTest, TheImageControlTakesTheKeyboardAndEscClosesOnlyIt)
{
    openWithFilm();
    TVideoPlayerForm &preview = pausedPreview();
    TColorControlForm &panel = preview.colorControl();
    for (const bool granted : {false, true}) {
        SCOPED_TRACE(granted ? "the panel has the keyboard" : "the preview kept the keyboard");
        keyClick(preview.VideoWindow, Qt::Key_C, Qt::ControlModifier);
        ASSERT_TRUE(panel.isVisible());
        if (granted) {
            // The window system grants the activation the panel asked for
            // (the offscreen platform leaves that to the test).
            if (QGuiApplication::platformName() == QLatin1String("offscreen"))
                QApplication::setActiveWindow(&panel);
            ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == panel.windowHandle(); }, WaitMs));
            EXPECT_EQ(QApplication::focusWidget(), panel.tbBrightness);
            // A click on its button leaves the keyboard with the panel.
            click(panel.btnDefault);
            EXPECT_EQ(QGuiApplication::focusWindow(), panel.windowHandle());
            EXPECT_TRUE(panel.isVisible());
        }
        pressKey(Qt::Key_Escape);
        EXPECT_FALSE(panel.isVisible());
        EXPECT_TRUE(preview.isVisible());
        // focusWidget of a window is the child that has, or would get, its focus, so this holds
        // whether or not the preview is active again.
        EXPECT_EQ(preview.focusWidget(), preview.VideoWindow);
    }
}

TEST_F(VideoPreviewTest, TheImageControlsButtonCanBeReadWithoutThePointerOnIt)
{
    openWithFilm();
    TVideoPlayerForm &preview = showPreview();
    TColorControlForm &panel = preview.colorControl();
    keyClick(preview.VideoWindow, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(panel.isVisible());
    // With the pointer on the button its hover look would be tested instead, so that is ruled out
    // first.
    ASSERT_FALSE(panel.btnDefault->underMouse());
    // The caption's pixels stand out from the black panel.
    const QImage button = panel.grab(panel.btnDefault->geometry()).toImage();
    // The button is grabbed through the panel, so the panel's background is in the picture as on
    // the screen. The comparison adds 1 for each pixel brighter than 96 of 255, and more than 20
    // of them must make up the caption.
    int lit = 0;
    for (int y = 0; y < button.height(); ++y) {
        for (int x = 0; x < button.width(); ++x)
            lit += qGray(button.pixel(x, y)) > 96;
    }
    EXPECT_GT(lit, 20);
}

TEST_F(VideoPreviewTest, BoxesAndDialogsOpenedWhileThePreviewShowsStayAboveIt)
{
    // The window's own message boxes, not scripted ones.
    form.reset();
    form = std::make_unique<TMainForm>(*store, settings, texts,
                                       MainFormServices{nullptr, &files, [this] { return clock; }, nullptr,
                                                        nullptr, &probe});
    openWithFilm();
    TVideoPlayerForm &preview = showPreview();
    const auto stayOnTop = [](const QWidget &window) {
        // The flag is read from the native window, which exists because the handlers run when
        // their box is shown.
        return window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    QList<bool> above;

    // A broken film chosen with the preview's folder button.
    files.opens.append(folder.write(QStringLiteral("broken.avi"), "This is no film.\n"));
    QStringList boxTexts;
    // The handler is set up before the click: the click does not return while the modal box is
    // open, and the handler is what closes it.
    whenShown<QMessageBox>(
        [&](QMessageBox &box) {
            above.append(stayOnTop(box));
            boxTexts.append(box.text());
            click(box.button(QMessageBox::Ok));
        },
        form.get());
    click(preview.btnOpenMovie);
    EXPECT_EQ(boxTexts, QStringList{QStringLiteral("Invalid video file or codec not found!")});

    // The about box opened from the main window, with the preview showing
    // and after it closed.
    const auto openAbout = [&] {
        ASSERT_TRUE(showActive(*form));
        // The about box blocks in the same way, so its handler comes first too. An ASSERT in this
        // lambda leaves the lambda only.
        whenShown<TAboutForm>(
            [&](TAboutForm &about) {
                above.append(stayOnTop(about));
                click(about.btnOK);
            },
            form.get());
        click(form->sbAbout);
    };
    openAbout();
    ASSERT_TRUE(preview.isVisible());
    preview.close();
    openAbout();
    // In order: the refusal, the about box with the preview open, the about box after it closed.
    // The last must lack the flag, so staying on top is tied to the visible preview.
    EXPECT_EQ(above, (QList<bool>{true, true, false}));
}

TEST_F(VideoPreviewTest, APausedFilmsStatusLineTakesTheNewLanguageAtOnce)
{
    form->setLanguageFolders({QStringLiteral(TOLVANE_LANG_DIR)});
    openWithFilm();
    TVideoPlayerForm &preview = pausedPreview();
    ASSERT_TRUE(preview.StatusBar->text().startsWith(QStringLiteral(" Time: "))) << qPrintable(preview.StatusBar->text());
    // The position in the language list becomes a digit key: the first language is Ctrl+Alt+1.
    // Nine digits are there to choose from, so the index must be below 9.
    int czech = 0;
    while (czech < form->languages().size() && form->languages()[czech].name != QLatin1String("Czech"))
        ++czech;
    ASSERT_LT(czech, 9);
    ASSERT_TRUE(showActive(*form));
    QTest::keyClick(form->reManualEditZone, Qt::Key(Qt::Key_1 + czech), Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(form->FileMenu->title(), QStringLiteral("Soubor"));
    // While the film is paused no progress of the film rewrites the status line, so the change of
    // language has to do it. The escape is the letter C with a caron.
    EXPECT_TRUE(preview.StatusBar->text().startsWith(QString::fromUtf16(u" \u010Cas: "))) << qPrintable(preview.StatusBar->text());
}

TEST_F(VideoPreviewTest, ADoubleClickMaximizesAndEscReturnsToNormal)
{
    openWithFilm();
    TVideoPlayerForm &preview = showPreview();
    const QPoint middle = preview.VideoWindow->mapTo(&preview, preview.VideoWindow->rect().center());
    QTest::mouseDClick(preview.windowHandle(), Qt::LeftButton, Qt::NoModifier, middle);
    // The window system may maximize and restore with a delay, so both states are waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview.isMaximized(); }, WaitMs));
    // From the maximized state Esc just restores the size. The preview must still be visible,
    // whereas Esc at normal size closes it.
    keyClick(preview.VideoWindow, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !preview.isMaximized(); }, WaitMs));
    EXPECT_TRUE(preview.isVisible());
}

TEST_F(VideoPreviewTest, ShowingAgainPlacesTheFilmWhereTheEditorAskedOnce)
{
    openWithFilm();
    TVideoPlayerForm &preview = pausedPreview();
    click(form->sbVideoPreview);
    ASSERT_FALSE(preview.isVisible());
    // The caret went to a record starting at 2 s while the preview was closed.
    preview.seek().PendingSeekMs = 2000;
    click(form->sbVideoPreview);
    ASSERT_TRUE(preview.isVisible());
    EXPECT_EQ(preview.tbMoviePosition->value(), 300);
    EXPECT_EQ(preview.player().positionMs(), 3000);
    // The applied value records the request itself, 2000, and not the 3000 ms where the film
    // stands.
    EXPECT_EQ(preview.seek().AppliedSeekMs, 2000);
}

TEST(ImageControlScales, TheDefaultsLeaveThePictureAlone)
{
    // The three brightness points lie on one line, (value - 2000) / 80: the default 2000 gives 0,
    // and as it sits near the low end there is far more room upwards, 100, than downwards, 25.
    EXPECT_EQ(playerBrightness(2000), 0);
    EXPECT_EQ(playerBrightness(0), -25);
    EXPECT_EQ(playerBrightness(10000), 100);
    // Contrast has its default in the middle of the bar, so both sides are alike: (value - 10000)
    // / 100 runs from -100 to 100.
    EXPECT_EQ(playerContrast(10000), 0);
    EXPECT_EQ(playerContrast(0), -100);
    EXPECT_EQ(playerContrast(20000), 100);
}

} // namespace
} // namespace tolvane::test
