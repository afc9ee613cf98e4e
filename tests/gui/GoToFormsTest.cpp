/*
 * Types into the go-to-line, go-to-frame and go-to-time dialogs and checks what they filter,
 * correct and accept. Characters are filtered as they come in, while the value is checked when the
 * dialog is confirmed or left. A number above the highest is lowered to it and accepted; an empty
 * number or an impossible time brings back the remembered value and keeps the dialog from being
 * accepted.
 */
#include "MainFormFixture.h"

#include "texttools/GoToForms.h"

#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace tolvane::test {
namespace {

// The go-to dialogs on their own, shown without their own event loop.
class GoToFormsTest : public ::testing::Test {
protected:
    // Works for all three dialogs through their common edit(). Since show() returns at once, the
    // test can send keys and look at the fields between them.
    template <typename Form>
    void show(Form &dialog)
    {
        dialog.show();
        dialog.edit()->setFocus();
    }

    InterfaceTexts texts;
};

TEST_F(GoToFormsTest, NumberFieldTakesDigitsUpToTheLengthOfTheHighest)
{
    TGoToLineForm dialog(texts, 7, 120);
    show(dialog);
    EXPECT_EQ(dialog.eLineNumber->text(), QStringLiteral("7"));
    EXPECT_EQ(dialog.eLineNumber->selectedText(), QStringLiteral("7"));
    // The 1 replaces the selected 7, and the letter, signs and spaces are dropped. The highest
    // number, 120, has three digits, so the 4 no longer fits. 123 may stand while typing although
    // it is above 120.
    keyClicks(dialog.eLineNumber, QStringLiteral("1a:.,-2 3 4"));
    EXPECT_EQ(dialog.eLineNumber->text(), QStringLiteral("123"));
    keyClick(dialog.eLineNumber, Qt::Key_Backspace);
    EXPECT_EQ(dialog.eLineNumber->text(), QStringLiteral("12"));
}

TEST_F(GoToFormsTest, ARememberedNumberLongerThanTheFieldAllowsIsShownWhole)
{
    // A frame number reached last is offered by the line dialog.
    TGoToLineForm dialog(texts, 2500, 12);
    show(dialog);
    EXPECT_EQ(dialog.eLineNumber->text(), QStringLiteral("2500"));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // The limit of two digits binds typing, not the text set at the start; Enter then lowers 2500
    // to 12.
    keyClick(dialog.eLineNumber, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dialog.value(), 12);
    EXPECT_EQ(dialog.eLineNumber->text(), QStringLiteral("12"));
}

TEST_F(GoToFormsTest, EnterConfirmsOnlyAValidText)
{
    TGoToLineForm dialog(texts, 3, 50);
    show(dialog);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // The 3 is selected, so one Backspace empties the field.
    keyClick(dialog.eLineNumber, Qt::Key_Backspace);
    keyClick(dialog.eLineNumber, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_FALSE(dialog.textValid());
    EXPECT_EQ(dialog.eLineNumber->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog.eLineNumber->selectedText(), QStringLiteral("3"));
    EXPECT_TRUE(dialog.isVisible());

    keyClick(dialog.eLineNumber, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dialog.value(), 3);
}

TEST_F(GoToFormsTest, EscapeChecksTheFieldAndCloses)
{
    TGoToLineForm dialog(texts, 3, 50);
    show(dialog);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    keyClicks(dialog.eLineNumber, QStringLiteral("99"));
    // Leaving by Escape still corrects the field: 99 becomes 50 before the dialog is rejected.
    keyClick(dialog.eLineNumber, Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_EQ(dialog.eLineNumber->text(), QStringLiteral("50"));
}

TEST_F(GoToFormsTest, EscapeOnTheOkButtonClosesExceptInTheFrameDialog)
{
    TGoToLineForm line(texts, 1, 5);
    show(line);
    QSignalSpy lineRejected(&line, &QDialog::rejected);
    keyClick(line.btnOK, Qt::Key_Escape);
    EXPECT_EQ(lineRejected.count(), 1);

    TGoToFrameForm frame(texts, 1, 500);
    show(frame);
    QSignalSpy frameRejected(&frame, &QDialog::rejected);
    QSignalSpy frameAccepted(&frame, &QDialog::accepted);
    // The frame dialog ignores Escape here, so it must still be open for the Return that follows.
    keyClick(frame.btnOK, Qt::Key_Escape);
    EXPECT_EQ(frameRejected.count(), 0);
    EXPECT_TRUE(frame.isVisible());
    keyClick(frame.btnOK, Qt::Key_Return);
    EXPECT_EQ(frameAccepted.count(), 1);
}

TEST_F(GoToFormsTest, OkChecksATextTypedWithoutLeavingTheField)
{
    TGoToFrameForm dialog(texts, 1, 500);
    show(dialog);
    dialog.eFrameNumber->selectAll();
    keyClicks(dialog.eFrameNumber, QStringLiteral("777"));
    click(dialog.btnOK);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.value(), 500);
}

TEST_F(GoToFormsTest, TimeFieldKeepsTimeCharactersAndChecksTheWholeTime)
{
    TGoToTimeForm dialog(texts, 3723456, false);
    show(dialog);
    EXPECT_EQ(dialog.ETime->text(), QStringLiteral("01:02:03.456"));
    EXPECT_EQ(dialog.ETime->cursorPosition(), 5);
    EXPECT_FALSE(dialog.ETime->hasSelectedText());

    // Pasted text loses everything but digits, ":", "," and ".", and is cut
    // to 12 characters.
    dialog.ETime->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("12h:00:00,000 and more"));
    // The filter has to run before the cut: the first 12 characters of the raw text include the h
    // and would leave 12:00:00,00, one digit short.
    keyClick(dialog.ETime, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.ETime->text(), QStringLiteral("12:00:00,000"));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    keyClick(dialog.ETime, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dialog.valueMs(), 43200000);
}

TEST_F(GoToFormsTest, AnInvalidTimeBringsBackTheRememberedOne)
{
    TGoToTimeForm dialog(texts, 5100, true);
    show(dialog);
    dialog.ETime->selectAll();
    // 61 minutes fit the field but make no valid time. The remembered 5100 ms returns with a
    // comma, as the dialog was made with true, although a point was typed.
    keyClicks(dialog.ETime, QStringLiteral("00:61:00.000"));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    keyClick(dialog.ETime, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(dialog.ETime->text(), QStringLiteral("00:00:05,100"));
    EXPECT_EQ(dialog.ETime->cursorPosition(), 5);
    EXPECT_EQ(dialog.valueMs(), 5100);
}

} // namespace
} // namespace tolvane::test
