/*
 * Drives the timing panels of the real main window by keyboard and mouse and compares the box
 * texts, the DocumentStore, the editor text and the messages shown. The fixture's tests open a
 * small document, retype a box, then commit by moving the focus, by Enter or by a button, or
 * cancel with Esc. The store keeps times in milliseconds, and the boxes convert them to frames
 * through the current rate. The last test builds its own window without scripted dialogs, because
 * it needs real message boxes with nested event loops.
 */
#include "MainFormFixture.h"

#include "preview/VideoFileProbe.h"
#include "support/TestVideos.h"
#include "timing/ValueBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace tolvane::test {
namespace {

// A factor or rate as the boxes write it, with the system's separator.
QString decimal(double value)
{
    // QLocale gives the separator as a string, which may be longer than one character, while
    // decimalText is passed a single one; a point is used then. With a comma locale 1.5 becomes
    // 1,5, so expectations built here follow the system setting.
    const QString point = QLocale::system().decimalPoint();
    return decimalText(value, point.size() == 1 ? point.front() : QLatin1Char('.'));
}

// The window is shown and active, so that the focus really moves between
// its boxes and buttons and the boxes see themselves left.
class TimingPanelsTest : public MainFormFixture {
protected:
    // Focuses the box with its text selected, so that typing replaces it;
    // the keys go where the window sends them.
    void retype(QWidget *box, const QString &text)
    {
        // A line edit selects its text by itself on Tab focus but not on mouse focus, so the
        // selection is made explicitly below. Without it the keys would be added to the old text.
        box->setFocus(Qt::MouseFocusReason);
        // An editable combo box keeps its text in an inner line edit, so the selection is made
        // there. Any other widget is cast without a check: callers must pass a QLineEdit or an
        // editable QComboBox.
        if (auto *combo = qobject_cast<QComboBox *>(box))
            combo->lineEdit()->selectAll();
        else
            static_cast<QLineEdit *>(box)->selectAll();
        // An ASSERT in a helper returns from the helper only: nothing is typed then, and the test
        // runs on, already marked as failed.
        ASSERT_TRUE(QApplication::focusWidget());
        keyClicks(QApplication::focusWidget(), text);
    }

    // Sends the key to whatever holds the focus at that moment, so it belongs after retype, while
    // the box is still focused.
    void press(int key) { keyClick(QApplication::focusWidget(), key); }

    // Commits a box. In an active window setFocus delivers the focus-out event before it returns,
    // so the box's check has run by the next line of the test.
    void leaveTo(QWidget *next) { next->setFocus(Qt::TabFocusReason); }


    // A record counts as two changes, its start and its end: the three-record samples give 6 and
    // the two-record document 4.
    static QString madeChanges(int n) { return QStringLiteral("I've made %1 changes").arg(n); }
};

// Tells apart the two values behind the box: Multiplier follows valid typing at once, while
// LastMultiplier has the factor accepted on leaving. A refusal, Esc or an emptied box brings the
// accepted factor back.
TEST_F(TimingPanelsTest, FactorBoxFiltersTypingAndKeepsTheLastGoodFactor)
{
    ASSERT_TRUE(openActive(MicroDvdSample, "film.sub"));
    QLineEdit *box = form->timingPanels()->eMultiplyValue;

    // The x and the minus are dropped and the comma stays, so 1,5 remains and is read as 1.5
    // whatever the system's separator. Leaving the box then rewrites the text with that separator.
    retype(box, QStringLiteral("1x,-5"));
    EXPECT_EQ(box->text(), QStringLiteral("1,5"));
    EXPECT_EQ(store->Multiplier, 1.5);
    leaveTo(form->timingPanels()->rbFrames);
    EXPECT_EQ(box->text(), decimal(1.5));
    EXPECT_EQ(store->LastMultiplier, 1.5);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // Enter checks the factor without leaving the box.
    retype(box, QStringLiteral("2.5"));
    press(Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("The multiplying value should be between 0.5 and 2 !")});
    EXPECT_EQ(box->text(), decimal(1.5));
    EXPECT_EQ(store->Multiplier, 1.5);
    EXPECT_TRUE(box->hasFocus());

    // An invalid decimal keeps the last factor; Esc shows it again.
    retype(box, QStringLiteral("1.5.2"));
    // The second point does get into the box but makes the text no number. Had the filter dropped
    // it, the text would be 1.52 and the factor with it.
    EXPECT_EQ(store->Multiplier, 1.5);
    retype(box, QStringLiteral("1.9"));
    // 1.9 is in range and reaches the store while it is typed, but the box has not been left, so
    // 1.5 is still the accepted factor for Esc to return to.
    EXPECT_EQ(store->Multiplier, 1.9);
    press(Qt::Key_Escape);
    EXPECT_EQ(box->text(), decimal(1.5));
    EXPECT_EQ(store->Multiplier, 1.5);

    // Emptied and left: the last factor comes back with the message.
    dialogs.shown.clear();
    box->clear();
    // With the box empty the store holds -1, a value outside the range of 0.5 to 2. Leaving has to
    // bring 1.5 back, or a later multiplication would find -1 there.
    EXPECT_EQ(store->Multiplier, -1.0);
    leaveTo(form->timingPanels()->rbFrames);
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(store->Multiplier, 1.5);
}

// The factor works on times, which are then rounded to frames: frame 25 is 1000 ms, times 1.5 is
// 1500 ms or frame 37.5, which goes to the even 38. Frames 30, 50, 60 and 80 become 45, 75, 90 and
// 120 exactly.
TEST_F(TimingPanelsTest, ClickingMultiplyChecksTheBoxFirstAndRewritesTheText)
{
    ASSERT_TRUE(openActive(MicroDvdSample, "film.sub"));
    retype(form->timingPanels()->eMultiplyValue, QStringLiteral("1.5"));
    // Accepting 1.5 first gives the refusal below something to fall back on. It also shows that
    // setting a factor is no edit: Save stays disabled until the text is rewritten.
    leaveTo(form->timingPanels()->rbFrames);
    EXPECT_FALSE(form->sbSave->isEnabled());

    // 2.5 is refused as the button takes the focus; 1.5 is used.
    retype(form->timingPanels()->eMultiplyValue, QStringLiteral("2.5"));
    // A click moves the focus before the button acts, which fixes the order of the two messages:
    // the box refuses 2.5 and restores 1.5, then the button multiplies.
    click(form->timingPanels()->btnMultiply);
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("The multiplying value should be between 0.5 and 2 !"),
                                            madeChanges(6)}));
    // 40 ms * 1.5 = 60 ms is frame 1.5, rounded to the even 2.
    EXPECT_EQ(editorText(), QStringLiteral("{2}{38}First line\r\n{45}{75}Second|line\r\n{90}{120}Third"));
    EXPECT_TRUE(form->sbSave->isEnabled());
    EXPECT_TRUE(form->timingPanels()->btnMultiply->isEnabled()); // still verified: the program's own change is no edit
}

TEST_F(TimingPanelsTest, AmountBoxTakesSixDigitsOfFramesAndDecreaseProposesTheLargestAmount)
{
    ASSERT_TRUE(openActive(MicroDvdSample, "film.sub")); // the first subtitle starts at frame 1 (40 ms)
    QLineEdit *box = form->timingPanels()->eIncreaseDecreaseValue;

    // Two limits act at different moments: the box takes no seventh digit while typing, and 987654
    // is refused on leaving because it is above 250000. The box then shows 0.
    retype(box, QStringLiteral("98765432"));
    EXPECT_EQ(box->text(), QStringLiteral("987654"));
    leaveTo(form->timingPanels()->rbFrames);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("The increase/decrease value is not in [0..250000] !")});
    EXPECT_EQ(box->text(), QStringLiteral("0"));

    dialogs.shown.clear();
    retype(box, QStringLiteral("50"));
    // 50 frames at 40 ms are 2000 ms. Focusing the radio button does not check it, so the unit is
    // still frames here and changes with the click that follows.
    leaveTo(form->timingPanels()->rbTime);
    EXPECT_EQ(store->ShiftValue, 2000);
    form->timingPanels()->rbTime->click();
    EXPECT_EQ(box->text(), QStringLiteral("2000"));
    EXPECT_TRUE(form->timingPanels()->Units1Label->text().isEmpty());
    // The stored amount stays 2000 ms while the unit changes, so going to time and back to frames
    // loses nothing.
    form->timingPanels()->rbFrames->click();
    EXPECT_EQ(box->text(), QStringLiteral("50"));
    EXPECT_EQ(form->timingPanels()->Units2Label->text(), QStringLiteral("frames"));

    // The first record starts at 40 ms, so taking off 2000 ms would put it below zero. The text is
    // left alone and the box gets the largest amount that fits, 1 frame, ready for a second click.
    click(form->timingPanels()->btnDecrease);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("The maximum value which can be used so that\r\n"
                                                          "the frames couldn't become negative is 1\r\n"
                                                          "Please try again")});
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    // The editor's text lacks the line break that ends the sample, so those two characters, CR and
    // LF, are cut off before comparing.
    EXPECT_EQ(editorText(), QString::fromLatin1(MicroDvdSample).chopped(2));

    dialogs.shown.clear();
    // This click uses the proposed 1: each frame number drops by one, from 1 to 0 and from 80 to
    // 79. A start at frame 0 is allowed.
    click(form->timingPanels()->btnDecrease);
    EXPECT_EQ(dialogs.texts(), QStringList{madeChanges(6)});
    EXPECT_EQ(editorText(), QStringLiteral("{0}{24}First line\r\n{29}{49}Second|line\r\n{59}{79}Third"));
}

// Unlike the factor and amount boxes, the point boxes correct bad input without a message, which
// the last check confirms. After loading, the points are the starts of the first and the last
// record, frames 1 and 60.
TEST_F(TimingPanelsTest, PointBoxesInFramesAndInTime)
{
    ASSERT_TRUE(openActive(MicroDvdSample, "film.sub"));
    EXPECT_EQ(form->timingPanels()->eFirstPoint->text(), QStringLiteral("1"));
    EXPECT_EQ(form->timingPanels()->eSecondPoint->text(), QStringLiteral("60"));
    EXPECT_EQ(form->timingPanels()->eSecondLine->text(), QStringLiteral("3"));

    retype(form->timingPanels()->eSecondPoint, QStringLiteral("12345678"));
    EXPECT_EQ(form->timingPanels()->eSecondPoint->text(), QStringLiteral("1234567"));
    press(Qt::Key_Escape);
    EXPECT_EQ(form->timingPanels()->eSecondPoint->text(), QStringLiteral("60"));
    // The 0 is replaced by 1 on leaving, and the store gets the corrected value, not the typed
    // one: frame 1 is 40 ms.
    retype(form->timingPanels()->eSecondPoint, QStringLiteral("0"));
    leaveTo(form->timingPanels()->eFirstPoint);
    EXPECT_EQ(form->timingPanels()->eSecondPoint->text(), QStringLiteral("1"));
    EXPECT_EQ(store->SecondPointValue, 40);

    form->timingPanels()->rbTime->click();
    EXPECT_EQ(form->timingPanels()->eFirstPoint->text(), QStringLiteral("00:00:00,040"));
    // The filter removes the x, but 61 minutes has the shape of a time and stays until Enter
    // checks it. The box then returns to the last good time and does not carry the extra minute
    // into the hours.
    retype(form->timingPanels()->eFirstPoint, QStringLiteral("00:61:00,000x"));
    EXPECT_EQ(form->timingPanels()->eFirstPoint->text(), QStringLiteral("00:61:00,000"));
    press(Qt::Key_Return);
    EXPECT_EQ(form->timingPanels()->eFirstPoint->text(), QStringLiteral("00:00:00,040"));
    // A point is accepted before the milliseconds in place of the comma: one minute and 500 ms are
    // 60500 ms.
    retype(form->timingPanels()->eFirstPoint, QStringLiteral("00:01:00.500"));
    leaveTo(form->timingPanels()->eFirstLine);
    EXPECT_EQ(store->FirstPointValue, 60500);

    retype(form->timingPanels()->eFirstLine, QStringLiteral("9a"));
    EXPECT_EQ(form->timingPanels()->eFirstLine->text(), QStringLiteral("9"));
    leaveTo(form->timingPanels()->eSecondLine);
    EXPECT_EQ(form->timingPanels()->eFirstLine->text(), QStringLiteral("3"));
    EXPECT_EQ(store->FirstPointLine, 3);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// Time texts end at 99:59:59,999: a point at 100 hours keeps the boxes in
// frames and a record there keeps the document in MicroDVD form.
TEST_F(TimingPanelsTest, PointsAndRecordsOfAHundredHoursStayInFrames)
{
    const QString refused = QStringLiteral("A time of 100 hours or more cannot be written in SubRip form - record nr. 2");
    // At 25 frames a second, frame 9000000 is 360000000 ms, exactly 100 hours and so one
    // millisecond past the last time that can be written.
    ASSERT_TRUE(openActive("{100}{200}A\r\n{9000000}{9000050}B\r\n", "film.sub"));
    EXPECT_EQ(form->timingPanels()->eSecondPoint->text(), QStringLiteral("9000000"));

    // The click has already moved the radio button when the refusal comes, so the button must go
    // back to frames along with the stored unit, or the two would disagree.
    click(form->timingPanels()->rbTime);
    EXPECT_EQ(dialogs.texts(), QStringList{refused});
    EXPECT_TRUE(form->timingPanels()->rbFrames->isChecked());
    EXPECT_EQ(store->ValueUnits, ValueUnit::Frames);
    EXPECT_EQ(form->timingPanels()->eSecondPoint->text(), QStringLiteral("9000000"));

    dialogs.shown.clear();
    // The conversion is refused as a whole, although record 1 would fit: its frames 100 and 200
    // are 4 s and 8 s.
    click(form->rbSubRip);
    EXPECT_EQ(dialogs.texts(), QStringList{refused});
    EXPECT_TRUE(form->rbMicroDVD->isChecked());
    EXPECT_EQ(store->Base, TimingBase::Frames);

    dialogs.shown.clear();
    // 2160055 frames are 86402200 ms, which is 24 hours and 2.2 s, and the hours are not wrapped
    // at 24. The boxes may show times now although record 2 still stands at 100 hours: their unit
    // depends on the points, not on the records.
    retype(form->timingPanels()->eSecondPoint, QStringLiteral("2160055"));
    leaveTo(form->timingPanels()->eFirstPoint);
    click(form->timingPanels()->rbTime);
    EXPECT_TRUE(form->timingPanels()->rbTime->isChecked());
    EXPECT_EQ(form->timingPanels()->eSecondPoint->text(), QStringLiteral("24:00:02,200"));
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // A verification puts the second point back on record 2, at 100 hours:
    // the boxes go back to frames.
    form->reManualEditZone->setFocus(Qt::MouseFocusReason);
    form->reManualEditZone->moveCursor(QTextCursor::End);
    // The typed x leaves the text unverified and Ctrl+Q reads it again. The store ends up verified
    // in spite of the refusal, which concerns just the unit of the boxes.
    keyClicks(form->reManualEditZone, QStringLiteral("x"));
    keyClick(form->reManualEditZone, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(store->Verified);
    EXPECT_TRUE(dialogs.texts().contains(refused)) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(form->timingPanels()->rbFrames->isChecked());
    EXPECT_EQ(store->ValueUnits, ValueUnit::Frames);
    EXPECT_EQ(form->timingPanels()->eSecondPoint->text(), QStringLiteral("9000000"));
}

TEST_F(TimingPanelsTest, MarkedLinesAndTransformOnSubRip)
{
    ASSERT_TRUE(openActive(SubRipSample, "film.srt")); // starts at 1, 3 and 5 s
    // The caret on the empty line after the second block marks record 2.
    QTextCursor cursor = form->reManualEditZone->textCursor();
    // Block numbers count from 0. Number, time line, text and empty line make four blocks a
    // record, so block 7 is the empty line that closes record 2.
    cursor.setPosition(form->reManualEditZone->document()->findBlockByNumber(7).position());
    form->reManualEditZone->setTextCursor(cursor);
    keyClick(form->reManualEditZone, Qt::Key_At, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->timingPanels()->eSecondLine->text(), QStringLiteral("2"));
    EXPECT_EQ(store->SecondPointLine, 2);

    // Records 1 and 2 should start at 2 s and 6 s: every time doubles.
    retype(form->timingPanels()->eFirstPoint, QStringLiteral("00:00:02,000"));
    retype(form->timingPanels()->eSecondPoint, QStringLiteral("00:00:06,000"));
    // The transform is a straight line through both points: starts at 1 s and 3 s go to 2 s and 6
    // s, a factor of (6 - 2) / (3 - 1) = 2 with no offset. Record 3 lies outside the points and
    // follows the same line, from 5 s to 10 s.
    click(form->timingPanels()->btnTransform);
    EXPECT_EQ(dialogs.texts(), QStringList{madeChanges(6)});
    EXPECT_EQ(editorText(), QStringLiteral("1\r\n00:00:02,000 --> 00:00:04,000\r\nHello\r\n\r\n"
                                           "2\r\n00:00:06,000 --> 00:00:08,000\r\nWorld\r\n\r\n"
                                           "3\r\n00:00:10,000 --> 00:00:13,000\r\nBye\r\n"));
    EXPECT_TRUE(form->sbSave->isEnabled());

    // An edited text has no records to mark.
    moveCaretToEnd();
    // The caret is at the end of the text, by record 3, so a mark taken here would not leave 1 in
    // the first line box.
    type(QStringLiteral("!"));
    form->PopupMenu->ForTheFirstPointMenu->trigger();
    EXPECT_EQ(form->timingPanels()->eFirstLine->text(), QStringLiteral("1"));
}

// SubRip text holds times, which a change of rate would leave as they are, so the controls that
// rewrite frame numbers are disabled with it. The box for the film's own rate stays enabled.
TEST_F(TimingPanelsTest, RateChangeControlsFollowTheForm)
{
    ASSERT_TRUE(openActive(SubRipSample, "film.srt"));
    const QList<QWidget *> controls{form->timingPanels()->ChangeFrameRateLabel, form->timingPanels()->cbChangeFrameRate, form->timingPanels()->FrameRateUnitsLabel,
                                    form->timingPanels()->btnChangeFrameRate};
    for (QWidget *control : controls)
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(form->timingPanels()->cbChooseFrameRate->isEnabled());

    form->rbMicroDVD->click();
    ASSERT_EQ(store->Base, TimingBase::Frames);
    for (QWidget *control : controls)
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();

    form->rbSubRip->click();
    for (QWidget *control : controls)
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
}

// Choosing the film's rate gives the frame numbers new times and leaves the numbers alone.
// FrameRate follows the typing; AppliedFrameRate and the record times change when the box is left.
TEST_F(TimingPanelsTest, FilmRateTypedByHandKeepsTheFramesOfMicroDvd)
{
    ASSERT_TRUE(openActive(MicroDvdSample, "film.sub"));
    QComboBox *box = form->timingPanels()->cbChooseFrameRate;

    retype(box, QStringLiteral("7"));
    EXPECT_EQ(store->FrameRate, 7.0);
    // The 0 would make 70, which the box does not take: the key is dropped, and text and rate both
    // stay at 7.
    keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
    EXPECT_EQ(box->currentText(), QStringLiteral("7"));
    EXPECT_EQ(store->FrameRate, 7.0);
    EXPECT_EQ(box->lineEdit()->palette().color(QPalette::Text), QColor(Qt::red));

    leaveTo(form->timingPanels()->rbFrames);
    EXPECT_EQ(store->AppliedFrameRate, 7.0);
    // 30 / 7 s is 4285.7 ms, rounded to 4286; at 25 frames a second it was 1200. RecordStart
    // counts from 1, so index 2 is the second record.
    EXPECT_EQ(store->RecordStart[2], 4286); // frame 30 at 7 fps
    EXPECT_EQ(editorText(), QString::fromLatin1(MicroDvdSample).chopped(2));
    EXPECT_EQ(form->timingPanels()->eSecondPoint->text(), QStringLiteral("60"));
    EXPECT_EQ(store->ChangeCount, 0);

    // Esc goes back to the applied rate.
    retype(box, QStringLiteral("30"));
    // 30 has just been typed and not applied, so AppliedFrameRate still has the 7 that Esc brings
    // back.
    EXPECT_EQ(store->FrameRate, 30.0);
    press(Qt::Key_Escape);
    EXPECT_EQ(store->FrameRate, 7.0);
    EXPECT_EQ(box->currentText(), QStringLiteral("7"));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(TimingPanelsTest, AVideoBesideTheSubtitleGivesTheFilmRateInBlue)
{
    const QString ffmpeg = ffmpegProgram();
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed: no video can be made";
    // The film has the folder and base name of the film.sub opened below, which is how loading
    // finds it. Its exact rate of 24000/1001 appears in the box as 23.976.
    ASSERT_TRUE(makeVideo(ffmpeg, testPicture("24000/1001", "1") + QStringList{"-c:v", "mpeg4"},
                          folder.path(QStringLiteral("film.avi"))));
    // The window reads videos as the program's own does.
    static const VideoFileProbe video;
    // The window is given a pointer to the probe and, as a fixture member, outlives this test
    // body; a static probe is still there when the window is destroyed. The new window is built
    // before the assignment destroys the old one, so for a moment both refer to the same store.
    form = std::make_unique<TMainForm>(*store, settings, texts,
                                       MainFormServices{.dialogs = &dialogs,
                                                        .files = &files,
                                                        .clock = [this] { return clock; },
                                                        .videoProbe = &video});
    ASSERT_TRUE(openActive("{1000}{1050}First\r\n{2000}{2050}Second\r\n{3000}{3050}Third\r\n", "film.sub"));

    QComboBox *box = form->timingPanels()->cbChooseFrameRate;
    EXPECT_EQ(box->currentText(), decimal(23.976));
    EXPECT_EQ(box->lineEdit()->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(box->lineEdit()->cursorPosition(), box->currentText().size());
    EXPECT_FALSE(box->lineEdit()->hasSelectedText());
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(u'|').toStdString();

    // The frames stay, their times follow the video; the points cover the
    // whole document.
    EXPECT_EQ(editorText(), QStringLiteral("{1000}{1050}First\r\n{2000}{2050}Second\r\n{3000}{3050}Third"));
    EXPECT_EQ(form->timingPanels()->eFirstLine->text(), QStringLiteral("1"));
    EXPECT_EQ(form->timingPanels()->eSecondLine->text(), QStringLiteral("3"));
    EXPECT_EQ(form->timingPanels()->eFirstPoint->text(), QStringLiteral("1000"));
    EXPECT_EQ(form->timingPanels()->eSecondPoint->text(), QStringLiteral("3000"));
    // Frame numbers look the same at either rate, so the boxes are switched to time to show the
    // adopted one: 1000 frames at 23.976 are 41.708 s and 3000 are 125.125 s, against 40 s and 120
    // s at 25.
    click(form->timingPanels()->rbTime);
    EXPECT_EQ(form->timingPanels()->eFirstPoint->text(), QStringLiteral("00:00:41,708"));
    EXPECT_EQ(form->timingPanels()->eSecondPoint->text(), QStringLiteral("00:02:05,125"));
}

TEST_F(TimingPanelsTest, OpenCommitsTheFilmRateStillBeingTyped)
{
    // No document is opened first, so the test shows and activates the window itself; the focus
    // moves between boxes only in an active window.
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    retype(form->timingPanels()->cbChooseFrameRate, QStringLiteral("30"));
    EXPECT_EQ(store->FrameRate, 30.0);

    // Ctrl+O with the rate box still holding the focus.
    files.opens.append(folder.write(QStringLiteral("film.sub"), "{30}{60}First\r\n{150}{180}Second\r\n"));
    // The shortcut leaves the focus where it is, so the box does not see itself left before the
    // file is read. Opening must apply the typed 30 itself: frames 30 and 150 are then 1000 and
    // 5000 ms, against 1200 and 6000 at 25.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(store->DocumentLoaded);
    EXPECT_EQ(store->AppliedFrameRate, 30.0);
    EXPECT_EQ(store->RecordStart[1], 1000);
    EXPECT_EQ(store->RecordStart[2], 5000);

    // Going into the box and out again changes nothing any more.
    form->timingPanels()->cbChooseFrameRate->setFocus(Qt::MouseFocusReason);
    // Were the rate still waiting to be applied, leaving the box would do it now and recalculate
    // the times of the loaded records.
    leaveTo(form->timingPanels()->rbFrames);
    EXPECT_EQ(store->RecordStart[1], 1000);
    EXPECT_EQ(store->RecordStart[2], 5000);
    EXPECT_EQ(form->timingPanels()->eFirstPoint->text(), QStringLiteral("30"));
    EXPECT_EQ(form->timingPanels()->eSecondPoint->text(), QStringLiteral("150"));
    EXPECT_EQ(editorText(), QStringLiteral("{30}{60}First\r\n{150}{180}Second"));
    form->rbSubRip->click();
    EXPECT_TRUE(editorText().startsWith(QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\n"))) << editorText().toStdString();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// Here the times stay and the frame numbers change, the reverse of choosing the film's rate:
// frames 250 and 300 at 25 are 10 s and 12 s, which at 30 are frames 300 and 360.
TEST_F(TimingPanelsTest, DoItWithEnterWritesTheFramesOfTheNewRate)
{
    ASSERT_TRUE(openActive("{250}{300}First\r\n{400}{450}Second\r\n", "film.sub"));
    retype(form->timingPanels()->eIncreaseDecreaseValue, QStringLiteral("50")); // 2000 ms
    retype(form->timingPanels()->cbChangeFrameRate, QStringLiteral("30"));
    // The rate is still being typed, so Enter has to accept the 30 and carry out the change in one
    // step.
    press(Qt::Key_Return);

    EXPECT_EQ(dialogs.texts(), QStringList{madeChanges(4)});
    EXPECT_EQ(editorText(), QStringLiteral("{300}{360}First\r\n{480}{540}Second"));
    EXPECT_EQ(store->FrameRate, 30.0);
    EXPECT_EQ(form->timingPanels()->cbChooseFrameRate->currentText(), QStringLiteral("30"));
    EXPECT_EQ(form->timingPanels()->eFirstPoint->text(), QStringLiteral("300"));
    // The amount is a time as well: 2000 ms were 50 frames and are 60 at the new rate, with
    // ShiftValue untouched.
    EXPECT_EQ(form->timingPanels()->eIncreaseDecreaseValue->text(), QStringLiteral("60"));
    EXPECT_EQ(store->ShiftValue, 2000);
    EXPECT_TRUE(form->sbSave->isEnabled());
}

// The target rate is the box's, not the document's: a document opened
// after another one is changed to the rate the box took before.
TEST_F(TimingPanelsTest, ANewDocumentKeepsTheTargetRate)
{
    ASSERT_TRUE(openActive("{250}{300}First\r\n{400}{450}Second\r\n", "film.sub"));
    retype(form->timingPanels()->cbChangeFrameRate, QStringLiteral("30"));
    leaveTo(form->timingPanels()->rbFrames);
    form->CloseFileMenuClick();
    ASSERT_TRUE(openActive("{250}{300}First\r\n{400}{450}Second\r\n", "other.sub"));
    EXPECT_EQ(form->timingPanels()->cbChangeFrameRate->currentText(), QStringLiteral("30"));
    // Nothing is typed after the second opening, so the button works with the 30 accepted while
    // the first document was open.
    click(form->timingPanels()->btnChangeFrameRate);
    EXPECT_EQ(store->FrameRate, 30.0);
    EXPECT_EQ(editorText(), QStringLiteral("{300}{360}First\r\n{480}{540}Second"));
}

// The window's own message boxes, answered as a person does: the press on a
// button takes the focus out of a box, whose refusal comes up while the
// mouse button is still down; the person lets go of it while the message
// is on the screen (the window, blocked by the message, never hears of it)
// and then answers the message.
TEST(TimingPanelsWithMessageBoxes, RefusalWhileLeavingTheBoxForAButtonIsShownOnceAndTheClickCompletes)
{
    // The objects passed to the form are declared before it, so the form is destroyed first and
    // does not outlive them.
    auto store = std::make_unique<DocumentStore>();
    AppSettings settings;
    InterfaceTexts texts;
    TempFolder folder;
    TMainForm form(*store, settings, texts);
    store->OpenFileName = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    ASSERT_TRUE(form.openNamedFile());
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The native window exists only after show. Events sent to it go through Qt's own delivery,
    // with its focus changes and modal blocking, which events sent straight to the button would
    // bypass; the position is therefore in window coordinates.
    QWindow *window = form.windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint button = form.timingPanels()->btnMultiply->mapTo(&form, form.timingPanels()->btnMultiply->rect().center());

    QStringList seen;
    std::optional<Qt::CursorShape> cursorDuringMessage;
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        // A message box runs a nested event loop inside the code under test, so the lines after
        // the mouse press wait until it is answered. The timer fires in that loop too; a tick with
        // no box on the screen does nothing.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.append(box->text());
        // The mouse button is held down only during the first message, so the release belongs to
        // that one. The optional stays empty if no override cursor is set at that moment.
        if (seen.size() == 1) {
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, button);
            if (const QCursor *cursor = QApplication::overrideCursor())
                cursorDuringMessage = cursor->shape();
        }
        box->accept();
    });
    person.start(20);

    const auto retype = [&form](const QString &text) {
        form.timingPanels()->eMultiplyValue->setFocus(Qt::MouseFocusReason);
        form.timingPanels()->eMultiplyValue->selectAll();
        keyClicks(QApplication::focusWidget(), text);
    };
    retype(QStringLiteral("1.5"));
    // This accepts 1.5. The 2.5 typed next stays unchecked in the focused box until the mouse
    // press takes the focus away.
    form.timingPanels()->rbFrames->setFocus(Qt::TabFocusReason);
    retype(QStringLiteral("2.5"));
    QTest::mouseMove(window, button);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, button);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 2; }, 5000));

    // One refusal, no second check when the box closes, and the click
    // completes with the last good factor.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("The multiplying value should be between 0.5 and 2 !"),
                                 QStringLiteral("I've made 6 changes")}));
    EXPECT_EQ(form.editorZone().text(),
              QStringLiteral("{2}{38}First line\r\n{45}{75}Second|line\r\n{90}{120}Third"));
    EXPECT_EQ(form.timingPanels()->eMultiplyValue->text(), decimal(1.5));
    EXPECT_FALSE(form.modalState().active);
    // The button and the cursor are as after any click.
    EXPECT_EQ(cursorDuringMessage, std::nullopt);
    EXPECT_FALSE(form.timingPanels()->btnMultiply->isDown());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The next click is an ordinary one: it multiplies once more.
    seen.clear();
    // The text has been multiplied once already, so the second result is compared just for being
    // different, and the message just by its beginning.
    const QString once = form.editorZone().text();
    click(form.timingPanels()->btnMultiply);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !seen.isEmpty(); }, 5000));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen.front().startsWith(QStringLiteral("I've made "))) << seen.front().toStdString();
    EXPECT_NE(form.editorZone().text(), once);
    EXPECT_FALSE(form.timingPanels()->btnMultiply->isDown());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace tolvane::test
