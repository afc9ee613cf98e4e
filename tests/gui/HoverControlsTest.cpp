/*
 * Checks the editor zone, the edit control, the hover buttons, the message boxes and the crash
 * handler on live Qt widgets, sending input and comparing what they then hold, paint or report.
 * The zone tests share a fixture with a new edit for each test, so that offsets in CR LF text can
 * be set against widget positions. CrossingLog puts paints and reports in one list to make their
 * order testable. Tests of modal boxes queue the answer through onNextModal before opening the
 * box, because the opening call returns only once the box is closed.
 */
#include "MainFormFixture.h"

#include "app/CrashHandler.h"
#include "ui/ConvertMessageForm.h"
#include "ui/MessageBoxDialogs.h"

#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

namespace tolvane::test {
namespace {

// ------------------------------------------------------------ editor zone

class EditorZoneTest : public ::testing::Test {
protected:
    EditorZoneTest()
        : zone(&edit)
    {
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    }

    // The zone works on this edit through a pointer, so edit is declared first: members are built
    // in this order and destroyed in reverse, which keeps the edit alive for as long as the zone.
    TMyRichEdit edit;
    WidgetEditorZone zone;
};

TEST_F(EditorZoneTest, PositionsCountEveryLineBreakAsTwo)
{
    // Twelve characters in four lines, the third of them empty. The widget holds each CR LF as one
    // block end, so the last offset, 12, lies at widget position 12 - 3 = 9.
    const QString text = QStringLiteral("ab\r\ncd\r\n\r\nef");
    zone.setText(text);
    ASSERT_EQ(edit.blockCount(), 4);
    EXPECT_EQ(zone.text(), text);

    for (int offset = 0; offset <= text.size(); ++offset) {
        SCOPED_TRACE(offset);
        // Oracle: one widget position per character, the LF of a break
        // excepted; between CR and LF counts as the end of the line.
        const QStringView before = QStringView(text).first(offset);
        int expected = offset - int(before.count(u'\n'));
        // Offset 3 lies between the first CR and its LF. The LF is not yet in before, so the CR is
        // taken off by hand: 3 - 1 - 0 = 2, the end of "ab". Offset 4, past the LF, gives 4 - 1 =
        // 3.
        const bool insideBreak = offset > 0 && text[offset - 1] == u'\r';
        if (insideBreak)
            expected = offset - 1 - int(before.count(u'\n'));
        EXPECT_EQ(zone.cursorPositionOf(offset), expected);
        zone.setCaretPosition(offset);
        // A caret set inside a break reads back in front of the CR, so 3 comes back as 2; the
        // other offsets survive the round trip.
        EXPECT_EQ(zone.caretPosition(), insideBreak ? offset - 1 : offset);
    }
    // An offset past the end is cut to the end of the document. characterCount() includes the
    // closing block separator, 10 in all here, hence the - 1.
    EXPECT_EQ(zone.cursorPositionOf(999), edit.document()->characterCount() - 1);
}

TEST_F(EditorZoneTest, TextFollowsEditsAndKeepsEveryCharacter)
{
    // A no-break space and a tab stay as they are.
    const QString text = QStringLiteral("a\u00A0b\tc\r\nd");
    zone.setText(text);
    EXPECT_EQ(zone.text(), text);

    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("e\nf"));
    EXPECT_EQ(zone.text(), text + QStringLiteral("e\r\nf"));

    // Setting the text it already holds leaves the document alone.
    int changes = 0;
    QObject::connect(edit.document(), &QTextDocument::contentsChange, [&changes] { ++changes; });
    // The caret is moved off 0 first, so that the check below shows setText sending it to the
    // start even when the text is unchanged.
    zone.setCaretPosition(3);
    zone.setText(zone.text());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(zone.caretPosition(), 0);
    zone.setText(QStringLiteral("new"));
    EXPECT_GT(changes, 0);
    EXPECT_EQ(zone.text(), QStringLiteral("new"));
}

TEST_F(EditorZoneTest, NewTextWithFewChangedLinesEndsAsAReplacedOne)
{
    const QString before = QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n"
                                          "2\r\n00:00:03,000 --> 00:00:04,000\r\nWorld\r\n");
    struct Case {
        const char *name;
        QString after;
        // True where old and new text have the same number of lines and few of them differ. before
        // has eight lines, counting the empty one after its last break; the texts with nine are
        // replaced whole.
        bool linesKept; // only the changed lines are replaced
    };
    const Case cases[] = {
        {"one line in five", QString(before).replace(QStringLiteral("00:00:03"), QStringLiteral("00:00:05")), true},
        {"an emptied line", QString(before).replace(QStringLiteral("Hello"), QString()), true},
        {"every line", QStringLiteral("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni"), false},
        {"one line more", before + QStringLiteral("\r\nx"), false},
        {"the last line filled", before + QStringLiteral("x"), true},
        {"a line break of the widget's own", QString(before).replace(u'W', QChar::ParagraphSeparator), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zone.setText(before);
        edit.document()->setModified(false);
        zone.setCaretPosition(20);
        int textChanges = 0;
        int firstChanged = INT_MAX;
        const QMetaObject::Connection counting =
            QObject::connect(&edit, &QPlainTextEdit::textChanged, [&textChanges] { ++textChanges; });
        const QMetaObject::Connection changes = QObject::connect(
            edit.document(), &QTextDocument::contentsChange,
            [&firstChanged](int from, int, int) { firstChanged = std::min(firstChanged, from); });
        zone.setText(c.after);
        QObject::disconnect(counting);
        QObject::disconnect(changes);

        // toRawText() separates the blocks with U+2029. A U+2029 inside the given text starts a
        // new block as well, so it reads back as CR LF, and the text returned then differs from
        // the one that was set.
        QString shown = edit.document()->toRawText();
        shown.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
        EXPECT_EQ(shown, QString(c.after).replace(QChar::ParagraphSeparator, QStringLiteral("\r\n")));
        EXPECT_EQ(zone.text(), shown);
        EXPECT_GE(textChanges, 1);
        // The first line stays "1" in the cases that keep lines, so their changes start further
        // in: Hello, for one, begins at widget position 32. A replacement of the whole document is
        // reported from 0.
        EXPECT_EQ(firstChanged > 0, c.linesKept) << firstChanged;
        EXPECT_EQ(zone.caretPosition(), 0);
        EXPECT_FALSE(edit.document()->isUndoAvailable());
    }
}

TEST_F(EditorZoneTest, LinesMarginAndColours)
{
    edit.resize(400, 300);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    edit.setFont(font);
    EXPECT_EQ(zone.contextMargin(), edit.viewport()->height() / 10 / 4);

    zone.setText(QString(400, u'w') + QStringLiteral("\r\nshort"));
    EXPECT_EQ(zone.lineCount(), 2);
    edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Wrapping depends on the real width of the edit, so it is shown and painted before its lines
    // are counted.
    edit.show();
    edit.repaint();
    EXPECT_GT(zone.lineCount(), 2); // the long line wraps
    edit.hide();

    // The low byte of a setting is red and the third byte is blue, the reverse of the order in a
    // QRgb.
    EXPECT_EQ(WidgetEditorZone::colourFromSetting(0x000080), QColor(0x80, 0, 0));
    EXPECT_EQ(WidgetEditorZone::colourFromSetting(0x800000), QColor(0, 0, 0x80));
    EXPECT_EQ(WidgetEditorZone::colourFromSetting(0x008000), QColor(0, 0x80, 0));

    // The long line takes offsets 0 to 399 and its break 400 and 401, so "short" runs from 402 up
    // to, but without, 407.
    zone.colourRange(402, 407, 0x000080);
    ASSERT_EQ(edit.extraSelections().size(), 1);
    EXPECT_EQ(edit.extraSelections()[0].cursor.selectedText(), QStringLiteral("short"));
    zone.colourAll(0x008000);
    EXPECT_TRUE(edit.extraSelections().isEmpty());
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(0, 0x80, 0));
}

TEST(RichEditTest, DoubleClickIsReportedWithoutSelectingAWord)
{
    TMyRichEdit edit;
    edit.resize(300, 200);
    edit.setPlainText(QStringLiteral("several words here"));
    int reported = 0;
    QObject::connect(&edit, &TMyRichEdit::OnDblClick, [&reported] { ++reported; });
    edit.show();
    // A point 20 pixels right of the start of the first line, so inside the text, where a plain
    // QPlainTextEdit would select the word on a double click.
    const QPoint word = edit.cursorRect(QTextCursor(edit.document()->firstBlock())).center() + QPoint(20, 0);
    mouseButton(edit.viewport(), QEvent::MouseButtonPress, Qt::LeftButton, word);
    mouseButton(edit.viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, word);
    mouseButton(edit.viewport(), QEvent::MouseButtonDblClick, Qt::LeftButton, word);
    mouseButton(edit.viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, word);
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(edit.textCursor().hasSelection());
    EXPECT_GT(edit.textCursor().position(), 0);
}

TEST(RichEditTest, LengthLimitHoldsForTypingAndPasting)
{
    TMyRichEdit edit;
    edit.setMaxLength(10);
    edit.setPlainText(QStringLiteral("12345678"));
    edit.moveCursor(QTextCursor::End);
    // Eight characters are there already, so "a" and "b" fill the limit of ten and "c" is dropped.
    keyClicks(&edit, QStringLiteral("abc"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("12345678ab"));

    edit.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("x\r\ny-long-paste"));
    edit.paste();
    // The paste replaces the selection, so it has all ten places: the x, the break counted as one,
    // and the eight characters of "y-long-p".
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("x\ny-long-p"));
}

// ------------------------------------------------------------ hover controls

// Records what a hover-aware control shows and tells, in order: each paint
// with the look it paints (pointer over it, pressed) and each report.
class CrossingLog : public QObject {
public:
    explicit CrossingLog(QAbstractButton *control)
        : m_control(control)
    {
        // The filter sees a paint event before the control handles it, so a paint is listed ahead
        // of any report that the control sends after painting.
        control->installEventFilter(this);
        const auto report = [this](const char *what) { return [this, what] { seen << QString::fromLatin1(what); }; };
        // Each class has its own pair of signals, so the control is cast to one class after the
        // other. A control of another class would have only its paints logged.
        if (auto *b = qobject_cast<TMyBitBtn *>(control)) {
            connect(b, &TMyBitBtn::OnMouseIn, this, report("in"));
            connect(b, &TMyBitBtn::OnMouseOut, this, report("out"));
        } else if (auto *s = qobject_cast<TMySpeedButton *>(control)) {
            connect(s, &TMySpeedButton::OnMouseIn, this, report("in"));
            connect(s, &TMySpeedButton::OnMouseOut, this, report("out"));
        } else if (auto *c = qobject_cast<TMyCheckBox *>(control)) {
            connect(c, &TMyCheckBox::OnMouseIn, this, report("in"));
            connect(c, &TMyCheckBox::OnMouseOut, this, report("out"));
        }
    }

    // The paint just before the last report, or what came instead.
    QString beforeLast(const QString &report) const
    {
        // The test for at > 0 covers a report that never came (-1) as well as one with nothing
        // before it (0).
        const qsizetype at = seen.lastIndexOf(report);
        return at > 0 ? seen[at - 1] : QStringLiteral("(nothing)");
    }

    QStringList seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_control && event->type() == QEvent::Paint)
            seen << QStringLiteral("paint%1%2")
                        .arg(m_control->underMouse() ? QStringLiteral(" over") : QString(),
                             m_control->isDown() ? QStringLiteral(" down") : QString());
        return false;
    }

private:
    QAbstractButton *m_control;
};

TEST(HoverControlsTest, CrossingsRepaintTheControlBeforeTheyAreReported)
{
    QWidget host;
    host.resize(300, 120);
    TMyBitBtn bitButton(QStringLiteral("*"), &host);
    TMySpeedButton speedButton(&host);
    TMyCheckBox checkBox(QStringLiteral("Entire"), &host);
    bitButton.setGeometry(20, 20, 60, 30);
    speedButton.setGeometry(120, 20, 30, 30);
    checkBox.setGeometry(190, 20, 80, 30);
    host.show();
    QApplication::setActiveWindow(&host);
    QWindow *window = host.windowHandle();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QPoint away(10, 100);
    QTest::mouseMove(window, away);

    for (QAbstractButton *control : std::initializer_list<QAbstractButton *>{&bitButton, &speedButton, &checkBox}) {
        SCOPED_TRACE(control->metaObject()->className());
        ASSERT_TRUE(isHoverControl(control));
        CrossingLog log(control);
        const QPoint inside = control->geometry().center();
        // 20 pixels below the control and still inside the host, which is 120 high: the bottom row
        // of each control is 49, so y is 69.
        const QPoint outside(inside.x(), control->geometry().bottom() + 20);

        // The pointer passes over it: the new look is painted, then told;
        // no one needs to listen for the repaint to happen.
        QTest::mouseMove(window, inside);
        EXPECT_EQ(log.beforeLast(QStringLiteral("in")), QStringLiteral("paint over"));
        QTest::mouseMove(window, away);
        EXPECT_EQ(log.beforeLast(QStringLiteral("out")), QStringLiteral("paint"));
        EXPECT_EQ(log.seen.count(QStringLiteral("in")), 1);
        EXPECT_EQ(log.seen.count(QStringLiteral("out")), 1);

        // Held: the control keeps the mouse, and its moves tell the crossings.
        log.seen.clear();
        QTest::mouseMove(window, inside);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inside);
        // Drops the crossing and the paints of the move and the press, so that the counts below
        // are those of the held mouse alone.
        log.seen.clear();
        QTest::mouseMove(window, outside);
        EXPECT_EQ(log.seen.count(QStringLiteral("out")), 1) << log.seen.join(u',').toStdString();
        // While it holds the mouse, the control still counts as under the pointer, but it is no
        // longer down: that look is painted before the report.
        EXPECT_EQ(log.beforeLast(QStringLiteral("out")), QStringLiteral("paint over"));
        QTest::mouseMove(window, inside + QPoint(1, 0));
        EXPECT_EQ(log.seen.count(QStringLiteral("in")), 1) << log.seen.join(u',').toStdString();
        EXPECT_EQ(log.beforeLast(QStringLiteral("in")), QStringLiteral("paint over down"));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inside + QPoint(1, 0));
        QTest::mouseMove(window, away);
    }
    EXPECT_TRUE(speedButton.autoRaise());
    EXPECT_EQ(speedButton.cursor().shape(), Qt::PointingHandCursor);
    QPushButton plain;
    EXPECT_FALSE(isHoverControl(&plain));
}

// ------------------------------------------------------------ message boxes and the convert warning

// Runs action on the modal window that opens next.
void onNextModal(const std::function<void(QWidget *)> &action)
{
    // Must be set up before the box is opened: the zero timer fires in the event loop that the box
    // itself runs. action is copied into the timer, but what it captures by reference has to live
    // until then. With no modal window it is silently skipped, so callers check what it recorded.
    QTimer::singleShot(0, [action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal)
            action(modal);
    });
}

TEST(MessageBoxDialogsTest, BoxesCarryTheCaptionIconAndDefaultAndSetTheModalFlag)
{
    auto store = std::make_unique<DocumentStore>();
    ModalState modalFlag;
    InterfaceTexts texts;
    QWidget owner;
    MessageBoxDialogs dialogs(*store, modalFlag, texts, &owner);

    struct Seen {
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        bool active = false;
        bool enabled = false;
    } seen;
    const auto answerWith = [&](QMessageBox::StandardButton button) {
        // button is captured by value because answerWith has returned by the time the timer fires;
        // the objects captured by reference belong to the test and live on. A failed ASSERT in
        // here leaves only this lambda.
        onNextModal([&, button](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            seen = {box->windowTitle(), box->text(), box->icon(), box->standardButton(box->defaultButton()),
                    modalFlag.active, box->isEnabled()};
            box->button(button)->click();
        });
    };

    answerWith(QMessageBox::No);
    EXPECT_EQ(dialogs.ask(MessageIcon::Warning, QStringLiteral("Sure?"), Buttons::YesNo, Answer::No), Answer::No);
    EXPECT_EQ(seen.caption, QStringLiteral("Tolvane"));
    EXPECT_EQ(seen.text, QStringLiteral("Sure?"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.defaultButton, QMessageBox::No);
    EXPECT_TRUE(seen.active);
    EXPECT_FALSE(modalFlag.active);

    answerWith(QMessageBox::Cancel);
    EXPECT_EQ(dialogs.ask(MessageIcon::Question, QStringLiteral("Save?"), Buttons::YesNoCancel, Answer::Yes),
              Answer::Cancel);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);

    // A box stays usable while its owner is disabled (auto-save does that).
    owner.setEnabled(false);
    answerWith(QMessageBox::Ok);
    dialogs.error(QStringLiteral("Can't write in \"x\"!"));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_TRUE(seen.enabled);
}

TEST(MessageBoxDialogsTest, ConvertWarningLaysOutItsTextsAndItsCheckBoxActsAtOnce)
{
    auto store = std::make_unique<DocumentStore>();
    ModalState modal;
    InterfaceTexts texts;
    QWidget owner;
    MessageBoxDialogs dialogs(*store, modal, texts, &owner);

    struct Seen {
        QString title, ok, cancel, label, check;
        QSize size;
        QRect labelGeometry;
        bool okDefault = false;
    } seen;
    onNextModal([&](QWidget *modal) {
        auto *form = qobject_cast<TConvertMessageForm *>(modal);
        ASSERT_NE(form, nullptr);
        seen = {form->windowTitle(), form->btnOK->text(), form->btnCancel->text(), form->MessageLabel->text(),
                form->cbDisable->text(), form->size(), form->MessageLabel->geometry(), form->btnOK->isDefault()};
        form->cbDisable->click();
        form->btnCancel->click();
    });
    EXPECT_FALSE(dialogs.confirmFormSwitch(texts.text(TextKey::L18)));
    EXPECT_EQ(seen.title, QStringLiteral("Convert"));
    EXPECT_EQ(seen.ok, QStringLiteral("OK "));
    EXPECT_EQ(seen.cancel, QStringLiteral("Cancel"));
    EXPECT_EQ(seen.label, texts.text(TextKey::L18));
    EXPECT_EQ(seen.check, QStringLiteral("Disable this message"));
    // Laid out: as wide as the box of the first versions with the English
    // texts, wider only for longer ones.
    EXPECT_EQ(seen.size.width(), 299);
    // 13 on the left, 273 for the label and 13 on the right make up the 299.
    EXPECT_EQ(seen.labelGeometry.left(), 13);
    EXPECT_EQ(seen.labelGeometry.width(), 273);
    EXPECT_TRUE(seen.okDefault);
    // Cancelled, yet the warning is off from now on.
    EXPECT_TRUE(store->ConvertWarningDisabled);

    // The warning shows the text it is given (a language file's, say).
    onNextModal([](QWidget *modal) {
        auto *form = qobject_cast<TConvertMessageForm *>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->cbDisable->isChecked());
        EXPECT_EQ(form->MessageLabel->text(), QStringLiteral("Wirklich die Form wechseln?"));
        form->btnOK->click();
    });
    EXPECT_TRUE(dialogs.confirmFormSwitch(QStringLiteral("Wirklich die Form wechseln?")));
}

// ------------------------------------------------------------ crash handler

class Throwing : public QObject {
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("broken");
        return QObject::event(event);
    }
};

TEST(CrashHandlerTest, EscapingExceptionShowsTheFixedTextAndStops)
{
    auto *app = qobject_cast<CrashHandlerApplication *>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    QStringList shown;
    // Takes the place of the normal reaction, so that the text is recorded and the test run goes
    // on.
    app->setCrashReaction([&shown](const QString &text) { shown << text; });
    Throwing target;
    QEvent event(QEvent::User);
    // sendEvent goes through the application's notify and returns after delivery, so the exception
    // has been dealt with by the next line.
    QCoreApplication::sendEvent(&target, &event);
    // The reaction refers to the local list, so it is removed before that list goes out of scope.
    app->setCrashReaction({});
    EXPECT_EQ(shown, QStringList{QStringLiteral("Tolvane has detected a problem and will be terminated...\r\n"
                                                "Please send a description of what you were doing\r\n"
                                                "at support@tolvane.example")});
}

} // namespace
} // namespace tolvane::test
