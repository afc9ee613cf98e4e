#include "texttools/GoToForms.h"

#include "document/TimeValues.h"
#include "texts/InterfaceTexts.h"
#include "texttools/GoToRecord.h"
#include "widgets/Captions.h"
#include "widgets/HoverControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <QVBoxLayout>

#include <optional>

namespace tolvane {

namespace {


bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The character a key press types, as the field's key filter sees it,
// with Backspace and Tab and Ctrl+letter as control characters; nothing for
// a key that types no character (arrows, Delete, Home).
std::optional<char16_t> typedCharacter(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace)
        return char16_t(8);
    if (event->key() == Qt::Key_Tab)
        return char16_t(9);
    if (event->key() == Qt::Key_Delete)
        return std::nullopt;
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return char16_t(event->key() - Qt::Key_A + 1);
    const QString text = event->text();
    if (text.isEmpty())
        return std::nullopt;
    return text[0].unicode();
}

// Typing and pasting stop at maxLength characters; a text put into the
// field by the program keeps its length (a remembered frame number may be
// longer than a line number can be).
class LengthLimit : public QValidator {
public:
    LengthLimit(int maxLength, QObject *parent)
        : QValidator(parent)
        , m_maxLength(maxLength)
    {
    }

    State validate(QString &input, int &) const override
    {
        return input.size() <= m_maxLength ? Acceptable : Invalid;
    }

private:
    int m_maxLength;
};

} // namespace

// ---------------------------------------------------------------- shared

TGoToForm::TGoToForm(const InterfaceTexts &texts, const char *editName, TextKey captionKey, QWidget *parent)
    : ButtonDialog(parent, Qt::Tool)
    , m_texts(texts)
    , m_captionKey(captionKey)
{
    setModal(true);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QLatin1String(editName));
    m_edit->setMinimumWidth(156);
    m_edit->installEventFilter(this);
    // The field is the one the window's activation gives the focus to.
    m_edit->setFocus();

    btnOK = new TMyBitBtn(QString(), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto *content = new QVBoxLayout;
    content->addWidget(m_edit);
    setLayouts(content, QMargins(12, 12, 12, 6), 8, {btnOK}, QSize(76, 24), 0);
    btnOK->installEventFilter(this);
    // Leaving the field checks it; OK pressed without the field losing the
    // focus first checks it the same way.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { m_checked = false; });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (!m_checked)
            exitCheck();
        accept();
    });
    applyTexts();
}

void TGoToForm::applyTexts()
{
    setWindowTitle(caption(m_texts.text(m_captionKey)));
    btnOK->setText(m_texts.text(TextKey::B8));
}

void TGoToForm::showEvent(QShowEvent *event)
{
    ButtonDialog::showEvent(event);
    centreOnOwner();
    m_placeCaretOnFocus = !m_edit->hasFocus();
    m_edit->setFocus();
    placeCaret();
}

bool TGoToForm::exitCheck()
{
    m_valid = checkField();
    m_checked = true;
    return m_valid;
}

void TGoToForm::refuse()
{
    QApplication::beep();
}

bool TGoToForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::FocusIn && m_placeCaretOnFocus) {
        // Activating the window focuses the field as a Tab would, which
        // selects all of it: the caret is put in its place after that.
        m_placeCaretOnFocus = false;
        static_cast<QObject *>(m_edit)->event(event);
        placeCaret();
        return true;
    }
    if (watched == m_edit && event->type() == QEvent::FocusOut) {
        // Leaving the field checks it, for the OK button as for anything else.
        exitCheck();
    } else if (watched == m_edit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key->key())) {
            if (exitCheck())
                btnOK->click();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            exitCheck();
            reject();
            return true;
        }
        // Keys that type nothing (moving in the field) are left to it.
        const std::optional<char16_t> typed = typedCharacter(key);
        if (typed && !acceptsKey(*typed))
            return true;
    } else if (watched == btnOK && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            if (escapeOnOkCloses())
                reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TGoToForm::keyPressEvent(QKeyEvent *event)
{
    // Escape and Enter are the field's and the button's to handle.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------- line and frame

TGoToNumberForm::TGoToNumberForm(const InterfaceTexts &texts, const char *editName, TextKey captionKey,
                                 qint64 remembered, qint64 highest, QWidget *parent)
    : TGoToForm(texts, editName, captionKey, parent)
    , m_remembered(remembered)
    , m_highest(highest)
    , m_value(remembered)
{
    setObjectName(QLatin1String(editName) + QStringLiteral("Form"));
    edit()->setValidator(new LengthLimit(digitCount(highest), edit()));
    edit()->setText(QString::number(remembered));
    edit()->selectAll();
}

void TGoToNumberForm::placeCaret()
{
    edit()->selectAll();
}

bool TGoToNumberForm::acceptsKey(char16_t key) const
{
    return numberFieldAccepts(key);
}

bool TGoToNumberForm::checkField()
{
    QLineEdit *field = edit();
    const std::optional<qint64> value = checkNumberField(field->text(), m_highest);
    if (!value) {
        refuse();
        field->setText(QString::number(m_remembered));
        field->selectAll();
        m_value = m_remembered;
        return false;
    }
    m_value = *value;
    field->setText(QString::number(*value));
    return true;
}

TGoToLineForm::TGoToLineForm(const InterfaceTexts &texts, qint64 remembered, int recordCount, QWidget *parent)
    : TGoToNumberForm(texts, "eLineNumber", TextKey::M14, remembered, recordCount, parent)
    , eLineNumber(edit())
{
}

TGoToFrameForm::TGoToFrameForm(const InterfaceTexts &texts, qint64 remembered, qint64 lastFrame,
                               QWidget *parent)
    : TGoToNumberForm(texts, "eFrameNumber", TextKey::M16, remembered, lastFrame, parent)
    , eFrameNumber(edit())
{
}

// ---------------------------------------------------------------- time

TGoToTimeForm::TGoToTimeForm(const InterfaceTexts &texts, qint64 rememberedMs, bool comma, QWidget *parent)
    : TGoToForm(texts, "ETime", TextKey::M15, parent)
    , m_rememberedMs(rememberedMs)
    , m_comma(comma)
    , m_valueMs(rememberedMs)
{
    setObjectName(QStringLiteral("GoToTimeForm"));
    ETime = edit();
    connect(ETime, &QLineEdit::textChanged, this, &TGoToTimeForm::ETimeChange);
    showRemembered();
}

void TGoToTimeForm::showRemembered()
{
    ETime->setText(FormatTime(quint32(m_rememberedMs), m_comma));
    ETime->setCursorPosition(5);
}

void TGoToTimeForm::placeCaret()
{
    ETime->setCursorPosition(5);
}

bool TGoToTimeForm::acceptsKey(char16_t key) const
{
    return goToTimeFieldAccepts(key);
}

void TGoToTimeForm::ETimeChange()
{
    const QString text = ETime->text();
    const QString kept = filterTimeField(text);
    if (kept == text)
        return;
    ETime->setText(kept);
    ETime->end(false);
}

bool TGoToTimeForm::checkField()
{
    const std::optional<qint64> ms = checkTimeField(ETime->text());
    if (!ms) {
        refuse();
        showRemembered();
        m_valueMs = m_rememberedMs;
        return false;
    }
    m_valueMs = *ms;
    return true;
}

} // namespace tolvane
