// The subtitle over the film and the editor and the film following each
// other, through the real windows, the real player and the main window's
// own timer: a black film made by ffmpeg, sound to the null output, every
// wait bounded.

#include "VideoWindowFixture.h"

#include "preview/VideoPictureWidget.h"
#include "preview/VideoPlayerForm.h"
#include "support/OverlayPixels.h"

#include <QFile>
#include <QSlider>
#include <QTextBlock>

namespace tolvane::test {
namespace {

// Shown one second after their own times: "ONE" from 2 s to 3 s of the
// film, "TWO|LINES" from 5 s to 6 s; a gap between them.
const QByteArray Subtitles = "1\r\n00:00:01,000 --> 00:00:02,000\r\nONE\r\n\r\n"
                             "2\r\n00:00:04,000 --> 00:00:05,000\r\nTWO\r\nLINES\r\n\r\n";
// The editor lines (1-based) where the two records' texts start.
constexpr int FirstTextLine = 3;
constexpr int SecondTextLine = 7;

bool isText(QRgb pixel)
{
    return qGray(pixel) > 160;
}

class SubtitleOverlayWindowTest : public VideoWindowFixture {
protected:
    static void SetUpTestSuite()
    {
        makeFilms([](const QString &ffmpeg, const TempFolder &into) {
            return makeVideo(ffmpeg, blackPicture("320x240", "25", "8") + QStringList{"-c:v", "mpeg4"},
                             into.path("black.avi"));
        });
    }

    SubtitleOverlayWindowTest()
    {
        // The step of Rewind and Forward: one second.
        settings.PlayerStep = 1;
        makeWindow();
    }

    void SetUp() override
    {
        VideoWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QFile::copy(films->path("black.avi"), folder.path("film.avi")));
        ASSERT_TRUE(openActive(Subtitles, "film.srt"));
    }

    TVideoPlayerForm &preview() { return form->videoPlayer(); }

    void activate(QWidget &window)
    {
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The preview shown by its tool button, its film played and paused at
    // the start; the preview the active window.
    void showPaused()
    {
        click(form->sbVideoPreview);
        ASSERT_TRUE(preview().isVisible());
        activate(preview());
        click(preview().btnPlay);
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview().tbMoviePosition->value() > 0; }, WaitMs));
        click(preview().btnPause);
        click(preview().btnRewind);
        ASSERT_EQ(preview().filmTime(), 0);
    }

    // Forward, one second a click.
    void forward(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            click(preview().btnForward);
    }

    // Waits for the timer's ticks to show the record (0: none) on the
    // picture.
    [[nodiscard]] bool shows(int record)
    {
        return QTest::qWaitFor([&] { return preview().overlay().state().ShownRecord == record; }, WaitMs);
    }

    // The text drawn over the picture as the window paints it.
    QRect textOnPicture() { return boundsOf(preview().VideoWindow->grab().toImage(), isText); }

    int caretLine()
    {
        return form->reManualEditZone->textCursor().blockNumber() + 1;
    }

    int caretPosition() { return form->editorZone().caretPosition(); }

    // Where a line of the editor is on the screen.
    QPoint lineCentre(int line)
    {
        QTextCursor cursor(form->reManualEditZone->document()->findBlockByNumber(line - 1));
        return form->reManualEditZone->cursorRect(cursor).center() + QPoint(4, 0);
    }

    void clickLine(int line)
    {
        QTest::mouseClick(form->reManualEditZone->viewport(), Qt::LeftButton, Qt::NoModifier, lineCentre(line));
    }

    void doubleClickLine(int line)
    {
        QTest::mouseDClick(form->reManualEditZone->viewport(), Qt::LeftButton, Qt::NoModifier, lineCentre(line));
    }

    void putCaretAtLine(int line)
    {
        QTextCursor cursor(form->reManualEditZone->document()->findBlockByNumber(line - 1));
        form->reManualEditZone->setTextCursor(cursor);
    }

};

} // namespace

// With the preview active the caret follows the film: to the start before
// the first subtitle, to the record on the picture, once to the next record
// in a gap, and to the end after the last.
TEST_F(SubtitleOverlayWindowTest, WithThePreviewActiveTheCaretFollowsTheFilm)
{
    showPaused();
    putCaretAtLine(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return caretPosition() == 0; }, WaitMs));
    EXPECT_FALSE(textOnPicture().isValid());

    forward(2); // 2 s: the first record
    ASSERT_TRUE(shows(1));
    EXPECT_EQ(caretLine(), FirstTextLine);
    const QRect one = textOnPicture();
    ASSERT_TRUE(one.isValid());
    EXPECT_NEAR(one.left() + one.right(), preview().VideoWindow->width() - 1, 3);

    forward(1); // 3 s: the gap before the second record
    ASSERT_TRUE(shows(0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return caretLine() == SecondTextLine; }, WaitMs));
    EXPECT_FALSE(textOnPicture().isValid());
    // Once per gap: the caret moved away stays.
    putCaretAtLine(1);
    QTest::qWait(200);
    EXPECT_EQ(caretLine(), 1);

    forward(2); // 5 s: the second record, two lines, the last on the bottom edge
    ASSERT_TRUE(shows(2));
    EXPECT_EQ(caretLine(), SecondTextLine);
    const QRect two = textOnPicture();
    ASSERT_TRUE(two.isValid());
    EXPECT_GT(two.height(), one.height() * 2);
    EXPECT_GT(two.bottom(), one.bottom());
    EXPECT_NEAR(two.left() + two.right(), preview().VideoWindow->width() - 1, 3);

    forward(1); // 6 s: past the last
    ASSERT_TRUE(shows(0));
    const int end = form->editorZone().text().size();
    EXPECT_TRUE(QTest::qWaitFor([&] { return caretPosition() == end; }, WaitMs));
    EXPECT_FALSE(textOnPicture().isValid());
    // It is kept there, as it is kept at the start before the first.
    putCaretAtLine(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return caretPosition() == end; }, WaitMs));
}

// With the main window active the picture follows the film, the caret
// stays where the user put it: in the gap, past the last subtitle and
// before the first.
TEST_F(SubtitleOverlayWindowTest, WithTheMainWindowActiveTheCaretStays)
{
    showPaused();
    activate(*form);
    clickLine(FirstTextLine);
    ASSERT_TRUE(shows(1));
    const int caret = caretPosition();
    forward(1);
    ASSERT_TRUE(shows(0));
    ASSERT_EQ(preview().filmTime(), 3000);
    QTest::qWait(200);
    EXPECT_EQ(caretPosition(), caret);
    forward(3);
    ASSERT_EQ(preview().filmTime(), 6000);
    QTest::qWait(200);
    EXPECT_EQ(caretPosition(), caret);
    for (int i = 0; i < 5; ++i)
        click(preview().btnRewind);
    ASSERT_EQ(preview().filmTime(), 1000);
    QTest::qWait(200);
    EXPECT_EQ(caretPosition(), caret);
    EXPECT_EQ(QApplication::activeWindow(), form.get());
}

// Paused, a click on another line puts the film one second after that
// record's start, and the picture shows it; playing, only a double click
// does.
TEST_F(SubtitleOverlayWindowTest, PausedClickAndPlayingDoubleClickMoveTheFilm)
{
    showPaused();
    activate(*form);
    clickLine(SecondTextLine);
    EXPECT_EQ(preview().filmTime(), 5000);
    EXPECT_TRUE(shows(2));
    clickLine(FirstTextLine);
    EXPECT_EQ(preview().filmTime(), 2000);
    EXPECT_TRUE(shows(1));

    click(preview().btnPlay);
    activate(*form);
    ASSERT_TRUE(preview().isPlaying());
    clickLine(SecondTextLine);
    EXPECT_LT(preview().filmTime(), 4000);
    doubleClickLine(SecondTextLine);
    EXPECT_EQ(preview().filmTime(), 5000);
}

// The caret moved while the preview is closed: showing it puts the film at
// the caret's record, once.
TEST_F(SubtitleOverlayWindowTest, CaretMovedWhileClosedPositionsTheFilmOnShowing)
{
    showPaused();
    click(form->sbVideoPreview);
    ASSERT_FALSE(preview().isVisible());
    activate(*form);
    clickLine(SecondTextLine);
    EXPECT_EQ(preview().filmTime(), 0);

    click(form->sbVideoPreview);
    ASSERT_TRUE(preview().isVisible());
    EXPECT_EQ(preview().filmTime(), 5000);
    EXPECT_TRUE(shows(2));
    // Once: closing and showing again leaves the film where it is.
    click(preview().btnRewind);
    click(form->sbVideoPreview);
    click(form->sbVideoPreview);
    EXPECT_EQ(preview().filmTime(), 4000);
}

// Resizing the preview draws the subtitle again at the new size.
TEST_F(SubtitleOverlayWindowTest, ResizeRedrawsTheSubtitleAtTheNewSize)
{
    showPaused();
    forward(2);
    ASSERT_TRUE(shows(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return textOnPicture().isValid(); }, WaitMs));
    const int before = textOnPicture().height();
    const int fontBefore = preview().overlay().font().size;

    preview().resize(preview().width() * 2, preview().height() * 2);
    EXPECT_GT(preview().overlay().font().size, fontBefore);
    EXPECT_TRUE(shows(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return textOnPicture().height() > before * 3 / 2; }, WaitMs));
}

// A rewrite of the text from the records while the preview shows: the
// picture takes the new text.
TEST_F(SubtitleOverlayWindowTest, VerifiedCorrectionShowsOnThePicture)
{
    showPaused();
    forward(2);
    ASSERT_TRUE(shows(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return textOnPicture().isValid(); }, WaitMs));
    const int before = textOnPicture().width();

    activate(*form);
    QTextCursor cursor(form->reManualEditZone->document()->findBlockByNumber(FirstTextLine - 1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    form->reManualEditZone->setTextCursor(cursor);
    keyClicks(form->reManualEditZone, QStringLiteral(" MORE WORDS"));
    click(form->btnVerifyWritings);
    EXPECT_TRUE(QTest::qWaitFor([&] { return textOnPicture().width() > before * 2; }, WaitMs));
}

} // namespace tolvane::test
