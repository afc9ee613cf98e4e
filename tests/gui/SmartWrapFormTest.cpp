/*
 * Exercises the smart wrap dialog apart from the wrapping itself: its defaults and texts, the
 * controls each method enables, how the number boxes filter and correct input, and how Enter, OK
 * and the font button act. showDialog supplies the window's dialog, which the tests work with
 * clicks and key presses; they then check the controls, the scripted message log and what
 * settings() returns. The boxes are corrected when the focus leaves them, so the dialog has to be
 * active before anything is typed. The last test uses real message boxes, because there an error
 * interrupts a mouse click halfway.
 */
#include "MainFormFixture.h"

#include "texttools/SmartWrapForm.h"
#include "ui/MessageBoxDialogs.h"
#include "support/ScriptedPlayerFontDialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace tolvane::test {
namespace {

const QString NotInteger = QStringLiteral("Please input a integer value!");
// Belongs to eNumber alone, with both ends allowed; eProcent is brought into its own range, 1 to
// 100, without a message.
const QString OutOfRange = QStringLiteral("The value should be between 20 and 100!");

// The dialog on its own, shown and active, so that the focus really moves
// between its controls and the boxes see themselves left.
class SmartWrapFormTest : public MainFormFixture {
protected:
    // The window's one dialog, as it makes it on a screen of 1024x768.
    SmartWrapFormTest()
    {
        // Has to come before the first get, which would otherwise not use this factory. The dialog
        // works on the window's own font, so a confirmed choice shows up in form->playerFont().
        form->forms().define<TSmartWrapForm>([this](QWidget *owner) {
            return new TSmartWrapForm(texts, dialogs, form->playerFont(), fontDialog, QSize(1024, 768), owner);
        });
    }

    // Hands out the registry's one dialog, so values from an earlier call in the same test are
    // still in it. A test that loops over cases has to set the method and the box each time.
    TSmartWrapForm &showDialog()
    {
        TSmartWrapForm &dialog = form->forms().get<TSmartWrapForm>();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // An ASSERT cannot be used in a function that returns a value, so a test carries on after
        // a failure here.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        return dialog;
    }

    // Goes to whichever widget has the focus, so the dialog must be active and the focus already
    // in the intended box; without a focus widget there is nothing to send the key to.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        keyClick(QApplication::focusWidget(), key, modifiers);
    }

    ScriptedPlayerFontDialog fontDialog;
};

TEST_F(SmartWrapFormTest, StartsByDisplayWidthWithItsDefaultsAndTexts)
{
    TSmartWrapForm &dialog = showDialog();
    EXPECT_TRUE(dialog.cbByDisplayResolution->isChecked());
    EXPECT_FALSE(dialog.rbByNumbers->isChecked());
    EXPECT_EQ(dialog.eNumber->text(), "40");
    EXPECT_FALSE(dialog.eNumber->isEnabled());
    EXPECT_EQ(dialog.eNumber->maxLength(), 3);
    EXPECT_EQ(dialog.eProcent->text(), "99");
    EXPECT_EQ(dialog.eProcent->maxLength(), 3);
    EXPECT_TRUE(dialog.eProcent->isEnabled());
    EXPECT_EQ(dialog.cbChooseResolution->currentText(), "1024x768");
    // With the focus on OK, Enter accepts the defaults straight away.
    EXPECT_EQ(QApplication::focusWidget(), dialog.btnOK);

    EXPECT_EQ(dialog.windowTitle(), "Smart wrap");
    EXPECT_EQ(dialog.gbDisplayResolutionRect->title(), "Display resolution");
    EXPECT_EQ(dialog.DisplayZoneLabel->text(), "Display zone");
    // QRect::right() is the last pixel inside the label, hence the 1; the 10 is the gap. A label
    // at x 20 that is 70 wide has right() 89, which puts the box at 100.
    EXPECT_EQ(dialog.DisplayZoneLabel->geometry().right() + 1 + 10, dialog.eProcent->x());
    EXPECT_EQ(dialog.ProcentLabel->text(), "%");
    EXPECT_EQ(dialog.btnOK->text(), "OK  ");
    EXPECT_EQ(dialog.btnCancel->text(), "Cancel");
    EXPECT_EQ(dialog.cbByDisplayResolution->text(), "By display resolution and player font");
    EXPECT_EQ(dialog.rbByNumbers->text(), "By numbers of characters:");
    EXPECT_EQ(dialog.btnChooseFont->text(), "Font...");
    EXPECT_EQ(dialog.btnChooseFont->toolTip(), "Select the font for displayed subtitles in video player");

    const SmartWrapSettings settings = dialog.settings();
    EXPECT_EQ(settings.method, WrapMethod::ByDisplayWidth);
    EXPECT_EQ(settings.resolutionWidth, 1024);
    EXPECT_EQ(settings.zonePercent, 99);
    EXPECT_EQ(settings.font, PlayerFont());

    // A language change reaches the dialog through the registry.
    form->changeTexts([](InterfaceTexts &changed) {
        changed.setText(TextKey::T4, QStringLiteral("Chytré zalomení"));
        changed.setText(TextKey::L17, QStringLiteral("Zobrazovací zóna obrazovky"));
    });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Chytré zalomení"));
    // The longer text needs a wider label, so the gap holds only if the controls are placed again
    // after the change. Whether the label or the box moves is left open.
    EXPECT_EQ(dialog.DisplayZoneLabel->geometry().right() + 1 + 10, dialog.eProcent->x());
}

TEST_F(SmartWrapFormTest, ResolutionListGainsTheScreenSizeWhenItLacksIt)
{
    // The fixed list has 16 entries. 1366x768 is not among them and makes a 17th; the other two
    // are, and must not be listed twice.
    struct Case {
        QSize screen;
        int count;
        const char *chosen;
    } cases[] = {
        {QSize(1366, 768), 17, "1366x768"},
        {QSize(1920, 1080), 16, "1920x1080"},
        {QSize(640, 480), 16, "640x480"},
    };
    for (const Case &c : cases) {
        // Made directly rather than through the registry, because each case needs a new dialog for
        // its own screen size.
        TSmartWrapForm dialog(texts, dialogs, form->playerFont(), fontDialog, c.screen);
        QStringList items;
        for (int i = 0; i < dialog.cbChooseResolution->count(); ++i)
            items.append(dialog.cbChooseResolution->itemText(i));
        EXPECT_EQ(items.size(), c.count) << c.chosen;
        // The fixed entries keep their places, so an added screen size can only stand at the end.
        EXPECT_EQ(items.mid(0, 16), SmartWrapResolutions()) << c.chosen;
        EXPECT_EQ(dialog.cbChooseResolution->currentText(), QString::fromLatin1(c.chosen));
        EXPECT_EQ(dialog.settings().resolutionWidth, c.screen.width());
    }
}

TEST_F(SmartWrapFormTest, MethodButtonsSwitchTheControlsTheyUse)
{
    TSmartWrapForm &dialog = showDialog();
    click(dialog.rbByNumbers);
    EXPECT_TRUE(dialog.rbByNumbers->isChecked());
    EXPECT_TRUE(dialog.eNumber->isEnabled());
    // Choosing the method also moves the focus to its box, so the number can be typed at once.
    EXPECT_EQ(QApplication::focusWidget(), dialog.eNumber);
    for (QWidget *control : std::initializer_list<QWidget *>{dialog.gbDisplayResolutionRect, dialog.cbChooseResolution,
                                                             dialog.btnChooseFont, dialog.ProcentLabel,
                                                             dialog.DisplayZoneLabel, dialog.eProcent})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(dialog.settings().method, WrapMethod::ByCharacters);

    click(dialog.cbByDisplayResolution);
    EXPECT_FALSE(dialog.eNumber->isEnabled());
    for (QWidget *control : std::initializer_list<QWidget *>{dialog.gbDisplayResolutionRect, dialog.cbChooseResolution,
                                                             dialog.btnChooseFont, dialog.ProcentLabel,
                                                             dialog.DisplayZoneLabel, dialog.eProcent})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(dialog.settings().method, WrapMethod::ByDisplayWidth);
    // eNumber lost the focus on the way back, but its default of 40 is within the range, so
    // leaving it raises no message.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(SmartWrapFormTest, NumberBoxesTakeOnlyDigitsAndTheEditingKeys)
{
    TSmartWrapForm &dialog = showDialog();
    click(dialog.rbByNumbers);
    for (QLineEdit *box : {dialog.eNumber, dialog.eProcent}) {
        // eProcent is disabled while wrapping goes by characters, so the method has to change
        // before it can be typed in.
        if (box == dialog.eProcent)
            click(dialog.cbByDisplayResolution);
        retype(box, QStringLiteral("a5 -x,7."));
        EXPECT_EQ(box->text(), "57");
        press(Qt::Key_A, Qt::ControlModifier); // select all is not among the keys
        EXPECT_FALSE(box->hasSelectedText());
        // Takes out just the 7. Had Ctrl+A selected the text, the box would now be empty.
        press(Qt::Key_Backspace);
        EXPECT_EQ(box->text(), "5");
        box->selectAll();
        press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), "5");
        // Drops the selection and puts the cursor at the end, so the paste adds to the text: 5 and
        // 5 give 55. Over a selection it would give 5 again.
        press(Qt::Key_End);
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), "55");
        box->selectAll();
        press(Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(box->text(), "");
        keyClicks(box, QStringLiteral("64"));
        EXPECT_EQ(box->text(), "64");
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(SmartWrapFormTest, LeavingABoxCorrectsWhatItHolds)
{
    // The cases share one dialog, so each starts from what the last one left. That shows where an
    // empty box gets its number: eNumber goes to its default 40 although it held 100 just before,
    // and eProcent to 99 although it held 7. "007" becomes "7" because the box is rewritten from
    // the number it was read as.
    struct Case {
        bool characters; // eNumber, else eProcent
        const char *typed;
        const char *shown;
        std::optional<QString> message;
    } cases[] = {
        {true, "5", "20", OutOfRange},
        {true, "19", "20", OutOfRange},
        {true, "20", "20", std::nullopt},
        {true, "100", "100", std::nullopt},
        {true, "101", "100", OutOfRange},
        {true, "999", "100", OutOfRange},
        {true, "", "40", NotInteger},
        {false, "0", "1", std::nullopt},
        {false, "150", "100", std::nullopt},
        {false, "007", "7", std::nullopt},
        {false, "", "99", NotInteger},
    };
    TSmartWrapForm &dialog = showDialog();
    for (const Case &c : cases) {
        dialogs.shown.clear();
        QLineEdit *box = c.characters ? dialog.eNumber : dialog.eProcent;
        // This may take the focus out of the other box, but the case before has already corrected
        // that one, so it adds no message to the log just cleared.
        click(c.characters ? dialog.rbByNumbers : dialog.cbByDisplayResolution);
        retype(box, QString::fromLatin1(c.typed));
        // An empty text sends no key, so the old text is still there, selected, and Backspace
        // removes it.
        if (c.typed[0] == 0)
            press(Qt::Key_Backspace);
        // Nothing is corrected while the focus stays in the box: "5" and "999" stand as typed
        // until Tab.
        ASSERT_EQ(box->text(), QString::fromLatin1(c.typed));
        press(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), box) << c.typed;
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(dialogs.texts(), c.message ? QStringList{*c.message} : QStringList()) << c.typed;
        const SmartWrapSettings settings = dialog.settings();
        EXPECT_EQ(c.characters ? settings.characters : settings.zonePercent, box->text().toInt()) << c.typed;
    }
}

TEST_F(SmartWrapFormTest, EnterChecksTheBoxAndConfirmsTheDialog)
{
    struct Case {
        bool characters;
        const char *typed;
        const char *shown;
        std::optional<QString> message;
    } cases[] = {
        {true, "7", "20", OutOfRange},
        {true, "64", "64", std::nullopt},
        {false, "0", "1", std::nullopt},
        {false, "", "99", NotInteger},
    };
    for (const Case &c : cases) {
        dialogs.shown.clear();
        // Shown again for each case, because Enter closes it.
        TSmartWrapForm &dialog = showDialog();
        QLineEdit *box = c.characters ? dialog.eNumber : dialog.eProcent;
        click(c.characters ? dialog.rbByNumbers : dialog.cbByDisplayResolution);
        retype(box, QString::fromLatin1(c.typed));
        if (c.typed[0] == 0)
            press(Qt::Key_Backspace);
        // A single Enter does both steps. A wrong value does not keep the dialog open: 7 becomes
        // 20 with a message, and the dialog is still accepted.
        press(Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible()) << c.typed;
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(dialogs.texts(), c.message ? QStringList{*c.message} : QStringList()) << c.typed;
        const SmartWrapSettings settings = dialog.settings();
        EXPECT_EQ(c.characters ? settings.characters : settings.zonePercent, box->text().toInt()) << c.typed;
    }
}

TEST_F(SmartWrapFormTest, PressingOkFromABoxChecksItBeforeTheDialogCloses)
{
    TSmartWrapForm &dialog = showDialog();
    click(dialog.rbByNumbers);
    retype(dialog.eNumber, QStringLiteral("250"));
    // The box is left before the button acts, so 250 has become 100 by the time the dialog is
    // accepted and settings() is read.
    click(dialog.btnOK);
    EXPECT_EQ(dialogs.texts(), QStringList{OutOfRange});
    EXPECT_EQ(dialog.eNumber->text(), "100");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.settings().characters, 100);
}

TEST_F(SmartWrapFormTest, FontButtonReplacesThePlayerFontOnlyWhenConfirmed)
{
    TSmartWrapForm &dialog = showDialog();
    PlayerFont chosen;
    chosen.family = QStringLiteral("DejaVu Serif");
    chosen.pixelSize = 48;
    chosen.bold = true;
    // The first click gets a cancelled dialog, the second the chosen font.
    fontDialog.choices = {std::nullopt, chosen};

    click(dialog.btnChooseFont);
    EXPECT_EQ(form->playerFont(), PlayerFont());
    click(dialog.btnChooseFont);
    EXPECT_EQ(form->playerFont(), chosen);
    EXPECT_EQ(dialog.settings().font, chosen);
    // The second opening still starts from the default font, as the cancelled one changed nothing.
    EXPECT_EQ(fontDialog.openedWith, (QList<PlayerFont>{PlayerFont(), PlayerFont()}));
    EXPECT_TRUE(dialog.isVisible());
}

// The window's own message boxes, answered as a person does: the press on
// OK takes the focus out of the box, whose error comes up while the mouse
// button is still down; the person lets go of it while the message is on
// the screen and then answers the message.
TEST(SmartWrapFormWithMessageBoxes, ErrorWhileLeavingTheBoxForOkIsShownOnceAndTheClickCompletes)
{
    auto store = std::make_unique<DocumentStore>();
    InterfaceTexts texts;
    QWidget owner;
    ModalState modal;
    MessageBoxDialogs messages(*store, modal, texts, &owner);
    PlayerFont font;
    ScriptedPlayerFontDialog fontDialog;
    TSmartWrapForm dialog(texts, messages, font, fontDialog, QSize(800, 600));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The mouse events go to the native window rather than to the button, so that Qt itself moves
    // the focus and finds the button under the cursor, as with a real mouse.
    QWindow *window = dialog.windowHandle();
    ASSERT_NE(window, nullptr);

    QStringList seen;
    QTimer person;
    // The position is in the dialog's coordinates because the events are sent to its window.
    const QPoint ok = dialog.btnOK->mapTo(&dialog, dialog.btnOK->rect().center());
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Each message answered is noted, so an error shown twice would leave two entries.
        seen.append(box->text());
        // Sent while the message is still open, and to the dialog's window, not the message box:
        // this is the release that belongs to the press on OK.
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, ok);
        box->accept();
    });
    // Has to run before the press, which brings up the message that only this timer answers.
    person.start(20);

    dialog.eProcent->setFocus(Qt::MouseFocusReason);
    dialog.eProcent->selectAll();
    // The emptied box is what makes leaving it an error.
    keyClick(dialog.eProcent, Qt::Key_Backspace);
    QTest::mouseMove(window, ok);
    // Only the press is sent here; the timer sends the release.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, ok);
    // The click may complete only after the message has closed, so the test keeps events running,
    // for at most five seconds, until the dialog hides.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));

    EXPECT_EQ(seen, QStringList{NotInteger});
    EXPECT_EQ(dialog.eProcent->text(), "99");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // A button that lost the release to the message box would still be down.
    EXPECT_FALSE(dialog.btnOK->isDown());
    // The modal flag must be lowered again once the message has been answered.
    EXPECT_FALSE(modal.active);
}

} // namespace
} // namespace tolvane::test
