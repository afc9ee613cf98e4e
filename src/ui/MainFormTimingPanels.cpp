// The main window's timing panels: the factor and amount boxes with their
// buttons, the film's rate, the two-point transform with its point and line
// boxes, and the change of the subtitle's rate. The rules of the boxes live
// in the engine; this file ties them to the widgets.

#include "ui/MainForm.h"

#include "ui/EditorPopupMenu.h"

#include "document/DocumentStore.h"
#include "document/TimeValues.h"
#include "timing/ChangeReport.h"
#include "timing/FrameRateBoxes.h"
#include "timing/FrameRateChange.h"
#include "timing/MultiplyShift.h"
#include "timing/TwoPointTransform.h"
#include "timing/ValueBoxes.h"
#include "ui/HoverControls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace tolvane {

namespace {

// The character a key press types, as the boxes filter it: a control
// character for Ctrl+letter, Backspace, Tab, Enter and Esc; 0 for keys that
// type nothing (arrows, Delete, Home...), which every box lets through.
char16_t typedCharacter(const QKeyEvent *event)
{
    // These keys are matched before the modifiers are looked at, so they give their code whatever
    // else is held.
    switch (event->key()) {
    case Qt::Key_Backspace:
        return BoxKeyCode::Backspace;
    case Qt::Key_Tab:
        return BoxKeyCode::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return BoxKeyCode::Enter;
    case Qt::Key_Escape:
        return BoxKeyCode::Escape;
    default:
        break;
    }
    // Shift is left out of the mask, since a shifted character is still a typed one.
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Letters map to the classic control codes: Ctrl+A gives 1, Ctrl+C gives 3 and Ctrl+V gives
    // 22.
    if (held == Qt::ControlModifier && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return char16_t(event->key() - Qt::Key_A + 1);
    if (held != Qt::NoModifier)
        return 0;
    const QString text = event->text();
    if (text.isEmpty() || text.front().unicode() < 32)
        return 0;
    return text.front().unicode();
}

// What a key action of the boxes does with the key and the box.
template <typename ExitCheck, typename Restore>
void applyKeyAction(char16_t &Key, BoxKeyAction action, ExitCheck exitCheck, Restore restore)
{
    // Every action but Pass sets Key to 0, which is how timingBoxEvent learns that the box must
    // not see the key. The callbacks only run for an exit check or a restore.
    switch (action) {
    case BoxKeyAction::Pass:
        return;
    case BoxKeyAction::Drop:
        Key = 0;
        return;
    case BoxKeyAction::ExitCheck:
        Key = 0;
        exitCheck();
        return;
    case BoxKeyAction::Restore:
        Key = 0;
        restore();
        return;
    }
}

// Boxes whose length is bounded elsewhere pass 0 as the digit limit: the factor box is cut by its
// text-changed rule, the line boxes by their maximum length.
BoxKeyAction filterKey(char16_t Key, const QLineEdit *box, QStringView punctuation, qsizetype digitLimit)
{
    return filterBoxKey(Key, punctuation, box->text().size(), box->hasSelectedText(), digitLimit);
}

// Puts the text-changed rule's text into the box without running the rule
// again. A cut text leaves the caret at its end; deleted characters take
// the caret back with them.
void rewriteBox(QLineEdit *box, const CleanedText &cleaned)
{
    // With "12a3" and the caret behind the "a" at 3, the cleaned "123" is one shorter and the
    // caret goes to 2. The lower bound of 0 covers more characters lost than stood before the
    // caret.
    const qsizetype lost = box->text().size() - cleaned.text.size();
    const int caret = box->cursorPosition();
    // The blocked signal means the change handler does not run for the new text, so a caller that
    // stores the value must pass on the cleaned text itself.
    const QSignalBlocker block(box);
    box->setText(cleaned.text);
    box->setCursorPosition(cleaned.cut ? int(cleaned.text.size()) : std::max(0, caret - int(lost)));
}

// An exit check's text, with the caret back where it was.
void showBoxValue(QLineEdit *box, const QString &text)
{
    // setText moves the caret to the end, hence the saved position; a caret at 5 in a new text of
    // 3 characters lands at 3. Signals are not blocked here, so a changed text still runs the
    // box's change handler.
    const int caret = box->cursorPosition();
    box->setText(text);
    box->setCursorPosition(std::min(caret, int(text.size())));
}

} // namespace

// The boxes, the buttons and PopupMenu must exist before this runs. The two line boxes get no
// text-changed handler: their numbers are taken only by the exit check.
void TMainForm::connectTimingPanels()
{
    connect(eMultiplyValue, &QLineEdit::textChanged, this, &TMainForm::eMultiplyValueChange);
    connect(btnMultiply, &QPushButton::clicked, this, &TMainForm::btnMultiplyClick);
    connect(eIncreaseDecreaseValue, &QLineEdit::textChanged, this, &TMainForm::eIncreaseDecreaseValueChange);
    connect(btnIncrease, &QPushButton::clicked, this, &TMainForm::btnIncreaseClick);
    connect(btnDecrease, &QPushButton::clicked, this, &TMainForm::btnDecreaseClick);
    connect(eFirstPoint, &QLineEdit::textChanged, this, &TMainForm::eFirstPointChange);
    connect(eSecondPoint, &QLineEdit::textChanged, this, &TMainForm::eSecondPointChange);
    connect(PopupMenu->ForTheFirstPointMenu, &QAction::triggered, this, &TMainForm::ForTheFirstPointMenuClick);
    connect(PopupMenu->ForTheSecondPointMenu, &QAction::triggered, this, &TMainForm::ForTheSecondPointMenuClick);
    connect(btnTransform, &QPushButton::clicked, this, &TMainForm::btnTransformClick);
    // Typing and choosing from the list both change the edit text.
    connect(cbChooseFrameRate, &QComboBox::editTextChanged, this, &TMainForm::cbChooseFrameRateChange);
    connect(cbChangeFrameRate, &QComboBox::editTextChanged, this, &TMainForm::cbChangeFrameRateChange);
    connect(btnChangeFrameRate, &QPushButton::clicked, this, &TMainForm::btnChangeFrameRateClick);
    // A box needs both this filter and a row in timingBoxEvent's table; with either missing, its
    // key filter and exit check do not run.
    for (QWidget *box : std::initializer_list<QWidget *>{eMultiplyValue, eIncreaseDecreaseValue, eFirstPoint,
                                                         eSecondPoint, eFirstLine, eSecondLine, cbChooseFrameRate,
                                                         cbChangeFrameRate})
        box->installEventFilter(this);
}

// Returns true only for a key press the box must not receive; other events go on to the widget.
bool TMainForm::timingBoxEvent(QObject *watched, QEvent *event)
{
    // The filter sees every event of the boxes, so the common ones leave before the table is
    // built.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::FocusOut)
        return false;
    struct TimingBox {
        QWidget *box;
        void (TMainForm::*keyPress)(char16_t &);
        void (TMainForm::*exit)();
    };
    const TimingBox boxes[] = {
        {eMultiplyValue, &TMainForm::eMultiplyValueKeyPress, &TMainForm::eMultiplyValueExit},
        {eIncreaseDecreaseValue, &TMainForm::eIncreaseDecreaseValueKeyPress, &TMainForm::eIncreaseDecreaseValueExit},
        {eFirstPoint, &TMainForm::eFirstPointKeyPress, &TMainForm::eFirstPointExit},
        {eSecondPoint, &TMainForm::eSecondPointKeyPress, &TMainForm::eSecondPointExit},
        {eFirstLine, &TMainForm::eFirstLineKeyPress, &TMainForm::eFirstLineExit},
        {eSecondLine, &TMainForm::eSecondLineKeyPress, &TMainForm::eSecondLineExit},
        {cbChooseFrameRate, &TMainForm::cbChooseFrameRateKeyPress, &TMainForm::cbChooseFrameRateExit},
        {cbChangeFrameRate, &TMainForm::cbChangeFrameRateKeyPress, &TMainForm::cbChangeFrameRateExit},
    };
    // The box is found by pointer, so the rate boxes are matched as the combo boxes themselves,
    // not as their inner line edits.
    const auto found = std::find_if(std::begin(boxes), std::end(boxes),
                                    [watched](const TimingBox &entry) { return entry.box == watched; });
    if (found == std::end(boxes))
        return false;

    if (event->type() == QEvent::KeyPress) {
        char16_t Key = typedCharacter(static_cast<QKeyEvent *>(event));
        // Zero means that the key types nothing, so the box handles it without its filter being
        // asked.
        if (Key == 0)
            return false;
        (this->*found->keyPress)(Key);
        // A handler that set Key to 0 has dealt with the key or refused it; otherwise the box
        // types it as usual.
        return Key == 0;
    }
    if (event->type() == QEvent::FocusOut) {
        // Only a move to another control of the window is leaving the box;
        // a message box or another window taking the focus is not.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Enter runs an exit check while the box still has the focus. Without this test, a message
        // shown by that check would take the focus and start the same check again.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // The focus is already with the control the mouse is pressing on.
        QWidget *pressed = reason == Qt::MouseFocusReason ? QApplication::focusWidget() : nullptr;
        (this->*found->exit)();
        // A refusal shown by the check was up while the user let go of the
        // mouse: the press still reaches the button, its release never will.
        if (pressed && isHoverControl(pressed) && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
            m_pressWithoutRelease = pressed;
            // Only the press being delivered now is meant.
            QTimer::singleShot(0, this, [this] { m_pressWithoutRelease = nullptr; });
        }
    }
    // The widget still has to handle its own loss of focus, so that event is never swallowed.
    return false;
}

QChar TMainForm::decimalSeparator() const
{
    // A separator that is not exactly one character long cannot be held in a QChar, so the point
    // is used instead. With a comma locale, 1.5 is shown as "1,5".
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 ? point.front() : QLatin1Char('.');
}

bool TMainForm::documentOrNotice()
{
    // The window's clock times the notice, as for every other command.
    if (!m_store.DocumentLoaded)
        NoSubtitleNotice();
    return m_store.DocumentLoaded;
}

void TMainForm::afterTimingOperation()
{
    // This also runs after refused operations, so the store's change flag decides. It only ever
    // enables Save and Reload; an unchanged document leaves them as they are.
    if (m_store.isChanged())
        setSaveReloadEnabled(true);
}

// ---------------------------------------------------------------- factor

void TMainForm::eMultiplyValueKeyPress(char16_t &Key)
{
    // Restoring goes through setText with signals on, so eMultiplyValueChange passes the old
    // factor back to the store as if it had been typed.
    applyKeyAction(
        Key, filterKey(Key, eMultiplyValue, MultiplierPunctuation, 0), [this] { eMultiplyValueExit(); },
        [this] { eMultiplyValue->setText(decimalText(m_store.LastMultiplier, decimalSeparator())); });
}

void TMainForm::eMultiplyValueChange()
{
    // The rule runs on every text change, which also covers pasted text that no key filter has
    // seen. The store is given the cleaned text, since rewriting the box does not call this
    // handler again.
    const CleanedText cleaned = cleanBoxText(eMultiplyValue->text(), MultiplierPunctuation, MultiplierTextLimit);
    if (cleaned.rewritten())
        rewriteBox(eMultiplyValue, cleaned);
    MultiplierTextChanged(m_store, cleaned.text);
}

void TMainForm::eMultiplyValueExit()
{
    // The check comes first because it may settle on another factor; the box then shows what the
    // store holds.
    MultiplierExitCheck(*m_engine);
    showBoxValue(eMultiplyValue, decimalText(m_store.Multiplier, decimalSeparator()));
}

void TMainForm::btnMultiplyClick()
{
    if (!documentOrNotice())
        return;
    // The factor comes from the store, which the change handler and the exit check keep in step
    // with the box.
    Multiply(*m_engine, m_store.Multiplier);
    afterTimingOperation();
}

// ---------------------------------------------------------------- amount

void TMainForm::eIncreaseDecreaseValueKeyPress(char16_t &Key)
{
    // The digit limit is asked of the store for each key, not kept from an earlier one. No
    // punctuation is allowed: the amount has no sign, and the button pressed gives the direction.
    applyKeyAction(
        Key, filterKey(Key, eIncreaseDecreaseValue, {}, MaxDigits(m_store)),
        [this] { eIncreaseDecreaseValueExit(); },
        [this] {
            // The last amount is kept in milliseconds and converted to the unit the box shows at
            // this moment.
            eIncreaseDecreaseValue->setText(QString::number(boxValueFromMs(m_store, m_store.LastShiftValue)));
        });
}

void TMainForm::eIncreaseDecreaseValueChange()
{
    const CleanedText cleaned = cleanBoxText(eIncreaseDecreaseValue->text(), {}, MaxDigits(m_store));
    if (cleaned.rewritten())
        rewriteBox(eIncreaseDecreaseValue, cleaned);
    // A rewritten box does not signal, so the store is told here, once, with the text that
    // remains.
    ShiftValueTextChanged(m_store, cleaned.text);
}

void TMainForm::eIncreaseDecreaseValueExit()
{
    // The amount is checked before its text is built, so a corrected value is what appears in the
    // box.
    ShiftValueExitCheck(*m_engine);
    showBoxValue(eIncreaseDecreaseValue, shiftValueText(m_store));
}

void TMainForm::btnIncreaseClick()
{
    if (!documentOrNotice())
        return;
    Increase(*m_engine, m_store.ShiftValue);
    afterTimingOperation();
}

void TMainForm::btnDecreaseClick()
{
    if (!documentOrNotice())
        return;
    // A refused decrease proposes the largest amount that keeps the first
    // start from going negative.
    const QString usable = Decrease(*m_engine, m_store.ShiftValue);
    // A null string means there is nothing to propose. Setting the text runs the change handler,
    // so the proposed amount also reaches the store and a second click works with it.
    if (!usable.isNull())
        eIncreaseDecreaseValue->setText(usable);
    // Reached after a refused decrease too; the buttons change only if the document did.
    afterTimingOperation();
}

// ---------------------------------------------------------------- transform points

QLineEdit *TMainForm::pointBox(TransformPoint point) const
{
    return point == TransformPoint::First ? eFirstPoint : eSecondPoint;
}

QLineEdit *TMainForm::lineBox(TransformPoint point) const
{
    return point == TransformPoint::First ? eFirstLine : eSecondLine;
}

void TMainForm::showPointValues()
{
    // New point values past what a time text holds take the boxes back to
    // frames.
    if (m_store.ValueUnits == ValueUnit::Time && !pointsFitTimeText(*m_engine)) {
        // The unit must change before syncValueUnits, which brings the window in line with it.
        // Returning here keeps this call from writing the points as time texts.
        m_store.ValueUnits = ValueUnit::Frames;
        syncValueUnits();
        return;
    }
    for (const TransformPoint point : {TransformPoint::First, TransformPoint::Second})
        pointBox(point)->setText(pointText(m_store, point, m_settings.CommaInSubRip));
}

void TMainForm::showLineNumbers()
{
    const int limit = lineTextLimit(m_store);
    eFirstLine->setMaxLength(limit);
    eSecondLine->setMaxLength(limit);
    eFirstLine->setText(QString::number(m_store.FirstPointLine));
    eSecondLine->setText(QString::number(m_store.SecondPointLine));
}

void TMainForm::pointKeyPress(TransformPoint point, char16_t &Key)
{
    QLineEdit *box = pointBox(point);
    // Punctuation and length are asked of the store for every key, so they follow the current unit
    // and point. Restoring shows the stored point, which typing alone has not changed.
    applyKeyAction(
        Key, filterKey(Key, box, pointPunctuation(m_store), pointTextLimit(m_store, point)),
        [this, point] { pointExit(point); },
        [this, box, point] { box->setText(pointText(m_store, point, m_settings.CommaInSubRip)); });
}

void TMainForm::pointChange(TransformPoint point)
{
    QLineEdit *box = pointBox(point);
    // Unlike the factor and amount boxes, the points only have their text cleaned here; the value
    // reaches the store in pointExit.
    const CleanedText cleaned = cleanBoxText(box->text(), pointPunctuation(m_store), pointTextLimit(m_store, point));
    if (cleaned.rewritten())
        rewriteBox(box, cleaned);
}

void TMainForm::pointExit(TransformPoint point)
{
    QLineEdit *box = pointBox(point);
    // The check takes the typed text and returns the text to show, so the box ends up with the
    // accepted value in its proper form.
    showBoxValue(box, PointExitCheck(m_store, point, box->text(), m_settings.CommaInSubRip));
}

void TMainForm::lineKeyPress(TransformPoint point, char16_t &Key)
{
    QLineEdit *box = lineBox(point);
    // The line boxes take no punctuation and pass no digit limit; showLineNumbers bounds them with
    // the widget's maximum length.
    applyKeyAction(
        Key, filterKey(Key, box, {}, 0), [this, point] { lineExit(point); },
        [this, box, point] {
            // The store still holds the last accepted number, because a line box has no change
            // handler that could have overwritten it.
            box->setText(QString::number(point == TransformPoint::First ? m_store.FirstPointLine
                                                                         : m_store.SecondPointLine));
        });
}

void TMainForm::lineExit(TransformPoint point)
{
    QLineEdit *box = lineBox(point);
    showBoxValue(box, LineExitCheck(m_store, point, box->text()));
}

void TMainForm::markLine(TransformPoint point)
{
    // Only the records of a verified document have line numbers.
    if (m_store.RecordCount < 1 || btnVerifyWritings->isEnabled())
        return;
    // The caret's location is brought up to date first, since CaretLine is read from the store
    // right after.
    GetLocNr();
    // A caret below the last record is counted as being in it: 41 with 40 records gives 40.
    const int record = std::min(RecordOfLine(m_store, m_store.CaretLine), m_store.RecordCount);
    // Setting the text alone would not store the number, as the line boxes have no change handler;
    // the exit check that follows takes it over.
    lineBox(point)->setText(QString::number(record));
    lineExit(point);
}

void TMainForm::eFirstPointKeyPress(char16_t &Key)
{
    pointKeyPress(TransformPoint::First, Key);
}

void TMainForm::eSecondPointKeyPress(char16_t &Key)
{
    pointKeyPress(TransformPoint::Second, Key);
}

void TMainForm::eFirstPointChange()
{
    pointChange(TransformPoint::First);
}

void TMainForm::eSecondPointChange()
{
    pointChange(TransformPoint::Second);
}

void TMainForm::eFirstPointExit()
{
    pointExit(TransformPoint::First);
}

void TMainForm::eSecondPointExit()
{
    pointExit(TransformPoint::Second);
}

void TMainForm::eFirstLineKeyPress(char16_t &Key)
{
    lineKeyPress(TransformPoint::First, Key);
}

void TMainForm::eSecondLineKeyPress(char16_t &Key)
{
    lineKeyPress(TransformPoint::Second, Key);
}

void TMainForm::eFirstLineExit()
{
    lineExit(TransformPoint::First);
}

void TMainForm::eSecondLineExit()
{
    lineExit(TransformPoint::Second);
}

void TMainForm::ForTheFirstPointMenuClick()
{
    markLine(TransformPoint::First);
}

void TMainForm::ForTheSecondPointMenuClick()
{
    markLine(TransformPoint::Second);
}

void TMainForm::btnTransformClick()
{
    if (!documentOrNotice())
        return;
    // Only the check box is passed along. The points and their lines are taken from the store,
    // where the exit checks have put them.
    TwoPointTransform(*m_engine, cbEntire->isChecked());
    afterTimingOperation();
}

// ---------------------------------------------------------------- frame rates

void TMainForm::showFrameRate(QComboBox *box, double rate)
{
    // Without the blocker the new text would call the box's change handler, which calls this
    // method again.
    const QSignalBlocker block(box);
    box->setEditText(decimalText(rate, decimalSeparator()));
    box->lineEdit()->end(false);
}

void TMainForm::cbChooseFrameRateKeyPress(char16_t &Key)
{
    // Only Enter and Esc are handled here. Other characters go into the box unfiltered, and the
    // text-changed handler judges the result.
    if (Key == BoxKeyCode::Enter) {
        Key = 0;
        cbChooseFrameRateExit();
    } else if (Key == BoxKeyCode::Escape) {
        Key = 0;
        // The store goes back to its earlier rate first, so the line after it shows the restored
        // value.
        ChooseFrameRateEscape(m_store);
        showFrameRate(cbChooseFrameRate, m_store.FrameRate);
    }
}

void TMainForm::cbChooseFrameRateChange()
{
    // A true result means that the store's rate replaces the typed text, in red; otherwise the
    // text stays as typed.
    if (ChooseFrameRateTextChanged(m_store, cbChooseFrameRate->currentText())) {
        showFrameRate(cbChooseFrameRate, m_store.FrameRate);
        setFrameRateBoxRed(true);
    }
    // The caret goes to the end after every change, including a rate chosen from the list.
    cbChooseFrameRate->lineEdit()->end(false);
}

void TMainForm::cbChooseFrameRateExit()
{
    // A false result does not clear the red: this method only ever turns it on.
    const bool red = ChooseFrameRateExitCheck(*m_engine, cbChooseFrameRate->currentText());
    showFrameRate(cbChooseFrameRate, m_store.FrameRate);
    if (red)
        setFrameRateBoxRed(true);
    // The point and line texts are rebuilt from the store, as a new rate can change what they
    // show. The go-to commands rely on this method as well, calling it for a rate still being
    // typed.
    if (m_store.DocumentLoaded) {
        showLineNumbers();
        showPointValues();
    }
}

void TMainForm::cbChangeFrameRateKeyPress(char16_t &Key)
{
    if (Key == BoxKeyCode::Enter) {
        Key = 0;
        // The exit check has to come first: it stores the typed target, and the button's handler
        // reads the target from the store, not from the box.
        cbChangeFrameRateExit();
        btnChangeFrameRateClick();
    } else if (Key == BoxKeyCode::Escape) {
        Key = 0;
        // Nothing typed is accepted here; the box only returns to the store's target rate.
        showFrameRate(cbChangeFrameRate, m_store.TargetFrameRate);
    }
}

void TMainForm::cbChangeFrameRateChange()
{
    // An emptied box is left alone, so the user can clear it before typing another rate.
    if (cbChangeFrameRate->currentText().isEmpty())
        return;
    showFrameRate(cbChangeFrameRate, ChangeFrameRateTextChanged(m_store, cbChangeFrameRate->currentText()));
}

void TMainForm::cbChangeFrameRateExit()
{
    // Text that is not a number falls back to the last target rate.
    const double typed = ParseDecimal(cbChangeFrameRate->currentText(), m_store.LastTargetFrameRate);
    // The check in this condition also does the storing, so it must run even where the box needs
    // no new text. The box is rewritten only if the accepted rate differs from the typed one.
    if (TargetFrameRateExitCheck(m_store, typed) != typed)
        showFrameRate(cbChangeFrameRate, m_store.TargetFrameRate);
}

void TMainForm::btnChangeFrameRateClick()
{
    if (!documentOrNotice())
        return;
    // After a refused change the boxes still match the document, so nothing is refreshed and no
    // report appears.
    if (!ChangeFrameRate(*m_engine, m_store.TargetFrameRate))
        return;
    // The film's rate box shows the new rate, which is already applied;
    // the value boxes show and take their values in it.
    showFrameRate(cbChooseFrameRate, m_store.FrameRate);
    setFrameRateBoxRed(true);
    // The points are written before their exit checks run, because those checks read the boxes and
    // would otherwise take texts made for the old rate.
    showPointValues();
    // The amount's check is run again so that its stored value and its text both follow the new
    // rate.
    eIncreaseDecreaseValueExit();
    eFirstPointExit();
    eSecondPointExit();
    // The report comes after the boxes are refreshed, so the window already shows the new rate and
    // points behind it.
    ChangeReport(*m_engine);
    afterTimingOperation();
}

} // namespace tolvane
