/*
 * Exercises the display time, remove comments and split commands from the main window's buttons
 * down to the editor text, the messages, the files written and the settings kept. A handler is
 * armed with whenShown before the click, because the click comes back after the dialog has been
 * answered; the results are then read from form, store, settings and dialogs. Messages pile up in
 * dialogs.shown until a test clears them, so what a check expects depends on the steps before it.
 */
#include "MainFormFixture.h"

#include "preview/VideoFileProbe.h"
#include "support/TestVideos.h"
#include "texttools/DisplayTimeForm.h"
#include "texttools/RemoveCommentsForm.h"
#include "texttools/SplitSubtitleForm.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace tolvane::test {
namespace {

// The window shown and active; the commands are started by a real click
// and their dialogs answered once they are up.
class TextToolCommandsTest : public MainFormFixture {
protected:
    // Runs act on the dialog of type Form once it is up; counts how often
    // that happened.
    template <typename Form>
    void whenShown(std::function<void(Form &)> act)
    {
        // The test:: prefix is needed: inside the class the plain name finds this member, which
        // hides the free function that takes the form and the counter.
        test::whenShown<Form>(std::move(act), form.get(), &dialogsShown);
    }

    // A running total for the whole test: the display time test expects 1 after its first dialog
    // and 3 after its third.
    int dialogsShown = 0;
};

TEST_F(TextToolCommandsTest, DisplayTimeKeepsTheConfirmedSettingsForTheNextRun)
{
    // 25 fps: 40-1000, 1200-2000 and 2400-3200 ms.
    ASSERT_TRUE(openActive(MicroDvdSample, "film.sub"));
    whenShown<TDisplayTimeForm>([](TDisplayTimeForm &dialog) {
        EXPECT_EQ(dialog.eFirstTime->text(), "1");
        keyClick(dialog.eFirstNumber, Qt::Key_Return);
    });
    // A line through 1 character at 1 s and 50 characters at 4 s gives the five characters of
    // "Third" 1 + 4 * 3 / 49 = 1.245 s: 2400 + 1245 = 3645 ms, frame 91. The other two would run
    // past the next start and are cut there, 1200 ms being frame 30.
    click(form->btnDisplayTime);
    EXPECT_EQ(dialogsShown, 1);
    // Ends at the next starts, the last one 1245 ms after its start.
    EXPECT_EQ(editorText(), "{1}{30}First line\r\n{30}{60}Second|line\r\n{60}{91}Third");
    EXPECT_EQ(dialogs.texts(), QStringList{"I've made 3 changes"});
    EXPECT_TRUE(form->sbSave->isEnabled());

    // Two seconds for every text; the next run shows those values.
    dialogs.shown.clear();
    whenShown<TDisplayTimeForm>([](TDisplayTimeForm &dialog) {
        retype(dialog.eFirstTime, QStringLiteral("2"));
        retype(dialog.eSecondTime, QStringLiteral("2"));
        keyClick(dialog.eSecondTime, Qt::Key_Return);
    });
    // 2400 + 2000 = 4400 ms is frame 110. The first two texts still end at the next start, as 40 +
    // 2000 is past 1200, so one change is counted.
    click(form->btnDisplayTime);
    EXPECT_EQ(editorText(), "{1}{30}First line\r\n{30}{60}Second|line\r\n{60}{110}Third");
    EXPECT_EQ(dialogs.texts(), QStringList{"I've made 1 changes"});

    dialogs.shown.clear();
    whenShown<TDisplayTimeForm>([](TDisplayTimeForm &dialog) {
        EXPECT_EQ(dialog.eFirstTime->text(), "2");
        EXPECT_EQ(dialog.eSecondTime->text(), "2");
        retype(dialog.eSecondTime, QStringLiteral("9"));
        keyClick(dialog.eSecondTime, Qt::Key_Escape);
    });
    click(form->btnDisplayTime);
    EXPECT_EQ(dialogsShown, 3);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(editorText(), "{1}{30}First line\r\n{30}{60}Second|line\r\n{60}{110}Third");
}

TEST_F(TextToolCommandsTest, RemoveCommentsRunsWithTheTickedBoxes)
{
    ASSERT_TRUE(openActive("1\r\n00:00:01,000 --> 00:00:02,000\r\nHi <i>there</i>\r\n\r\n"
                           "2\r\n00:00:03,000 --> 00:00:04,000\r\n[MUSIC]\r\n\r\n"
                           "3\r\n00:00:05,000 --> 00:00:06,000\r\nBye\r\n",
                           "film.srt"));
    const QString before = editorText();
    whenShown<TRemoveCommentsForm>([](TRemoveCommentsForm &dialog) { keyClick(dialog.btnCancel, Qt::Key_Escape); });
    click(form->btnRemoveComments);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(editorText(), before);

    // Angle brackets kept: the note goes, and its emptied subtitle.
    whenShown<TRemoveCommentsForm>([](TRemoveCommentsForm &dialog) {
        // The box starts ticked, so this click unticks it and <i> stays.
        dialog.cbRemove3->click();
        keyClick(dialog.btnOK, Qt::Key_Return);
    });
    click(form->btnRemoveComments);
    EXPECT_EQ(dialogsShown, 2);
    EXPECT_EQ(editorText(), "1\r\n00:00:01,000 --> 00:00:02,000\r\nHi <i>there</i>\r\n\r\n"
                            "2\r\n00:00:05,000 --> 00:00:06,000\r\nBye\r\n");
    EXPECT_EQ(dialogs.texts(), QStringList{"I've made 2 changes"});
    EXPECT_TRUE(form->sbSave->isEnabled());
}

TEST_F(TextToolCommandsTest, SplitOffersTheMiddleOfTheVideoBesideTheSubtitle)
{
    const QString ffmpeg = ffmpegProgram();
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed: no video can be made";
    // The film has the folder and base name of film.sub, and it has to exist before the subtitle
    // is opened.
    ASSERT_TRUE(makeVideo(ffmpeg, testPicture("25", "4") + QStringList{"-c:v", "mpeg4"},
                          folder.path(QStringLiteral("film.avi"))));
    // Static, because form is a fixture member that lives longer than the locals of this test and
    // is given the address of the probe.
    static const VideoFileProbe video;
    form = std::make_unique<TMainForm>(*store, settings, texts,
                                       MainFormServices{.dialogs = &dialogs, .files = &files, .videoProbe = &video});
    ASSERT_TRUE(openActive("{10}{20}First\r\n{30}{40}Second\r\n", "film.sub"));
    // The film the opening found lasts 4 s: the split starts at its middle,
    // not at the middle of the subtitle (frame 25).
    QString frame;
    whenShown<TSplitSubtitleForm>([&](TSplitSubtitleForm &dialog) {
        frame = dialog.eFrameNumber->text();
        click(dialog.btnCancel);
    });
    click(form->btnSplitSubtitle);
    // Half of 4 s is 2000 ms, which at 25 fps is frame 50.
    EXPECT_EQ(frame, QStringLiteral("50"));
}

TEST_F(TextToolCommandsTest, SplitWritesTheFilesReportsThemAndKeepsTheSegmentText)
{
    ASSERT_TRUE(openActive(SubRipSample, "film.srt"));
    whenShown<TSplitSubtitleForm>([](TSplitSubtitleForm &dialog) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.eTimeValue->hasFocus(); }, 5000));
        EXPECT_TRUE(dialog.rbAtTime->isChecked());
        retype(dialog.eTimeValue, QStringLiteral("00:00:02,500"));
        retype(dialog.eSegmentText, QStringLiteral("Disc"));
        keyClick(dialog.eSegmentText, Qt::Key_Return);
    });
    click(form->btnSplitSubtitle);
    EXPECT_EQ(dialogsShown, 1);
    // Base name, space, segment text, part number and extension make up the names.
    const QString first = folder.path("film Disc1.srt");
    const QString second = folder.path("film Disc2.srt");
    EXPECT_EQ(dialogs.texts(),
              QStringList{"\"film.srt\" was split into\r\n\"" + first + "\" and \"" + second + "\""});
    EXPECT_EQ(TempFolder::read(first), "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n");
    // Times in the second part count from the split: 3000 - 2500 = 500 ms and 4000 - 2500 = 1500
    // ms.
    EXPECT_TRUE(TempFolder::read(second).startsWith("1\r\n00:00:00,500 --> 00:00:01,500\r\nWorld\r\n\r\n2\r\n"));
    EXPECT_EQ(settings.SegmentText, "Disc");
    EXPECT_EQ(store->SplitPoint, 2500);

    // The moment is kept for the next run; Cancel keeps the segment text
    // typed, an empty one becomes "CD".
    dialogs.shown.clear();
    whenShown<TSplitSubtitleForm>([](TSplitSubtitleForm &dialog) {
        EXPECT_EQ(dialog.eTimeValue->text(), "00:00:02,500");
        EXPECT_EQ(dialog.eSegmentText->text(), "Disc");
        dialog.eSegmentText->clear();
        dialog.btnCancel->click();
    });
    click(form->btnSplitSubtitle);
    EXPECT_EQ(dialogsShown, 2);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(settings.SegmentText, "CD");

    // A new document starts without a moment.
    form->CloseFileMenuClick();
    // 0 stands for no moment, which makes the split dialog work out a default again.
    EXPECT_EQ(store->SplitPoint, 0);
}

TEST_F(TextToolCommandsTest, SplitOfADocumentEmptiedByRemoveCommentsOnlyNotices)
{
    ASSERT_TRUE(openActive("{1}{25}[laughs]\r\n{30}{50}[door slams]\r\n", "film.sub"));
    whenShown<TRemoveCommentsForm>([](TRemoveCommentsForm &dialog) { keyClick(dialog.btnOK, Qt::Key_Return); });
    click(form->btnRemoveComments);
    // Both texts were nothing but notes, so no record is left, yet the button stays enabled and
    // the command itself has to refuse.
    ASSERT_EQ(store->RecordCount, 0);
    ASSERT_TRUE(form->btnSplitSubtitle->isEnabled());

    // A dialog that came up anyway, at either click, is cancelled.
    for (int i = 0; i < 2; ++i)
        whenShown<TSplitSubtitleForm>([](TSplitSubtitleForm &dialog) { dialog.btnCancel->click(); });
    dialogs.shown.clear();
    // Ten seconds keep the next click apart from the earlier ones; the notice comes with the click
    // after it, at the same clock time.
    clock = clock.addSecs(10);
    click(form->btnSplitSubtitle);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(u'|').toStdString();
    click(form->btnSplitSubtitle);
    EXPECT_EQ(dialogs.texts(), QStringList{"Please load a subtitle!"});
    EXPECT_EQ(dialogsShown, 1) << "only the dialog of Remove comments";
}

TEST_F(TextToolCommandsTest, WithoutADocumentNoDialogOpens)
{
    form->show();
    for (QWidget *button : {static_cast<QWidget *>(form->btnDisplayTime), static_cast<QWidget *>(form->btnSplitSubtitle),
                            static_cast<QWidget *>(form->btnRemoveComments)}) {
        dialogs.shown.clear();
        clock = clock.addSecs(10);
        // click() does nothing on a disabled button, so the notice below also shows that the
        // button is enabled with no document.
        static_cast<QPushButton *>(button)->click();
        EXPECT_TRUE(dialogs.shown.isEmpty());
        static_cast<QPushButton *>(button)->click();
        EXPECT_EQ(dialogs.texts(), QStringList{"Please load a subtitle!"});
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace tolvane::test
