/*
 * Builds the timing panels and ties their boxes to the timing rules and the document's store. A
 * key press reaches a box's key handler through the event filter; a changed text goes through a
 * change handler that cleans it, and leaving the box or pressing Enter runs an exit handler that
 * settles the value and shows the result. The command buttons work from the settled values in the
 * store and in m_targetRate, not from the box texts, and then emit documentChanged. The unit in
 * ValueUnits decides how amounts and points are written and read, so it has to be set before any
 * of those boxes is filled.
 */
#include "ui/TimingPanels.h"

#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/NoSubtitleNotice.h"
#include "document/RecordWriter.h"
#include "document/Settings.h"
#include "document/TimeValues.h"
#include "texts/InterfaceTexts.h"
#include "timing/ChangeReport.h"
#include "timing/FrameRateBoxes.h"
#include "timing/FrameRateChange.h"
#include "timing/MultiplyShift.h"
#include "timing/TwoPointTransform.h"
#include "timing/ValueBoxes.h"
#include "ui/WindowState.h"
#include "widgets/BoxKeys.h"
#include "widgets/HoverControls.h"
#include "widgets/LeaveRule.h"
#include "widgets/PanelControls.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace tolvane {

namespace {

// What a key action of the boxes does with the key and the box.
template <typename ExitCheck, typename Restore>
void applyKeyAction(char16_t &Key, BoxKeyAction action, ExitCheck exitCheck, Restore restore)
{
    // Key is the answer to the event filter: left as it is, the key goes on to the box; set to 0,
    // it is swallowed. It is cleared before the callback runs, so the key counts as used whatever
    // the callback does.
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

// Gives the key rule the state of the box before the key takes effect. The selection matters
// because a typed character replaces it, so a full box with selected text can still take one.
BoxKeyAction filterKey(char16_t Key, const QLineEdit *box, QStringView punctuation, qsizetype digitLimit)
{
    return filterBoxKey(Key, punctuation, box->text().size(), box->hasSelectedText(), digitLimit);
}

// Puts the text-changed rule's text into the box without running the rule
// again. A cut text leaves the caret at its end; deleted characters take
// the caret back with them.
void rewriteBox(QLineEdit *box, const CleanedText &cleaned)
{
    // With the caret after the letter in "12a3" (position 3), the cleaned "123" is one character
    // shorter, so the caret goes to 2, still before the 3. With the caret at 0 the same sum would
    // give -1, hence the lower bound of 0.
    const qsizetype lost = box->text().size() - cleaned.text.size();
    // Read before setText, which moves the caret to the end.
    const int caret = box->cursorPosition();
    // The blocked signal means that no change handler sees the cleaned text. A caller whose rule
    // needs it must hand it on itself, as the factor and amount handlers do.
    const QSignalBlocker block(box);
    box->setText(cleaned.text);
    box->setCursorPosition(cleaned.cut ? int(cleaned.text.size()) : std::max(0, caret - int(lost)));
}

// Makes an editable rate box with the usual rates in its list. Being editable gives it the inner
// line edit that showFrameRate relies on, and NoInsert keeps a rate typed with Enter out of the
// list.
QComboBox *newFrameRateBox(const char *name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems({QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("23.976"),
                   QStringLiteral("23.978"), QStringLiteral("24"), QStringLiteral("25"),
                   QStringLiteral("29.97"), QStringLiteral("30")});
    box->setCurrentText(QStringLiteral("25"));
    box->setFixedWidth(80);
    return box;
}

// The locale gives its decimal point as a string. The number texts here need a single character,
// so anything longer or empty falls back to a dot.
QChar decimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 ? point.front() : QLatin1Char('.');
}

} // namespace

// Keeps references into the engine, which must therefore outlive the panels. The controls must
// exist before they are connected; this order also lets createPanels fill in the start texts
// without running a change handler.
TimingPanels::TimingPanels(Engine &engine, TimingPanelsHost host, QWidget *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_store(engine.store)
    , m_texts(engine.texts)
    , m_settings(engine.settings)
    , m_host(std::move(host))
{
    createPanels(parent);
    connectPanels();
}

void TimingPanels::connectPanels()
{
    // The clicked signal comes from the user's click but not from setChecked, so code that
    // switches the unit has to call the handler itself, as syncValueUnits does.
    connect(rbFrames, &QRadioButton::clicked, this, &TimingPanels::rbFramesClick);
    connect(rbTime, &QRadioButton::clicked, this, &TimingPanels::rbTimeClick);
    connect(eMultiplyValue, &QLineEdit::textChanged, this, &TimingPanels::eMultiplyValueChange);
    connect(eIncreaseDecreaseValue, &QLineEdit::textChanged, this, &TimingPanels::eIncreaseDecreaseValueChange);
    // The two line boxes have no change handler: their text counts when the box is left.
    connect(eFirstPoint, &QLineEdit::textChanged, this, &TimingPanels::eFirstPointChange);
    connect(eSecondPoint, &QLineEdit::textChanged, this, &TimingPanels::eSecondPointChange);
    // Typing and choosing from the list both change the edit text.
    connect(cbChooseFrameRate, &QComboBox::editTextChanged, this, &TimingPanels::cbChooseFrameRateChange);
    connect(cbChangeFrameRate, &QComboBox::editTextChanged, this, &TimingPanels::cbChangeFrameRateChange);
    // An editable combo box is the focus proxy of its inner edit, so key presses arrive at the
    // combo box first and filtering the box itself is enough.
    for (QWidget *box : std::initializer_list<QWidget *>{eMultiplyValue, eIncreaseDecreaseValue, eFirstPoint,
                                                         eSecondPoint, eFirstLine, eSecondLine, cbChooseFrameRate,
                                                         cbChangeFrameRate})
        box->installEventFilter(this);
    // A refusal shown by a leave rule completes only the click of a
    // hover-aware control.
    const std::pair<QWidget *, void (TimingPanels::*)()> leaveRules[] = {
        {eMultiplyValue, &TimingPanels::eMultiplyValueExit},
        {eIncreaseDecreaseValue, &TimingPanels::eIncreaseDecreaseValueExit},
        {eFirstPoint, &TimingPanels::eFirstPointExit},
        {eSecondPoint, &TimingPanels::eSecondPointExit},
        {eFirstLine, &TimingPanels::eFirstLineExit},
        {eSecondLine, &TimingPanels::eSecondLineExit},
        {cbChooseFrameRate, &TimingPanels::cbChooseFrameRateExit},
        {cbChangeFrameRate, &TimingPanels::cbChangeFrameRateExit},
    };
    // The member pointer is copied into the lambda because the table is local and gone once this
    // method returns. The init-capture also avoids capturing a structured binding by its plain
    // name, which C++17 does not allow.
    for (const auto &[box, exit] : leaveRules)
        whenLeft(box, [this, exit = exit] { (this->*exit)(); }, LostClick::HoverControls);
}

// Returns true when the key has been used up, which stops it from reaching the box. Events other
// than key presses, and objects that are not in the table, are left to the normal handling.
bool TimingPanels::timingBoxEvent(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    struct TimingBox {
        QWidget *box;
        void (TimingPanels::*keyPress)(char16_t &);
    };
    const TimingBox boxes[] = {
        {eMultiplyValue, &TimingPanels::eMultiplyValueKeyPress},
        {eIncreaseDecreaseValue, &TimingPanels::eIncreaseDecreaseValueKeyPress},
        {eFirstPoint, &TimingPanels::eFirstPointKeyPress},
        {eSecondPoint, &TimingPanels::eSecondPointKeyPress},
        {eFirstLine, &TimingPanels::eFirstLineKeyPress},
        {eSecondLine, &TimingPanels::eSecondLineKeyPress},
        {cbChooseFrameRate, &TimingPanels::cbChooseFrameRateKeyPress},
        {cbChangeFrameRate, &TimingPanels::cbChangeFrameRateKeyPress},
    };
    const auto found = std::find_if(std::begin(boxes), std::end(boxes),
                                    [watched](const TimingBox &entry) { return entry.box == watched; });
    if (found == std::end(boxes))
        return false;

    // The cast is valid because the event type was checked above. A key that gives no character
    // yields 0 and has to be let through here, since further down 0 means swallowed.
    char16_t Key = typedCharacter(static_cast<QKeyEvent *>(event), {true, true, true});
    if (Key == 0)
        return false;
    (this->*found->keyPress)(Key);
    return Key == 0;
}

// Guards the operations in the handlers themselves, because they can be reached without their
// button: Enter in the target rate box calls btnChangeFrameRateClick directly.
bool TimingPanels::documentOrNotice()
{
    // The window's clock times the notice, as for every other command.
    if (!m_store.DocumentLoaded)
        NoSubtitleNotice(m_engine, m_host.now ? m_host.now() : QDateTime::currentDateTime());
    return m_store.DocumentLoaded;
}

void TimingPanels::afterTimingOperation()
{
    // Emitted after the store has been worked on, so that a directly connected receiver sees the
    // result. It also follows a refused decrease, so a receiver can't take it as proof of a
    // change.
    emit documentChanged();
}

// ---------------------------------------------------------------- factor

void TimingPanels::eMultiplyValueKeyPress(char16_t &Key)
{
    // Escape puts LastMultiplier back through setText. If that changes the text, the change
    // handler runs and hands the restored factor to the store's rule as if it had been typed.
    applyKeyAction(
        Key, filterKey(Key, eMultiplyValue, MultiplierPunctuation, 0), [this] { eMultiplyValueExit(); },
        [this] { eMultiplyValue->setText(decimalText(m_store.LastMultiplier, decimalSeparator())); });
}

void TimingPanels::eMultiplyValueChange()
{
    const CleanedText cleaned = cleanBoxText(eMultiplyValue->text(), MultiplierPunctuation, MultiplierTextLimit);
    if (cleaned.rewritten())
        rewriteBox(eMultiplyValue, cleaned);
    // Gets the cleaned text rather than the box's first text, and has to be called here even after
    // a rewrite, because rewriteBox keeps the box from signalling again.
    MultiplierTextChanged(m_store, cleaned.text);
}

// The check runs first because it settles Multiplier in the store; the box then shows that value,
// not what was typed.
void TimingPanels::eMultiplyValueExit()
{
    MultiplierExitCheck(m_engine);
    showBoxValue(eMultiplyValue, decimalText(m_store.Multiplier, decimalSeparator()));
}

void TimingPanels::btnMultiplyClick()
{
    if (!documentOrNotice())
        return;
    // The factor comes from the store, where the change and exit handlers have put it.
    Multiply(m_engine, m_store.Multiplier);
    afterTimingOperation();
}

// ---------------------------------------------------------------- amount

void TimingPanels::eIncreaseDecreaseValueKeyPress(char16_t &Key)
{
    applyKeyAction(
        Key, filterKey(Key, eIncreaseDecreaseValue, {}, MaxDigits(m_store)),
        [this] { eIncreaseDecreaseValueExit(); },
        [this] {
            // LastShiftValue is kept in milliseconds, so it is converted to the unit the box shows
            // at this moment, which may differ from the unit it was typed in.
            eIncreaseDecreaseValue->setText(QString::number(boxValueFromMs(m_store, m_store.LastShiftValue)));
        });
}

void TimingPanels::eIncreaseDecreaseValueChange()
{
    // No punctuation is allowed here, and the digit limit is asked for anew each time because it
    // is worked out from the store.
    const CleanedText cleaned = cleanBoxText(eIncreaseDecreaseValue->text(), {}, MaxDigits(m_store));
    if (cleaned.rewritten())
        rewriteBox(eIncreaseDecreaseValue, cleaned);
    ShiftValueTextChanged(m_store, cleaned.text);
}

void TimingPanels::eIncreaseDecreaseValueExit()
{
    ShiftValueExitCheck(m_engine);
    showBoxValue(eIncreaseDecreaseValue, shiftValueText(m_store));
}

void TimingPanels::btnIncreaseClick()
{
    if (!documentOrNotice())
        return;
    Increase(m_engine, m_store.ShiftValue);
    afterTimingOperation();
}

void TimingPanels::btnDecreaseClick()
{
    if (!documentOrNotice())
        return;
    // A refused decrease proposes the largest amount that keeps the first
    // start from going negative.
    const QString usable = Decrease(m_engine, m_store.ShiftValue);
    // A null text means the decrease was accepted. Otherwise setText runs the change handler,
    // which passes the proposed amount to the store's rule, so the user can press the button again
    // without typing.
    if (!usable.isNull())
        eIncreaseDecreaseValue->setText(usable);
    afterTimingOperation();
}

// ---------------------------------------------------------------- transform points

QLineEdit *TimingPanels::pointBox(TransformPoint point) const
{
    return point == TransformPoint::First ? eFirstPoint : eSecondPoint;
}

QLineEdit *TimingPanels::lineBox(TransformPoint point) const
{
    return point == TransformPoint::First ? eFirstLine : eSecondLine;
}

void TimingPanels::showPointValues()
{
    // New point values past what a time text holds take the boxes back to
    // frames.
    if (m_store.ValueUnits == ValueUnit::Time && !pointsFitTimeText(m_engine)) {
        // The unit is set before the sync because syncValueUnits compares it with the radio
        // buttons. When it has to switch them, rbFramesClick calls this method again; the unit is
        // then Frames, so the second call skips this branch and fills the boxes.
        m_store.ValueUnits = ValueUnit::Frames;
        syncValueUnits();
        return;
    }
    // Each setText can run pointChange, which cleans by the punctuation and length of the current
    // unit. A text written for the other unit could lose characters there.
    for (const TransformPoint point : {TransformPoint::First, TransformPoint::Second})
        pointBox(point)->setText(pointText(m_store, point, m_settings.CommaInSubRip));
}

void TimingPanels::showLineNumbers()
{
    // The limit goes in before the numbers, because a line edit cuts a text that is longer than
    // its maximum length: with a limit of 3 still in force, 1200 would show as 120.
    const int limit = lineTextLimit(m_store);
    eFirstLine->setMaxLength(limit);
    eSecondLine->setMaxLength(limit);
    eFirstLine->setText(QString::number(m_store.FirstPointLine));
    eSecondLine->setText(QString::number(m_store.SecondPointLine));
}

// Shared by both point boxes. Enter settles the typed text through pointExit, while Escape
// rewrites the box from the store, which still holds the point as it was last settled.
void TimingPanels::pointKeyPress(TransformPoint point, char16_t &Key)
{
    QLineEdit *box = pointBox(point);
    applyKeyAction(
        Key, filterKey(Key, box, pointPunctuation(m_store), pointTextLimit(m_store, point)),
        [this, point] { pointExit(point); },
        [this, box, point] { box->setText(pointText(m_store, point, m_settings.CommaInSubRip)); });
}

// Cleans the display and nothing more. Unlike the factor and the amount, a typed point is handed
// to the store's rule only in pointExit, so half a time text is not taken for a value.
void TimingPanels::pointChange(TransformPoint point)
{
    QLineEdit *box = pointBox(point);
    const CleanedText cleaned = cleanBoxText(box->text(), pointPunctuation(m_store), pointTextLimit(m_store, point));
    if (cleaned.rewritten())
        rewriteBox(box, cleaned);
}

void TimingPanels::pointExit(TransformPoint point)
{
    QLineEdit *box = pointBox(point);
    // PointExitCheck works on the store and returns the text to show, so the box ends up with the
    // settled point even when the typed one was not taken.
    showBoxValue(box, PointExitCheck(m_store, point, box->text(), m_settings.CommaInSubRip));
}

// Takes digits without punctuation. The length is held by the box's own maximum length, which
// showLineNumbers sets.
void TimingPanels::lineKeyPress(TransformPoint point, char16_t &Key)
{
    QLineEdit *box = lineBox(point);
    applyKeyAction(
        Key, filterKey(Key, box, {}, 0), [this, point] { lineExit(point); },
        [this, box, point] {
            box->setText(QString::number(point == TransformPoint::First ? m_store.FirstPointLine
                                                                         : m_store.SecondPointLine));
        });
}

void TimingPanels::lineExit(TransformPoint point)
{
    QLineEdit *box = lineBox(point);
    showBoxValue(box, LineExitCheck(m_store, point, box->text()));
}

void TimingPanels::markLine(TransformPoint point)
{
    // Only the records of a verified document have line numbers.
    if (m_store.RecordCount < 1 || !WindowState::recordsCurrent(m_store))
        return;
    // Brings CaretLine up to date before it is read below. The host has to supply this function:
    // unlike now and commandButton, it has no fallback here.
    m_host.getLocNr();
    // Keeps the number within the document: with 40 records, a result of 41 becomes 40.
    const int record = std::min(RecordOfLine(m_store, m_store.CaretLine), m_store.RecordCount);
    lineBox(point)->setText(QString::number(record));
    // Filling a line box runs no handler, so the number is settled here as if the user had typed
    // it and left the box.
    lineExit(point);
}

void TimingPanels::eFirstPointKeyPress(char16_t &Key)
{
    pointKeyPress(TransformPoint::First, Key);
}

void TimingPanels::eSecondPointKeyPress(char16_t &Key)
{
    pointKeyPress(TransformPoint::Second, Key);
}

void TimingPanels::eFirstPointChange()
{
    pointChange(TransformPoint::First);
}

void TimingPanels::eSecondPointChange()
{
    pointChange(TransformPoint::Second);
}

void TimingPanels::eFirstPointExit()
{
    pointExit(TransformPoint::First);
}

void TimingPanels::eSecondPointExit()
{
    pointExit(TransformPoint::Second);
}

void TimingPanels::eFirstLineKeyPress(char16_t &Key)
{
    lineKeyPress(TransformPoint::First, Key);
}

void TimingPanels::eSecondLineKeyPress(char16_t &Key)
{
    lineKeyPress(TransformPoint::Second, Key);
}

void TimingPanels::eFirstLineExit()
{
    lineExit(TransformPoint::First);
}

void TimingPanels::eSecondLineExit()
{
    lineExit(TransformPoint::Second);
}

void TimingPanels::ForTheFirstPointMenuClick()
{
    markLine(TransformPoint::First);
}

void TimingPanels::ForTheSecondPointMenuClick()
{
    markLine(TransformPoint::Second);
}

void TimingPanels::btnTransformClick()
{
    if (!documentOrNotice())
        return;
    // Only the engine and the check box are passed on. A text in a point or line box therefore
    // counts once its exit handler has handed it to the store.
    TwoPointTransform(m_engine, cbEntire->isChecked());
    afterTimingOperation();
}

// ---------------------------------------------------------------- frame rates

void TimingPanels::showFrameRate(QComboBox *box, double rate)
{
    const QSignalBlocker block(box);
    box->setEditText(decimalText(rate, decimalSeparator()));
    box->lineEdit()->end(false);
}

// Handles Enter and Escape alone. Other characters pass unfiltered to the box, and the
// text-changed rule deals with the text they produce.
void TimingPanels::cbChooseFrameRateKeyPress(char16_t &Key)
{
    if (Key == BoxKeyCode::Enter) {
        Key = 0;
        cbChooseFrameRateExit();
    } else if (Key == BoxKeyCode::Escape) {
        Key = 0;
        // The rule settles FrameRate in the store first; the box then shows what it left there.
        ChooseFrameRateEscape(m_store);
        showFrameRate(cbChooseFrameRate, m_store.FrameRate);
    }
}

void TimingPanels::cbChooseFrameRateChange()
{
    // A true result means the box has to show the store's rate in place of the typed text, and
    // that the rate now counts as chosen by hand. Otherwise the text and its colour stay.
    if (ChooseFrameRateTextChanged(m_store, cbChooseFrameRate->currentText())) {
        showFrameRate(cbChooseFrameRate, m_store.FrameRate);
        setFrameRateBoxRed(true);
    }
    cbChooseFrameRate->lineEdit()->end(false);
}

void TimingPanels::cbChooseFrameRateExit()
{
    const bool red = ChooseFrameRateExitCheck(m_engine, cbChooseFrameRate->currentText());
    showFrameRate(cbChooseFrameRate, m_store.FrameRate);
    // The colour is changed in one direction only: a false result leaves a blue rate blue, so
    // passing through the box does not turn a rate read from the video into one chosen by hand.
    if (red)
        setFrameRateBoxRed(true);
    // A point shown in frames depends on the rate, so the boxes are filled again. Without a
    // document they keep their present texts.
    if (m_store.DocumentLoaded) {
        showLineNumbers();
        showPointValues();
    }
}

void TimingPanels::cbChangeFrameRateKeyPress(char16_t &Key)
{
    if (Key == BoxKeyCode::Enter) {
        Key = 0;
        // The exit check has to come before the click, which uses TargetFrameRate and not the text
        // of the box.
        cbChangeFrameRateExit();
        btnChangeFrameRateClick();
    } else if (Key == BoxKeyCode::Escape) {
        Key = 0;
        // Nothing in the rate's own state has to be undone: the box just shows the present target
        // again.
        showFrameRate(cbChangeFrameRate, m_targetRate.TargetFrameRate);
    }
}

void TimingPanels::cbChangeFrameRateChange()
{
    // Lets the user clear the box and type a new rate. Without this return a rate would be written
    // back as soon as the last character was deleted. The target stays as it was meanwhile.
    if (cbChangeFrameRate->currentText().isEmpty())
        return;
    showFrameRate(cbChangeFrameRate, ChangeFrameRateTextChanged(m_targetRate, cbChangeFrameRate->currentText()));
}

void TimingPanels::cbChangeFrameRateExit()
{
    const double typed = ParseDecimal(cbChangeFrameRate->currentText(), m_targetRate.LastTargetFrameRate);
    // The text is rewritten only if the check settles on another rate. When 25 is typed and 25
    // comes back, the box keeps the text as it stands.
    if (TargetFrameRateExitCheck(m_targetRate, typed) != typed)
        showFrameRate(cbChangeFrameRate, m_targetRate.TargetFrameRate);
}

void TimingPanels::btnChangeFrameRateClick()
{
    if (!documentOrNotice())
        return;
    // A false result ends the command before any box is touched and before documentChanged is
    // emitted.
    if (!ChangeFrameRate(m_engine, m_targetRate.TargetFrameRate))
        return;
    // The film's rate box shows the new rate, which is already applied;
    // the value boxes show and take their values in it.
    showFrameRate(cbChooseFrameRate, m_store.FrameRate);
    setFrameRateBoxRed(true);
    // The points are rewritten before their exit handlers run, because those read the box texts at
    // the new rate. An old text of 250 frames, 10 s at 25 fr/s, would be read as about 8.3 s at
    // 30.
    showPointValues();
    eIncreaseDecreaseValueExit();
    eFirstPointExit();
    eSecondPointExit();
    ChangeReport(m_engine);
    afterTimingOperation();
}


// ---------------------------------------------------------------- building

TMyBitBtn *TimingPanels::commandButton(const char *name, QWidget *parent) const
{
    // Without a host function the button is a plain one, and clicking it does nothing:
    // connectPanels ties no button to a handler.
    return m_host.commandButton ? m_host.commandButton(name, parent) : newButton(name, parent);
}

// Makes the panels as children of parent, which owns and deletes them. The window still has to
// place them, since no layout is set on parent here.
void TimingPanels::createPanels(QWidget *parent)
{
    tpManualModifications = newPanel("tpManualModifications", parent);
    {
        auto *grid = new QGridLayout(tpManualModifications);
        grid->setContentsMargins(6, 4, 6, 4);
        ManualModificationsLabel = newLabel("ManualModificationsLabel", tpManualModifications);
        eMultiplyValue = newEdit("eMultiplyValue", QStringLiteral("1"), 32, 70, tpManualModifications);
        eIncreaseDecreaseValue = newEdit("eIncreaseDecreaseValue", QStringLiteral("0"), 32, 70,
                                         tpManualModifications);
        btnMultiply = commandButton("btnMultiply", tpManualModifications);
        btnIncrease = commandButton("btnIncrease", tpManualModifications);
        btnDecrease = commandButton("btnDecrease", tpManualModifications);
        // The declarations of these three commands carry no caption, so their signs are set here.
        btnMultiply->setText(QStringLiteral("*"));
        btnIncrease->setText(QStringLiteral("+"));
        btnDecrease->setText(QStringLiteral("-"));
        for (TMyBitBtn *button : {btnMultiply, btnIncrease, btnDecrease})
            button->setFixedWidth(28);
        grid->addWidget(ManualModificationsLabel, 0, 0, 1, 3);
        grid->addWidget(eMultiplyValue, 1, 0);
        grid->addWidget(btnMultiply, 1, 1);
        grid->addWidget(eIncreaseDecreaseValue, 2, 0);
        grid->addWidget(btnIncrease, 2, 1);
        grid->addWidget(btnDecrease, 2, 2);
    }
    tpChooseDisplay = newPanel("tpChooseDisplay", parent);
    {
        auto *row = new QHBoxLayout(tpChooseDisplay);
        row->setContentsMargins(6, 2, 6, 2);
        rbFrames = new QRadioButton(tpChooseDisplay);
        rbFrames->setObjectName(QStringLiteral("rbFrames"));
        rbTime = new QRadioButton(tpChooseDisplay);
        rbTime->setObjectName(QStringLiteral("rbTime"));
        row->addWidget(rbFrames);
        row->addWidget(rbTime);
        // The group is exclusive by default: checking one radio button unchecks the other, so code
        // that switches the unit needs to set just one of them.
        auto *group = new QButtonGroup(this);
        group->addButton(rbFrames);
        group->addButton(rbTime);
        // Agrees with ValueUnit::Frames, the unit resetControls puts into the store.
        rbFrames->setChecked(true);
    }
    tpFrameRate = newPanel("tpFrameRate", parent);
    {
        auto *row = new QHBoxLayout(tpFrameRate);
        row->setContentsMargins(6, 2, 6, 2);
        FrameRateLabel = newLabel("FrameRateLabel", tpFrameRate);
        cbChooseFrameRate = newFrameRateBox("cbChooseFrameRate", tpFrameRate);
        btnLoadFromVideoFile = commandButton("btnLoadFromVideoFile", tpFrameRate);
        row->addWidget(FrameRateLabel);
        row->addWidget(cbChooseFrameRate);
        row->addWidget(btnLoadFromVideoFile);
    }
    tpAutomaticModifications = newPanel("tpAutomaticModifications", parent);
    {
        auto *grid = new QGridLayout(tpAutomaticModifications);
        grid->setContentsMargins(6, 4, 6, 4);
        grid->setHorizontalSpacing(4);
        AutomaticModificationsLabel = newLabel("AutomaticModificationsLabel", tpAutomaticModifications);
        Text1Label = newLabel("Text1Label", tpAutomaticModifications);
        Text2Label = newLabel("Text2Label", tpAutomaticModifications);
        Text3Label = newLabel("Text3Label", tpAutomaticModifications);
        Text4Label = newLabel("Text4Label", tpAutomaticModifications);
        // The start texts of the line and point boxes, 0 and 1, are the same ones that
        // resetControls writes back.
        eFirstLine = newEdit("eFirstLine", QStringLiteral("0"), 5, 56, tpAutomaticModifications);
        eSecondLine = newEdit("eSecondLine", QStringLiteral("1"), 5, 56, tpAutomaticModifications);
        eFirstPoint = newEdit("eFirstPoint", QStringLiteral("0"), 32, 96, tpAutomaticModifications);
        eSecondPoint = newEdit("eSecondPoint", QStringLiteral("1"), 32, 96, tpAutomaticModifications);
        Units1Label = newLabel("Units1Label", tpAutomaticModifications);
        Units2Label = newLabel("Units2Label", tpAutomaticModifications);
        btnTransform = commandButton("btnTransform", tpAutomaticModifications);
        cbEntire = new TMyCheckBox(QString(), tpAutomaticModifications);
        cbEntire->setObjectName(QStringLiteral("cbEntire"));
        cbEntire->setChecked(true);
        ChangeFrameRateLabel = newLabel("ChangeFrameRateLabel", tpAutomaticModifications);
        cbChangeFrameRate = newFrameRateBox("cbChangeFrameRate", tpAutomaticModifications);
        FrameRateUnitsLabel = newLabel("FrameRateUnitsLabel", tpAutomaticModifications);
        FrameRateUnitsLabel->setText(QStringLiteral("fr/s"));
        btnChangeFrameRate = commandButton("btnChangeFrameRate", tpAutomaticModifications);

        grid->addWidget(AutomaticModificationsLabel, 0, 0, 1, 5);
        grid->addWidget(Text1Label, 1, 0);
        grid->addWidget(eFirstLine, 1, 1);
        grid->addWidget(Text3Label, 1, 2);
        grid->addWidget(eFirstPoint, 1, 3);
        grid->addWidget(Units1Label, 1, 4);
        grid->addWidget(Text2Label, 2, 0);
        grid->addWidget(eSecondLine, 2, 1);
        grid->addWidget(Text4Label, 2, 2);
        grid->addWidget(eSecondPoint, 2, 3);
        grid->addWidget(Units2Label, 2, 4);
        // The last two rows have layouts of their own across all five columns, so that wide
        // buttons and labels do not widen the columns of the boxes above. The stretch keeps their
        // controls to the left.
        auto *transformRow = new QHBoxLayout;
        transformRow->addWidget(btnTransform);
        transformRow->addWidget(cbEntire);
        transformRow->addStretch(1);
        grid->addLayout(transformRow, 3, 0, 1, 5);
        auto *rateRow = new QHBoxLayout;
        rateRow->addWidget(ChangeFrameRateLabel);
        rateRow->addWidget(cbChangeFrameRate);
        rateRow->addWidget(FrameRateUnitsLabel);
        rateRow->addWidget(btnChangeFrameRate);
        rateRow->addStretch(1);
        grid->addLayout(rateRow, 4, 0, 1, 5);
    }
}

// The unit goes back to frames before the point texts are written, because the switch may fill the
// point boxes from the store and would overwrite them. The factor and the amount reach the store
// through their change handlers; the point and line texts set here change the display alone.
void TimingPanels::resetControls()
{
    eMultiplyValue->setText(QStringLiteral("1"));
    eIncreaseDecreaseValue->setText(QStringLiteral("0"));
    m_store.ValueUnits = ValueUnit::Frames;
    syncValueUnits();
    // Needed as well as the sync, which does nothing when the frames button is already checked and
    // would then leave the unit labels untouched.
    applyUnitsTexts();
    setFrameRateBoxRed(true);
    eFirstPoint->setText(QStringLiteral("0"));
    eSecondPoint->setText(QStringLiteral("1"));
    eFirstLine->setText(QStringLiteral("0"));
    eSecondLine->setText(QStringLiteral("1"));
}

// Goes by the radio button and not by ValueUnits, so after a change of the unit the buttons have
// to be synchronised first.
void TimingPanels::applyUnitsTexts()
{
    const QString units = m_texts.text(rbFrames->isChecked() ? TextKey::L9 : TextKey::L10);
    Units1Label->setText(units);
    Units2Label->setText(units);
}

bool TimingPanels::eventFilter(QObject *watched, QEvent *event)
{
    if (timingBoxEvent(watched, event))
        return true;
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the window's share

void TimingPanels::setFrameRateBoxRed(bool red)
{
    QPalette palette = cbChooseFrameRate->palette();
    palette.setColor(QPalette::Text, red ? QColor(Qt::red) : QColor(Qt::blue));
    cbChooseFrameRate->setPalette(palette);
    // The text is drawn by the inner edit, so it gets the palette too. A combo box that is not
    // editable has no such edit and returns null.
    if (QLineEdit *edit = cbChooseFrameRate->lineEdit()) {
        edit->setPalette(palette);
        edit->end(false);
    }
}

void TimingPanels::showFrameRateFromVideo()
{
    // Shows what the store already holds, so the rate read from the video must be stored before
    // this call. No exit check runs, and so nothing here turns the text red.
    showFrameRate(cbChooseFrameRate, m_store.FrameRate);
    setFrameRateBoxRed(false);
}

void TimingPanels::showTransformPoints()
{
    // The verification cycle has set the points to the whole document.
    if (m_store.RecordCount < 1)
        return;
    showPointValues();
    showLineNumbers();
}

// The unit is stored before the amount is written, because setText can run the change handler,
// which reads the text in the current unit. Under the old unit, an amount shown as 25 frames would
// be read as a time.
void TimingPanels::rbFramesClick()
{
    m_store.ValueUnits = ValueUnit::Frames;
    const QString units = m_texts.text(TextKey::L9);
    Units1Label->setText(units);
    Units2Label->setText(units);
    eIncreaseDecreaseValue->setText(shiftValueText(m_store));
    showPointValues();
}

void TimingPanels::rbTimeClick()
{
    // Checked before anything is switched. On refusal the click has already checked the time
    // button, so the frames button is checked again; the texts were not touched and need no
    // refill.
    if (!pointsFitTimeText(m_engine)) {
        m_store.ValueUnits = ValueUnit::Frames;
        const QSignalBlocker block(rbFrames);
        rbFrames->setChecked(true);
        return;
    }
    m_store.ValueUnits = ValueUnit::Time;
    // Time texts are shown without a unit beside them.
    Units1Label->clear();
    Units2Label->clear();
    eIncreaseDecreaseValue->setText(shiftValueText(m_store));
    showPointValues();
}

// Brings the radio buttons in line after code has set ValueUnits, and lets the click handler
// convert the boxes. When they already agree, no box is rewritten.
void TimingPanels::syncValueUnits()
{
    // Checking a radio button from code runs its click handler, as a click
    // does; a button already checked runs nothing.
    if (m_store.ValueUnits == ValueUnit::Time && !rbTime->isChecked()) {
        // Qt's setChecked emits toggled but not clicked, the signal connectPanels uses, so the
        // handler is called directly. It may still refuse the time unit and set both the store and
        // the buttons back to frames.
        const QSignalBlocker block(rbTime);
        rbTime->setChecked(true);
        rbTimeClick();
    } else if (m_store.ValueUnits != ValueUnit::Time && !rbFrames->isChecked()) {
        const QSignalBlocker block(rbFrames);
        rbFrames->setChecked(true);
        rbFramesClick();
    }
}

} // namespace tolvane
