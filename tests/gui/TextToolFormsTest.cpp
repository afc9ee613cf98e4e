/*
 * Drives three dialogs (display time, remove comments, split subtitle) with simulated keys and
 * clicks, then reads back their widgets, settings() and result(). The first two work on a settings
 * value alone. The split dialog also changes the document's store, so its tests share a fixture
 * with three records, a temporary folder, scripted file choices and a video reader of fixed
 * length. Its moment is kept in milliseconds in store.SplitPoint, and the frame and time fields
 * are two views of it. A dialog takes its starting values from the store when it is built, so the
 * tests prepare the store first, then show the dialog active before sending keys.
 */
#include "MainFormFixture.h"

#include "support/EngineFixture.h"
#include "texttools/DisplayTimeForm.h"
#include "texttools/RemoveCommentsForm.h"
#include "texttools/SplitSubtitleForm.h"
#include "document/VideoFacts.h"

#include <QCheckBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace tolvane::test {
namespace {

// Sends the key to whichever widget has the focus, as a keyboard would, so a test also proves
// where the focus is. QApplication::focusWidget() is null while nothing has the focus, hence a
// dialog has to be shown active first.
void press(int key)
{
    keyClick(QApplication::focusWidget(), key);
}

// ---------------------------------------------------------------- display time

TEST(DisplayTimeFormTest, ShowsTheConfirmedValuesAndItsTexts)
{
    InterfaceTexts texts;
    TDisplayTimeForm dialog(texts, DisplayTimeSettings{2, 1.5, 40, 3}, 25, u',');
    ASSERT_TRUE(showActive(dialog));
    EXPECT_EQ(dialog.eFirstNumber->text(), "2");
    // The separator passed to the constructor decides how 1.5 is written; a whole number such as 3
    // is written without decimals.
    EXPECT_EQ(dialog.eFirstTime->text(), "1,5");
    EXPECT_EQ(dialog.eSecondNumber->text(), "40");
    EXPECT_EQ(dialog.eSecondTime->text(), "3");
    for (QLineEdit *field : {dialog.eFirstNumber, dialog.eFirstTime, dialog.eSecondNumber, dialog.eSecondTime})
        EXPECT_EQ(field->maxLength(), 3);
    EXPECT_EQ(dialog.windowTitle(), "Display time");
    EXPECT_EQ(dialog.AtLabel2->text(), "At");
    EXPECT_EQ(dialog.CharactersLabel1->text(), "character(s)");
    EXPECT_EQ(dialog.DisplayLabel2->text(), "display");
    EXPECT_EQ(dialog.SecLabel1->text(), "sec.");
    EXPECT_EQ(dialog.btnOK->text(), "OK  ");
    EXPECT_EQ(dialog.btnCancel->text(), "Cancel");
    EXPECT_TRUE(dialog.btnOK->isEnabled());
    // The focus may arrive a few event loop turns after the window is shown, so this waits for it,
    // at most 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog.eFirstNumber; }, 5000));

    // Confirmed values outside the rule (a frame is longer at 20 fps than
    // 0,04 s): OK starts disabled.
    TDisplayTimeForm invalid(texts, DisplayTimeSettings{1, 0.04, 50, 4}, 20, u'.');
    // One frame at 20 fps lasts 1/20 = 0.05 s, more than the 0.04 s given. The window need not be
    // shown for this, as the rule is already applied on construction.
    EXPECT_FALSE(invalid.btnOK->isEnabled());
}

TEST(DisplayTimeFormTest, FieldsKeepWhatTheyTakeAndOkFollowsTheRule)
{
    InterfaceTexts texts;
    TDisplayTimeForm dialog(texts, DisplayTimeSettings{}, 25, u'.');
    ASSERT_TRUE(showActive(dialog));

    retype(dialog.eFirstNumber, QStringLiteral("1a2"));
    // The letter is dropped and the digits on both sides of it stay, with the cursor after the
    // last one.
    EXPECT_EQ(dialog.eFirstNumber->text(), "12");
    EXPECT_EQ(dialog.eFirstNumber->cursorPosition(), 2);
    EXPECT_EQ(dialog.settings().firstNumber, 12);

    // Both separators are read while typing, whatever the window's own one is; here that is the
    // point.
    retype(dialog.eFirstTime, QStringLiteral("1,5"));
    EXPECT_DOUBLE_EQ(dialog.settings().firstTime, 1.5);
    retype(dialog.eFirstTime, QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(dialog.settings().firstTime, 2.5);
    // A second separator keeps the value the field had.
    retype(dialog.eFirstTime, QStringLiteral("1,."));
    EXPECT_EQ(dialog.eFirstTime->text(), "1,.");
    // The value is 1, from the part typed before the second separator, and not the 2.5 of the
    // previous entry. The text itself is left as typed.
    EXPECT_DOUBLE_EQ(dialog.settings().firstTime, 1.0);
    retype(dialog.eFirstTime, QStringLiteral("1,5"));
    // Leaving the field shows its value in the window's decimal form.
    click(dialog.eSecondNumber);
    EXPECT_EQ(dialog.eFirstTime->text(), "1.5");
    EXPECT_TRUE(dialog.btnOK->isEnabled());

    // An empty number, a second point below the first, a time over 100 s.
    dialog.eSecondNumber->selectAll();
    press(Qt::Key_Backspace);
    // An empty number field reads as -1, which the rule rejects, so OK goes grey at once.
    EXPECT_EQ(dialog.settings().secondNumber, -1);
    EXPECT_FALSE(dialog.btnOK->isEnabled());
    // The first number is still 12 from above: 5 is below it and keeps OK disabled, then the
    // second digit makes 50 and enables it.
    keyClicks(dialog.eSecondNumber, QStringLiteral("5"));
    EXPECT_FALSE(dialog.btnOK->isEnabled());
    keyClicks(dialog.eSecondNumber, QStringLiteral("0"));
    EXPECT_TRUE(dialog.btnOK->isEnabled());
    retype(dialog.eSecondTime, QStringLiteral("101"));
    EXPECT_FALSE(dialog.btnOK->isEnabled());
    retype(dialog.eSecondTime, QStringLiteral("1.5"));
    // The first time is 1.5 s, so an equal second time is still accepted, while 1.4 below is
    // shorter and is not.
    EXPECT_TRUE(dialog.btnOK->isEnabled()); // T1 = T2
    retype(dialog.eSecondTime, QStringLiteral("1.4"));
    EXPECT_FALSE(dialog.btnOK->isEnabled());
}

TEST(DisplayTimeFormTest, EnterConfirmsAndEscapeCancels)
{
    InterfaceTexts texts;
    {
        TDisplayTimeForm dialog(texts, DisplayTimeSettings{}, 25, u'.');
        ASSERT_TRUE(showActive(dialog));
        retype(dialog.eSecondNumber, QStringLiteral("60"));
        press(Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Only the second number was typed; the other three values are the defaults of
        // DisplayTimeSettings.
        EXPECT_EQ(dialog.settings(), (DisplayTimeSettings{1, 1, 60, 4}));
    }
    {
        TDisplayTimeForm dialog(texts, DisplayTimeSettings{}, 25, u'.');
        ASSERT_TRUE(showActive(dialog));
        retype(dialog.eSecondNumber, QStringLiteral("60"));
        press(Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    {
        // Invalid settings: Enter does not confirm them.
        TDisplayTimeForm dialog(texts, DisplayTimeSettings{}, 25, u'.');
        ASSERT_TRUE(showActive(dialog));
        // 0 is below the default first number, 1, so OK is disabled when Return arrives.
        retype(dialog.eSecondNumber, QStringLiteral("0"));
        press(Qt::Key_Return);
        // A dialog that was not finished and a rejected one both have a result other than
        // Accepted; being visible is what tells that this one is still open.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
}

// ---------------------------------------------------------------- remove comments

TEST(RemoveCommentsFormTest, AllBoxesTickedAndTheFirstRowReadsAsOneSentence)
{
    InterfaceTexts texts;
    TRemoveCommentsForm dialog(texts);
    ASSERT_TRUE(showActive(dialog));
    EXPECT_EQ(dialog.windowTitle(), "Remove comments");
    EXPECT_EQ(dialog.cbRemove1->text(), "Remove {..}");
    EXPECT_EQ(dialog.RemoveLabel->text(), "if ':'");
    EXPECT_EQ(dialog.cbRemove2->text(), "exists");
    EXPECT_EQ(dialog.cbRemove3->text(), "Remove <..>");
    EXPECT_EQ(dialog.cbRemove4->text(), "Remove [..]");
    EXPECT_EQ(dialog.btnOK->text(), "OK  ");
    EXPECT_EQ(QApplication::focusWidget(), dialog.btnOK);
    EXPECT_EQ(dialog.settings(), RemoveCommentsSettings{});

    // The space between the parts of the row is the label font's point size taken as pixels.
    // QRect::right() is the last column inside the rectangle, so the next free column is right() +
    // 1.
    const int gap = dialog.RemoveLabel->font().pointSize();
    EXPECT_EQ(dialog.RemoveLabel->x(), dialog.cbRemove1->geometry().right() + 1 + gap);
    EXPECT_EQ(dialog.cbRemove2->x(), dialog.RemoveLabel->geometry().right() + 1 + gap);
    EXPECT_EQ(dialog.cbRemove2->y(), dialog.cbRemove1->y());
    EXPECT_LE(dialog.cbRemove2->geometry().right(), dialog.width());
}

TEST(RemoveCommentsFormTest, TheFirstRowSharesOneMiddleLine)
{
    InterfaceTexts texts;
    TRemoveCommentsForm dialog(texts);
    ASSERT_TRUE(showActive(dialog));
    // The middle of each control and of its caption, in the dialog, twice
    // over so that odd heights need no rounding.
    const auto middle = [&](QWidget *control) {
        // Top plus bottom is twice the middle: a control 17 high at y = 10 spans 10 to 26 and
        // gives 36, for a middle of 18. A tolerance of 1 in the checks below is therefore half a
        // pixel.
        const QRect r(control->mapTo(&dialog, QPoint(0, 0)), control->size());
        return r.top() + r.bottom();
    };
    const auto captionMiddle = [&](QCheckBox *box) {
        QStyleOptionButton option;
        // initFrom() takes the rectangle, state and font metrics from the box but not its caption,
        // which is set separately.
        option.initFrom(box);
        option.text = box->text();
        const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        // Moves the box's doubled middle by the distance of the caption area from the box's own
        // middle. In a box 17 high (0 + 16 = 16) with contents from 2 to 16 (18) the result is 2
        // more, one pixel lower.
        return middle(box) - (option.rect.top() + option.rect.bottom()) + contents.top() + contents.bottom();
    };
    const int row = middle(dialog.cbRemove1);
    EXPECT_NEAR(middle(dialog.cbRemove2), row, 1);
    EXPECT_NEAR(middle(dialog.RemoveLabel), row, 1);
    EXPECT_NEAR(captionMiddle(dialog.cbRemove2), captionMiddle(dialog.cbRemove1), 1);
}

// The second box and the label belong to the first box's sentence, so they are enabled only while
// that box is ticked.
TEST(RemoveCommentsFormTest, TheConditionFollowsTheBraceBox)
{
    InterfaceTexts texts;
    TRemoveCommentsForm dialog(texts);
    ASSERT_TRUE(showActive(dialog));
    click(dialog.cbRemove1);
    EXPECT_FALSE(dialog.cbRemove1->isChecked());
    EXPECT_FALSE(dialog.cbRemove2->isEnabled());
    EXPECT_FALSE(dialog.RemoveLabel->isEnabled());
    click(dialog.cbRemove1);
    EXPECT_TRUE(dialog.cbRemove2->isEnabled());
    EXPECT_TRUE(dialog.RemoveLabel->isEnabled());
    click(dialog.cbRemove2);
    click(dialog.cbRemove4);
    // The values stand in the order of the boxes: the second and fourth were unticked, the first
    // was switched off and on again.
    EXPECT_EQ(dialog.settings(), (RemoveCommentsSettings{true, false, true, false}));

    // press() goes to the focused widget, so OK is given the focus for Return to reach it.
    dialog.btnOK->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    TRemoveCommentsForm other(texts);
    ASSERT_TRUE(showActive(other));
    press(Qt::Key_Escape);
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

// ---------------------------------------------------------------- split

// A fixed video length for the "Load from video file part" button and the
// default moment.
class FixedProbe : public VideoProbe {
public:
    // In milliseconds, like the store's times. 0 stands for a length that is not known.
    qint64 length = 0;
    // Records the paths asked for, in order, so that a test can tell how often the reader was
    // used. Mutable because probe() is const.
    mutable QStringList probed;
    VideoFacts probe(const QString &path) const override
    {
        probed.append(path);
        return {25, length};
    }
};

class SplitSubtitleFormTest : public ::testing::Test {
protected:
    SplitSubtitleFormTest()
    {
        DocumentStore &store = engine.store;
        // Start and end in milliseconds. At 25 fps a frame lasts 40 ms, so these are frames 25 to
        // 50, 75 to 125 and 150 to 5000, the numbers the tests below count with.
        const qint32 times[][2] = {{1000, 2000}, {3000, 5000}, {6000, 200000}};
        for (int i = 0; i < 3; ++i) {
            // Records are numbered from 1, the table from 0.
            store.RecordStart[i + 1] = times[i][0];
            store.RecordEnd[i + 1] = times[i][1];
            store.RecordText[i + 1] = QStringLiteral("Line %1").arg(i + 1);
        }
        store.RecordCount = 3;
        store.Base = TimingBase::Frames;
        store.DocumentLoaded = true;
        // The parts are named after this file and written beside it, which keeps them in the
        // temporary folder.
        store.OpenFileName = folder.path("movie.sub");
    }

    // The caller owns the dialog. Its starting moment is settled here, so changes to engine.store,
    // engine.texts or probe.length must come before the call. Without a movie there is no length
    // to read.
    std::unique_ptr<TSplitSubtitleForm> makeDialog(const QString &movie = QString())
    {
        return std::make_unique<TSplitSubtitleForm>(probed, files, movie, QStringLiteral("CD"));
    }

    // The order of these members matters: probed is initialised from engine and probe, so both
    // must be declared above it. Tests change and check engine.store, which the dialog reaches
    // through probed.
    EngineFixture engine;
    FixedProbe probe;
    // The fixture's engine with the fixed video reader.
    Engine probed{engine.store, engine.settings, engine.texts, engine.dialogs, engine.editor, probe};
    ScriptedMainFormFiles files;
    TempFolder folder;
};

TEST_F(SplitSubtitleFormTest, StartsAtTheMiddleOrAtHalfTheFilm)
{
    auto dialog = makeDialog();
    ASSERT_TRUE(showActive(*dialog));
    EXPECT_EQ(dialog->windowTitle(), "Split subtitle");
    EXPECT_EQ(dialog->btnLoad->text(), "Load from video file part");
    EXPECT_EQ(dialog->rbAtFrame->text(), "At frame:");
    EXPECT_EQ(dialog->rbAtTime->text(), "At time (ms):");
    EXPECT_EQ(dialog->lbSegmentText->text(), "Segment text:");
    // (1000 + 200000) / 2 ms; the last frame, 5000, has four digits.
    EXPECT_EQ(engine.store.SplitPoint, 100500);
    // 100.5 s at 25 fps is frame 2512.5, shown without the half.
    EXPECT_EQ(dialog->eFrameNumber->text(), "2512");
    EXPECT_EQ(dialog->eTimeValue->text(), "00:01:40,500");
    EXPECT_EQ(dialog->eFrameNumber->maxLength(), 4);
    EXPECT_EQ(dialog->eTimeValue->maxLength(), 12);
    EXPECT_EQ(dialog->eSegmentText->maxLength(), 12);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->eFrameNumber; }, 5000));
    EXPECT_TRUE(dialog->rbAtFrame->isChecked());
    EXPECT_EQ(dialog->eFrameNumber->selectedText(), "2512");
    dialog->reject();

    // A moment kept from before shows again; a film of known length gives
    // half its length when there is none.
    engine.store.SplitPoint = 4000;
    dialog = makeDialog();
    // 4000 ms / 40 ms per frame. A SplitPoint other than 0 is kept; 0 below means that none was
    // chosen yet.
    EXPECT_EQ(dialog->eFrameNumber->text(), "100");
    const QString movie = folder.write("film.avi", "x");
    engine.store.SplitPoint = 0;
    probe.length = 90000;
    dialog = makeDialog(movie);
    ASSERT_TRUE(showActive(*dialog));
    EXPECT_EQ(engine.store.SplitPoint, 45000);
    // The film was read once, and the dialogs built without a film did not use the reader.
    EXPECT_EQ(probe.probed, QStringList{movie});
}

TEST_F(SplitSubtitleFormTest, ALongTranslatedCaptionWidensTheDialogInsteadOfBeingClipped)
{
    engine.texts.setText(TextKey::R6, QStringLiteral("V čase (milisekundy od začátku filmu):"));
    engine.texts.setText(TextKey::B9, QStringLiteral("Zrušit a zavřít bez rozdělení"));
    auto dialog = makeDialog();
    ASSERT_TRUE(showActive(*dialog));
    for (QWidget *control : std::initializer_list<QWidget *>{dialog->rbAtTime, dialog->btnCancel}) {
        // A control narrower than its size hint would cut its caption; the next check keeps the
        // widened control within the dialog.
        EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
        EXPECT_LE(control->geometry().right(), dialog->width());
    }
    EXPECT_LE(dialog->rbAtTime->geometry().right(), dialog->eTimeValue->x());
    EXPECT_LE(dialog->btnOK->geometry().right(), dialog->btnCancel->x());
}

TEST_F(SplitSubtitleFormTest, FieldsFilterKeysAndRestoreTheMomentOnExit)
{
    engine.store.Base = TimingBase::Times;
    auto dialog = makeDialog();
    ASSERT_TRUE(showActive(*dialog));
    // SubRip form: the time field first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->eTimeValue; }, 5000));
    EXPECT_TRUE(dialog->rbAtTime->isChecked());

    retype(dialog->eTimeValue, QStringLiteral("00:00:04.5x00"));
    EXPECT_EQ(dialog->eTimeValue->text(), "00:00:04.500");
    // The click takes the focus from the time field, and it is on leaving that the typed text
    // becomes the moment.
    click(dialog->eSegmentText);
    EXPECT_EQ(engine.store.SplitPoint, 4500);

    retype(dialog->eTimeValue, QStringLiteral("12:64:00,000"));
    click(dialog->eSegmentText);
    // 64 minutes is no valid time, so leaving the field writes the stored 4500 ms back, now with
    // the comma.
    EXPECT_EQ(dialog->eTimeValue->text(), "00:00:04,500");
    EXPECT_EQ(engine.store.SplitPoint, 4500);

    // Entering the frame field selects its button.
    retype(dialog->eFrameNumber, QStringLiteral("1a2:5"));
    EXPECT_TRUE(dialog->rbAtFrame->isChecked());
    EXPECT_EQ(dialog->eFrameNumber->text(), "125");
    click(dialog->eSegmentText);
    // Frame 125 at 40 ms each.
    EXPECT_EQ(engine.store.SplitPoint, 5000);
    retype(dialog->eFrameNumber, QString());
    press(Qt::Key_Backspace);
    EXPECT_EQ(dialog->eFrameNumber->text(), "");
    click(dialog->eSegmentText);
    EXPECT_EQ(dialog->eFrameNumber->text(), "125");

    retype(dialog->eSegmentText, QStringLiteral("D/i.s<c>?|\\"));
    // The segment text becomes part of a file name, so characters such as slashes, dots and angle
    // brackets are dropped as they are typed.
    EXPECT_EQ(dialog->eSegmentText->text(), "Disc");

    click(dialog->rbAtTime);
    EXPECT_EQ(QApplication::focusWidget(), dialog->eTimeValue);
    EXPECT_EQ(dialog->eTimeValue->selectedText(), dialog->eTimeValue->text());
}

TEST_F(SplitSubtitleFormTest, EscapeOnARadioButtonCancelsAndAnEmptySegmentBecomesCD)
{
    auto dialog = makeDialog();
    ASSERT_TRUE(showActive(*dialog));
    retype(dialog->eSegmentText, QString());
    press(Qt::Key_Backspace);
    EXPECT_EQ(dialog->eSegmentText->text(), "");
    click(dialog->rbAtTime);
    // Clicking the radio button passes the focus on to its field, so it is put back for Escape to
    // be sent to the button itself.
    dialog->rbAtTime->setFocus();
    press(Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    // The field stays empty on screen; the default is filled in by segmentText().
    EXPECT_EQ(dialog->segmentText(), "CD");
    EXPECT_FALSE(QFileInfo::exists(folder.path("movie CD1.sub")));
}

TEST_F(SplitSubtitleFormTest, EnterInAFieldSplitsAtWhatItShows)
{
    auto dialog = makeDialog();
    ASSERT_TRUE(showActive(*dialog));
    // Between the first two records: no question.
    retype(dialog->eFrameNumber, QStringLiteral("60"));
    // Return comes while the field still has the focus, so the typed frame must be taken over
    // without leaving it first. Frame 60 is 2400 ms, after the first record's end at 2000 and
    // before the second's start at 3000, which leaves only the first record in part one.
    press(Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_TRUE(dialog->writtenNames());
    EXPECT_EQ(dialog->writtenNames()->first, folder.path("movie CD1.sub"));
    EXPECT_EQ(TempFolder::read(folder.path("movie CD1.sub")), "{25}{50}Line 1\r\n");
    EXPECT_TRUE(engine.dialogs.shown.isEmpty());
}

TEST_F(SplitSubtitleFormTest, OutsideTheSubtitleTheDialogStaysOpen)
{
    auto dialog = makeDialog();
    ASSERT_TRUE(showActive(*dialog));
    // Frame 10 lies before the first record. The range offered runs from one frame after the first
    // start, 25, to one before the last end, 5000.
    retype(dialog->eFrameNumber, QStringLiteral("10"));
    click(dialog->btnOK);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(engine.dialogs.texts(), QStringList{"Please choose a value in [26..4999]"});
}

TEST_F(SplitSubtitleFormTest, LoadFromAVideoFileTakesItsLength)
{
    auto dialog = makeDialog();
    ASSERT_TRUE(showActive(*dialog));
    const QString movie = folder.write("part1.avi", "x");
    probe.length = 8000;
    // The answers of two file choices, one for each click on the button; the second names a file
    // that was not written.
    files.opens = {movie, folder.path("none.avi")};
    click(dialog->btnLoad);
    // The whole length is taken here, unlike the half used as the default moment: 8000 ms is frame
    // 200.
    EXPECT_EQ(engine.store.SplitPoint, 8000);
    EXPECT_EQ(dialog->eFrameNumber->text(), "200");
    EXPECT_EQ(dialog->eTimeValue->text(), "00:00:08,000");
    EXPECT_EQ(files.openShown.at(0).folder, QDir::currentPath());
    EXPECT_EQ(QApplication::focusWidget(), dialog->eFrameNumber);

    click(dialog->btnLoad);
    // The second choice starts in the folder of the film picked before, where the first started in
    // the current directory.
    EXPECT_EQ(files.openShown.at(1).folder, QFileInfo(movie).absolutePath());
    EXPECT_EQ(engine.dialogs.texts(), QStringList{"\"" + folder.path("none.avi") + "\" doesn't exist!"});
    // A film that does not exist is reported and leaves the earlier moment in place.
    EXPECT_EQ(engine.store.SplitPoint, 8000);
}

} // namespace
} // namespace tolvane::test
