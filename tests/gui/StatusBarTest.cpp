#include "MainFormFixture.h"

#include "widgets/ElidingLabel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>

namespace tolvane::test {
namespace {

// The status bar as the user reads it: caret, subtitle, verification and
// encoding, once the window has shown what the last input set off.
struct Status {
    QString caret;
    QString subtitle;
    QString verification;
    QString encoding;

    bool operator==(const Status &) const = default;
};

void PrintTo(const Status &s, std::ostream *os)
{
    *os << '{' << s.caret.toStdString() << " | " << s.subtitle.toStdString() << " | "
        << s.verification.toStdString() << " | " << s.encoding.toStdString() << '}';
}

const QString Verified = QStringLiteral("Verified");
const QString Edited = QString::fromUtf16(u"Edited \u2014 verify with Ctrl+Q");

class StatusBarTest : public MainFormFixture {
protected:
    Status status()
    {
        // The status bar shows what a key set off when the window is next idle.
        QTest::qWait(0);
        const auto label = [this](const char *name) {
            const QLabel *found = form->statusBar()->findChild<QLabel *>(QLatin1String(name));
            return found ? found->text() : QStringLiteral("<no label>");
        };
        return {label("CaretLabel"), label("SubtitleLabel"), label("VerificationLabel"), label("EncodingLabel")};
    }

    // A left click on the editor at the column of a line (both 0-based), as
    // the window system delivers it.
    void clickAt(int block, int column)
    {
        QTextCursor place(form->reManualEditZone->document()->findBlockByNumber(block));
        place.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
        form->reManualEditZone->ensureCursorVisible();
        const QRect caret = form->reManualEditZone->cursorRect(place);
        QWidget *viewport = form->reManualEditZone->viewport();
        const QPoint point = viewport->mapTo(form.get(), QPoint(caret.left() + 1, caret.center().y()));
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
    }

    void press(Qt::Key key, int times = 1)
    {
        for (int k = 0; k < times; ++k)
            QTest::keyClick(form->reManualEditZone, key);
    }
};

TEST_F(StatusBarTest, ClicksAndArrowsTellTheSubtitleAndItsTimesInSubRipForm)
{
    form->resize(800, 600);
    ASSERT_TRUE(openActive(SubRipSample, "film.srt"));
    EXPECT_EQ(status(), (Status{"Line 1, Column 1", "Subtitle 1 of 3: 00:00:01,000 --> 00:00:02,000", Verified,
                                "Windows-1250"}));

    // "World", the text of the second subtitle.
    clickAt(6, 3);
    EXPECT_EQ(status().caret, "Line 7, Column 4");
    EXPECT_EQ(status().subtitle, "Subtitle 2 of 3: 00:00:03,000 --> 00:00:04,000");
    // The blank line after it still belongs to it, the next number line not.
    press(Qt::Key_Down);
    EXPECT_EQ(status().subtitle, "Subtitle 2 of 3: 00:00:03,000 --> 00:00:04,000");
    press(Qt::Key_Down);
    EXPECT_EQ(status().caret, "Line 9, Column 2");
    EXPECT_EQ(status().subtitle, "Subtitle 3 of 3: 00:00:05,000 --> 00:00:06,500");
    press(Qt::Key_Down, 2);
    EXPECT_TRUE(status().caret.startsWith("Line 11, ")) << status().caret.toStdString();
    EXPECT_EQ(status().subtitle, "Subtitle 3 of 3: 00:00:05,000 --> 00:00:06,500");
    // Up and down keep the caret's place across the line in pixels.
    press(Qt::Key_Up, 8);
    EXPECT_TRUE(status().caret.startsWith("Line 3, ")) << status().caret.toStdString();
    EXPECT_EQ(status().subtitle, "Subtitle 1 of 3: 00:00:01,000 --> 00:00:02,000");
    press(Qt::Key_Home);
    EXPECT_EQ(status().caret, "Line 3, Column 1");
    press(Qt::Key_End);
    EXPECT_EQ(status().caret, "Line 3, Column 6");
    press(Qt::Key_Left, 2);
    EXPECT_EQ(status().caret, "Line 3, Column 4");
    press(Qt::Key_Up);
    EXPECT_EQ(status().subtitle, "Subtitle 1 of 3: 00:00:01,000 --> 00:00:02,000");
    clickAt(9, 0);
    EXPECT_EQ(status().subtitle, "Subtitle 3 of 3: 00:00:05,000 --> 00:00:06,500");
    EXPECT_EQ(status().verification, Verified);
}

TEST_F(StatusBarTest, ClicksAndArrowsTellTheFramesAndTimesInMicroDvdForm)
{
    form->resize(800, 600);
    ASSERT_TRUE(openActive(MicroDvdSample));
    EXPECT_EQ(status(), (Status{"Line 1, Column 1", "Subtitle 1 of 3: {1}{25} 00:00:00,040 --> 00:00:01,000",
                                Verified, "Windows-1250"}));
    clickAt(1, 5);
    EXPECT_EQ(status().caret, "Line 2, Column 6");
    EXPECT_EQ(status().subtitle, "Subtitle 2 of 3: {30}{50} 00:00:01,200 --> 00:00:02,000");
    press(Qt::Key_Down);
    EXPECT_EQ(status().subtitle, "Subtitle 3 of 3: {60}{80} 00:00:02,400 --> 00:00:03,200");
    press(Qt::Key_Up, 2);
    EXPECT_EQ(status().subtitle, "Subtitle 1 of 3: {1}{25} 00:00:00,040 --> 00:00:01,000");

    // The other form by its button: the same subtitle in times.
    clickAt(1, 0);
    click(form->rbSubRip);
    ASSERT_TRUE(form->rbSubRip->isChecked());
    clickAt(6, 2);
    EXPECT_EQ(status().subtitle, "Subtitle 2 of 3: 00:00:01,200 --> 00:00:02,000");
    press(Qt::Key_Down, 3);
    EXPECT_EQ(status().subtitle, "Subtitle 3 of 3: 00:00:02,400 --> 00:00:03,200");
    // And back: frames again, from the records.
    click(form->rbMicroDVD);
    ASSERT_TRUE(form->rbMicroDVD->isChecked());
    clickAt(2, 0);
    EXPECT_EQ(status().subtitle, "Subtitle 3 of 3: {60}{80} 00:00:02,400 --> 00:00:03,200");
}

TEST_F(StatusBarTest, TheFilmsFrameRateGivesTheFramesOtherTimesOnceTheBoxIsLeft)
{
    form->resize(800, 600);
    ASSERT_TRUE(openActive(MicroDvdSample));
    clickAt(1, 0);
    QComboBox *rate = form->timingPanels()->cbChooseFrameRate;
    retype(rate->lineEdit(), QStringLiteral("50"));
    // Not applied while it is typed.
    EXPECT_EQ(status().subtitle, "Subtitle 2 of 3: {30}{50} 00:00:01,200 --> 00:00:02,000");
    // Back in the editor, the caret where it was.
    clickAt(1, 0);
    EXPECT_EQ(status().subtitle, "Subtitle 2 of 3: {30}{50} 00:00:00,600 --> 00:00:01,000");
    EXPECT_EQ(status().verification, Verified);
}

TEST_F(StatusBarTest, TypingTellsTheLinesAsTheyStandUntilCtrlQVerifiesThem)
{
    form->resize(800, 600);
    ASSERT_TRUE(openActive(MicroDvdSample));
    // The second subtitle starts at frame 40 instead of 30.
    clickAt(1, 0);
    press(Qt::Key_Delete, 4);
    keyClicks(form->reManualEditZone, QStringLiteral("{40}"));
    EXPECT_EQ(status(), (Status{"Line 2, Column 5", "Subtitle 2 of 3: {40}{50} 00:00:01,600 --> 00:00:02,000",
                                Edited, "Windows-1250"}));
    // A new subtitle after the last one, typed on a line of its own.
    press(Qt::Key_Down);
    press(Qt::Key_End);
    press(Qt::Key_Return);
    EXPECT_EQ(status().subtitle, "Subtitle - of 3");
    keyClicks(form->reManualEditZone, QStringLiteral("{90}{100}Four"));
    EXPECT_EQ(status().caret, "Line 4, Column 14");
    EXPECT_EQ(status().subtitle, "Subtitle 4 of 4: {90}{100} 00:00:03,600 --> 00:00:04,000");
    // A line opened above the first one moves every subtitle down a line.
    clickAt(0, 0);
    press(Qt::Key_Return);
    EXPECT_EQ(status().subtitle, "Subtitle 1 of 4: {1}{25} 00:00:00,040 --> 00:00:01,000");
    press(Qt::Key_Up);
    EXPECT_EQ(status().subtitle, "Subtitle - of 4");
    press(Qt::Key_Delete);
    clickAt(3, 0);
    EXPECT_EQ(status().subtitle, "Subtitle 4 of 4: {90}{100} 00:00:03,600 --> 00:00:04,000");

    QTest::keyClick(form->reManualEditZone, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(store->Verified);
    clickAt(3, 0);
    EXPECT_EQ(status().subtitle, "Subtitle 4 of 4: {90}{100} 00:00:03,600 --> 00:00:04,000");
    EXPECT_EQ(status().verification, Verified);
    clickAt(1, 0);
    EXPECT_EQ(status().subtitle, "Subtitle 2 of 4: {40}{50} 00:00:01,600 --> 00:00:02,000");
}

TEST_F(StatusBarTest, LinesTypedIntoASubRipBlockMoveTheSubtitlesAfterIt)
{
    form->resize(800, 600);
    ASSERT_TRUE(openActive(SubRipSample, "film.srt"));
    // A second text line for "Hello", then a time typed over.
    clickAt(2, 5);
    press(Qt::Key_Return);
    keyClicks(form->reManualEditZone, QStringLiteral("there"));
    EXPECT_EQ(status().subtitle, "Subtitle 1 of 3: 00:00:01,000 --> 00:00:02,000");
    clickAt(7, 0);
    EXPECT_EQ(status().caret, "Line 8, Column 1");
    EXPECT_EQ(status().subtitle, "Subtitle 2 of 3: 00:00:03,000 --> 00:00:04,000");
    // The end time of the second subtitle, its last digit typed again.
    clickAt(6, 29);
    press(Qt::Key_Backspace);
    EXPECT_EQ(status().subtitle, "Subtitle 2 of 3");
    keyClicks(form->reManualEditZone, QStringLiteral("5"));
    EXPECT_EQ(status().subtitle, "Subtitle 2 of 3: 00:00:03,000 --> 00:00:04,005");
    EXPECT_EQ(status().verification, Edited);
    clickAt(11, 0);
    EXPECT_EQ(status().subtitle, "Subtitle 3 of 3: 00:00:05,000 --> 00:00:06,500");
}

TEST_F(StatusBarTest, AFileThatFailsTheVerificationIsNotVerifiedAndAClosedOneTellsNothing)
{
    ASSERT_TRUE(openActive("{1}{25}First\r\n{30}{50}Second\r\n{60}{80\r\n{90}{100}Fourth\r\n"));
    EXPECT_EQ(status().verification, QString::fromUtf16(u"Not verified \u2014 verify with Ctrl+Q"));
    // The fault's line is written as it stands: no end frame to read.
    EXPECT_EQ(status().caret, "Line 3, Column 8");
    EXPECT_EQ(status().subtitle, "Subtitle 3 of 4");

    form->CloseFileMenuClick();
    ASSERT_FALSE(store->DocumentLoaded);
    EXPECT_EQ(status(), (Status{"", "", "", ""}));
}

TEST_F(StatusBarTest, TheStatusBarSpeaksTheChosenLanguage)
{
    form->setLanguageFolders({QStringLiteral(TOLVANE_LANG_DIR)});
    ASSERT_TRUE(openActive(SubRipSample, "film.srt"));
    int czech = 0;
    while (czech < form->languages().size() && form->languages()[czech].name != QLatin1String("Czech"))
        ++czech;
    ASSERT_LT(czech, 9);
    QTest::keyClick(form->reManualEditZone, Qt::Key(Qt::Key_1 + czech), Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(form->FileMenu->title(), QStringLiteral("Soubor"));
    EXPECT_EQ(status().caret, QString::fromUtf16(u"\u0158\u00E1dek 1, Sloupec 1"));
    EXPECT_EQ(status().subtitle, "Titulek 1 z 3: 00:00:01,000 --> 00:00:02,000");
    EXPECT_EQ(status().verification, QString::fromUtf16(u"Ov\u011B\u0159eno"));
    keyClicks(form->reManualEditZone, QStringLiteral("x"));
    EXPECT_EQ(status().verification, QString::fromUtf16(u"Upraveno \u2014 ov\u011B\u0159te kl\u00E1vesou Ctrl+Q"));
}

// At the window's own size each part of the status bar shows its whole
// text, in English and in Czech (the longest language shipped), the
// encoding at the right; on a screen too narrow for that only the subtitle
// gives way, ending in "…". With TOLVANE_SCREENSHOTS set to a folder, the
// window is saved there as status-bar-<language>.png.
TEST_F(StatusBarTest, EveryPartShowsItsWholeTextAtTheWindowsSize)
{
    form->setLanguageFolders({QStringLiteral(TOLVANE_LANG_DIR)});
    const QByteArray subtitle = "1\r\n00:00:01,200 --> 00:00:04,100\r\nWhere were you last night?\r\n\r\n"
                                "2\r\n00:00:04,500 --> 00:00:07,000\r\nOut. With friends.\r\nNobody you know.\r\n\r\n"
                                "3\r\n00:00:07,800 --> 00:00:10,300\r\n<i>The rain had not stopped for days.</i>\r\n";
    ASSERT_TRUE(openActive(subtitle, "film.srt"));
    const auto menuKey = [this](const char *name) {
        int item = 0;
        while (item < form->languages().size() && form->languages()[item].name != QLatin1String(name))
            ++item;
        return Qt::Key(Qt::Key_1 + item);
    };
    const QString shots = qEnvironmentVariable("TOLVANE_SCREENSHOTS");
    for (const char *language : {"English", "Czech"}) {
        SCOPED_TRACE(language);
        QTest::keyClick(form->reManualEditZone, menuKey(language), Qt::ControlModifier | Qt::AltModifier);
        ASSERT_EQ(form->FileMenu->title(), language == QLatin1String("Czech") ? "Soubor" : "File");
        clickAt(6, 10);
        keyClicks(form->reManualEditZone, QStringLiteral(" "));
        press(Qt::Key_Backspace);
        // The window takes its new width over a few turns of the event loop.
        QTest::qWait(100);
        EXPECT_TRUE(status().subtitle.contains(QStringLiteral("00:00:04,500 --> 00:00:07,000")));
        const QStatusBar *bar = form->statusBar();
        int right = 0;
        for (const char *name : {"CaretLabel", "SubtitleLabel", "VerificationLabel", "EncodingLabel"}) {
            const QLabel *label = bar->findChild<QLabel *>(QLatin1String(name));
            ASSERT_NE(label, nullptr) << name;
            EXPECT_TRUE(label->isVisible()) << name;
            if (const auto *eliding = qobject_cast<const ElidingLabel *>(label)) {
                const QString shown = eliding->shownText();
                EXPECT_TRUE(shown == label->text() || shown.endsWith(QChar(0x2026))) << shown.toStdString();
            } else {
                EXPECT_GE(label->width(), label->sizeHint().width()) << name;
            }
            // Left to right in this order, each within the bar.
            EXPECT_GE(label->x(), right) << name;
            right = label->x() + label->width();
            EXPECT_LE(right, bar->width()) << name;
        }
        if (!shots.isEmpty())
            form->grab().save(shots + QStringLiteral("/status-bar-") + QString::fromLatin1(language).toLower()
                              + QStringLiteral(".png"));
    }
}

} // namespace
} // namespace tolvane::test
