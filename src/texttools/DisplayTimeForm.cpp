/*
 * Lets the user edit the two points of the display-time line. The fields start from the confirmed
 * settings, and edits go into m_working, so m_confirmed stays as it was. Each text change runs
 * through numberChange or timeChange, which clean the text, store its value and let enableOK judge
 * the four values together. Leaving a time field rewrites it from its stored value.
 */
#include "texttools/DisplayTimeForm.h"

#include "texts/InterfaceTexts.h"
#include "widgets/Captions.h"
#include "widgets/HoverControls.h"
#include "widgets/LeaveRule.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Room for a number up to 999, or a time such as 1.5, .04 or 100.
constexpr int FieldLength = 3;

// The names repeat the object names set in the constructor and must change with them; both rows
// take the same four label texts.
constexpr Caption DisplayTimeCaptions[] = {
    {"AtLabel1", TextKey::L11},         {"CharactersLabel1", TextKey::L12}, {"DisplayLabel1", TextKey::L13},
    {"SecLabel1", TextKey::L14},        {"AtLabel2", TextKey::L11},         {"CharactersLabel2", TextKey::L12},
    {"DisplayLabel2", TextKey::L13},    {"SecLabel2", TextKey::L14},        {"btnOK", TextKey::B8, CaptionPart::Text, u"  "},
    {"btnCancel", TextKey::B9},
};

QLabel *newLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Its text comes from a language file: shown as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit *newField(const char *name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(FieldLength);
    field->setFixedWidth(44);
    return field;
}

// A field's cleaned text, written back with the caret at its end.
void rewrite(QLineEdit *field, const QString &text)
{
    // setText emits textChanged and so runs the change handler again. Typing "1a" cleans to "1",
    // the second run finds the text equal and stops here. A text that needed no cleaning also
    // keeps its caret where the user put it.
    if (field->text() == text)
        return;
    field->setText(text);
    field->setCursorPosition(int(text.size()));
}

} // namespace

TDisplayTimeForm::TDisplayTimeForm(const InterfaceTexts &texts, const DisplayTimeSettings &confirmed,
                                   double frameRate, QChar decimalSeparator, QWidget *parent)
    : QDialog(parent)
    , m_texts(texts)
    , m_confirmed(confirmed)
    , m_working(confirmed)
    , m_frameRate(frameRate)
    , m_separator(decimalSeparator)
{
    setObjectName(QStringLiteral("DisplayTimeForm"));
    setModal(true);

    // Qt's default tab order follows creation: first number, first time, second number, second
    // time, then the buttons.
    AtLabel1 = newLabel("AtLabel1", this);
    eFirstNumber = newField("eFirstNumber", this);
    CharactersLabel1 = newLabel("CharactersLabel1", this);
    DisplayLabel1 = newLabel("DisplayLabel1", this);
    eFirstTime = newField("eFirstTime", this);
    SecLabel1 = newLabel("SecLabel1", this);
    AtLabel2 = newLabel("AtLabel2", this);
    eSecondNumber = newField("eSecondNumber", this);
    CharactersLabel2 = newLabel("CharactersLabel2", this);
    DisplayLabel2 = newLabel("DisplayLabel2", this);
    eSecondTime = newField("eSecondTime", this);
    SecLabel2 = newLabel("SecLabel2", this);
    btnOK = new TMyBitBtn(QString(), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new TMyBitBtn(QString(), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *rows = new QGridLayout;
    const QList<QList<QWidget *>> grid{
        {AtLabel1, eFirstNumber, CharactersLabel1, DisplayLabel1, eFirstTime, SecLabel1},
        {AtLabel2, eSecondNumber, CharactersLabel2, DisplayLabel2, eSecondTime, SecLabel2}};
    for (int row = 0; row < grid.size(); ++row) {
        for (int column = 0; column < grid[row].size(); ++column)
            rows->addWidget(grid[row][column], row, column);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog takes the size its contents ask for, so it grows with longer captions and cannot
    // be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The confirmed values, before the fields report their changes.
    eFirstNumber->setText(QString::number(confirmed.firstNumber));
    eFirstTime->setText(displayTimeText(confirmed.firstTime, m_separator));
    eSecondNumber->setText(QString::number(confirmed.secondNumber));
    eSecondTime->setText(displayTimeText(confirmed.secondTime, m_separator));
    // Set directly, because the fields are not connected yet and no handler has judged the values.
    btnOK->setEnabled(displayTimeSettingsValid(confirmed, m_frameRate));

    // textChanged, unlike textEdited, also reports texts set by the program, so cleaned and
    // rewritten texts pass through the same handlers as typing.
    connect(eFirstNumber, &QLineEdit::textChanged, this, &TDisplayTimeForm::eFirstNumberChange);
    connect(eSecondNumber, &QLineEdit::textChanged, this, &TDisplayTimeForm::eSecondNumberChange);
    connect(eFirstTime, &QLineEdit::textChanged, this, &TDisplayTimeForm::eFirstTimeChange);
    connect(eSecondTime, &QLineEdit::textChanged, this, &TDisplayTimeForm::eSecondTimeChange);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    whenLeft(eFirstTime, [this] { eFirstTimeExit(); });
    whenLeft(eSecondTime, [this] { eSecondTimeExit(); });
    // Comes last because the captions go to widgets that must already exist and carry their names.
    applyTexts();
}

void TDisplayTimeForm::applyTexts()
{
    setWindowTitle(m_texts.text(TextKey::T5));
    applyCaptions(this, DisplayTimeCaptions, m_texts);
}

// Resets the working values at once but leaves the focus to the event loop. The timer is tied to
// the form, so it does not fire once the form is destroyed.
void TDisplayTimeForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
    // Activation follows the showing, as the window system sends it.
    QTimer::singleShot(0, this, &TDisplayTimeForm::FormActivate);
}

void TDisplayTimeForm::FormShow()
{
    m_working = m_confirmed;
}

void TDisplayTimeForm::FormActivate()
{
    // With this focus reason a line edit does not select its text, as it would when reached by
    // Tab.
    eFirstNumber->setFocus(Qt::OtherFocusReason);
}

void TDisplayTimeForm::numberChange(QLineEdit *field, int &value)
{
    const DisplayNumberField cleaned = displayNumberField(field->text());
    rewrite(field, cleaned.text);
    value = cleaned.value;
    enableOK();
}

void TDisplayTimeForm::timeChange(QLineEdit *field, double &value)
{
    const DisplayTimeField cleaned = displayTimeField(field->text(), value);
    // Stored before the rewrite, which may run this method again: the nested call then takes this
    // value as its previous one and comes to the same result, even for a text with two separators.
    value = cleaned.value;
    rewrite(field, cleaned.text);
    enableOK();
}

// The four change slots only pair a field with its member of m_working, which the helper writes
// through the reference.
void TDisplayTimeForm::eFirstNumberChange()
{
    numberChange(eFirstNumber, m_working.firstNumber);
}

void TDisplayTimeForm::eSecondNumberChange()
{
    numberChange(eSecondNumber, m_working.secondNumber);
}

void TDisplayTimeForm::eFirstTimeChange()
{
    timeChange(eFirstTime, m_working.firstTime);
}

void TDisplayTimeForm::eSecondTimeChange()
{
    timeChange(eSecondTime, m_working.secondTime);
}

void TDisplayTimeForm::eFirstTimeExit()
{
    // A half-typed text such as "1.." may stand while the field is edited; leaving replaces it
    // with the value kept for it. The new text passes through timeChange again.
    eFirstTime->setText(displayTimeText(m_working.firstTime, m_separator));
}

void TDisplayTimeForm::eSecondTimeExit()
{
    eSecondTime->setText(displayTimeText(m_working.secondTime, m_separator));
}

void TDisplayTimeForm::enableOK()
{
    // Judged as a whole, since one field can spoil another: with 50 as the second number, a first
    // number of 60 disables OK until the second exceeds 60.
    btnOK->setEnabled(displayTimeSettingsValid(m_working, m_frameRate));
}

} // namespace tolvane
