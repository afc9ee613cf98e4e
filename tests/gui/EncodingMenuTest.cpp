// File > Re-open with encoding... in the real window, and the encoding in
// its title.
#include "MainFormFixture.h"
#include "WindowTestKit.h"

#include "support/EncodingSamples.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace tolvane;
using namespace tolvane::test;

namespace {

// Drives the menu with real mouse events, so a disabled or misplaced item would show up as a
// failure. The tests queue their replies in dialogs before the click, because the boxes are
// answered while the click is still being handled.
class EncodingMenuTest : public MainFormFixture {
protected:
    // Opens the File menu from the menu bar and clicks the item, as a
    // person does with the mouse.
    void clickFileMenuItem(QAction *item)
    {
        QMenuBar *bar = form->menuBar();
        const QPoint title = bar->actionGeometry(form->FileMenu->menuAction()).center();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->FileMenu));
        const QPoint position = form->FileMenu->actionGeometry(item).center();
        QTest::mouseMove(form->FileMenu, position);
        QTest::mouseClick(form->FileMenu, Qt::LeftButton, Qt::NoModifier, position);
    }
};

// The bytes BF and F1 tell the two code pages apart: ż and ń in Windows-1250, ¿ and ñ in
// Windows-1252. E9 is é in both. BF is a UTF-8 continuation byte with no lead byte before it, so
// the file cannot pass for UTF-8.
const QByteArray SpanishFile = "{1}{25}\xBFQu\xE9 a\xF1o?\r\n{30}{50}El ni\xF1o\r\n";

} // namespace

TEST_F(EncodingMenuTest, ReopenReadsTheFileInTheChosenEncoding)
{
    ASSERT_TRUE(showActive(*form));
    EXPECT_FALSE(form->ReopenEncodingFileMenu->isEnabled()) << "no document";
    EXPECT_EQ(form->ReopenEncodingFileMenu->text(), QStringLiteral("Re-open with encoding..."));

    ASSERT_TRUE(openActive(SpanishFile));
    // By the rule the bytes are Windows-1250, and the status bar says so.
    EXPECT_EQ(editorText(), QString::fromUtf8("{1}{25}żQué ańo?\r\n{30}{50}El nińo"));
    EXPECT_EQ(form->EncodingLabel->text(), QStringLiteral("Windows-1250"));
    ASSERT_TRUE(form->ReopenEncodingFileMenu->isEnabled());

    dialogs.choices = {QStringLiteral("Windows-1252")};
    clickFileMenuItem(form->ReopenEncodingFileMenu);
    // The box is recorded as its label and the entry it opened with, here the encoding in use
    // before the choice.
    EXPECT_EQ(dialogs.choiceBoxes, QStringList{QStringLiteral("Encoding:=Windows-1250")});
    EXPECT_EQ(editorText(), QString::fromUtf8("{1}{25}¿Qué año?\r\n{30}{50}El niño"));
    EXPECT_EQ(form->EncodingLabel->text(), QStringLiteral("Windows-1252"));
    EXPECT_TRUE(store->Verified);
    EXPECT_FALSE(form->SaveFileMenu->isEnabled()) << "nothing changed yet";
}

TEST_F(EncodingMenuTest, ReopenOfAChangedDocumentAsksFirst)
{
    ASSERT_TRUE(showActive(*form));
    ASSERT_TRUE(openActive(SpanishFile));
    moveCaretToEnd();
    type(QStringLiteral("!"));
    const QString typed = editorText();
    ASSERT_TRUE(store->isChanged());
    ASSERT_TRUE(form->ReopenEncodingFileMenu->isEnabled());

    // The question about unsaved edits comes before the encoding box: after No, no choice box may
    // appear and the typed text stays.
    dialogs.answers = {Answer::No};
    dialogs.choices = {QStringLiteral("Windows-1252")};
    clickFileMenuItem(form->ReopenEncodingFileMenu);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(dialogs.choiceBoxes.isEmpty());
    EXPECT_EQ(editorText(), typed);

    // No choice is queued again, since the refused attempt left Windows-1252 unused. After Yes the
    // file is read afresh and the typed mark is gone.
    dialogs.answers = {Answer::Yes};
    clickFileMenuItem(form->ReopenEncodingFileMenu);
    EXPECT_EQ(editorText(), QString::fromUtf8("{1}{25}¿Qué año?\r\n{30}{50}El niño"));
}

TEST_F(EncodingMenuTest, AChoiceThatCannotOpenTheFileIsNotKept)
{
    ASSERT_TRUE(showActive(*form));
    const QByteArray utf8File = "1\r\n00:00:01,000 --> 00:00:02,000\r\nK\xC5\x99\xC3\xAD\xC5\xBE\r\n\r\n"
                        "2\r\n00:00:03,000 --> 00:00:04,000\r\nKone\r\n";
    ASSERT_TRUE(openActive(utf8File, "film.srt"));
    const QString path = store->OpenFileName;
    ASSERT_EQ(form->EncodingLabel->text(), QStringLiteral("UTF-8"));

    // Read as UTF-16BE the bytes join in pairs, so the opening 31 0D becomes U+310D. The file
    // holds no zero byte, hence no pair gives an ASCII digit, colon or arrow, and there is no
    // subtitle to load.
    dialogs.choices = {QStringLiteral("UTF-16BE")};
    clickFileMenuItem(form->ReopenEncodingFileMenu);
    EXPECT_FALSE(store->DocumentLoaded);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Error);

    // The file opens again as it did before the choice.
    dialogs.shown.clear();
    ASSERT_TRUE(open(path)) << qPrintable(dialogs.texts().join(u'\n'));
    EXPECT_EQ(form->EncodingLabel->text(), QStringLiteral("UTF-8"));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// Follows how long a choice lasts: it outlives a reload of the open document, but closing the file
// and opening it by its path goes back to detection.
TEST_F(EncodingMenuTest, OpenDropsAChoiceThatOpenedTheFile)
{
    ASSERT_TRUE(showActive(*form));
    ASSERT_TRUE(openActive(SpanishFile));
    // Taken while the document is open, as the file is opened by this path after the close.
    const QString path = store->OpenFileName;
    dialogs.choices = {QStringLiteral("Windows-1252")};
    clickFileMenuItem(form->ReopenEncodingFileMenu);
    ASSERT_EQ(form->EncodingLabel->text(), QStringLiteral("Windows-1252"));

    // Reload keeps the choice; Open detects again.
    moveCaretToEnd();
    type(QStringLiteral("!"));
    dialogs.answers = {Answer::Yes};
    clickFileMenuItem(form->ReloadFileMenu);
    EXPECT_EQ(form->EncodingLabel->text(), QStringLiteral("Windows-1252"));
    clickFileMenuItem(form->CloseFileMenu);
    ASSERT_FALSE(store->DocumentLoaded);
    ASSERT_TRUE(open(path));
    EXPECT_EQ(form->EncodingLabel->text(), QStringLiteral("Windows-1250"));
    EXPECT_EQ(editorText(), QString::fromUtf8("{1}{25}żQué ańo?\r\n{30}{50}El nińo"));
}
