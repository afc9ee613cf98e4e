/*
 * Edits a shared search state through a modal dialog that can be shown again and again.
 * showForSearch copies the state into the controls and blocks in exec(), while the handlers write
 * each change straight back. The Search button marks the state confirmed and accepts; closing goes
 * through done(), which settles the state before exec() returns. Key presses pass through
 * KeyPressProc before the controls see them, so that typing on a button or box still lands in the
 * text field.
 */
#include "texttools/SearchForm.h"

#include "texts/InterfaceTexts.h"
#include "texttools/SearchWords.h"
#include "widgets/Captions.h"
#include "widgets/HoverControls.h"
#include "widgets/TextPopupMenu.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The field's height on one line and on two, and the room it grows into.
constexpr int OneLineHeight = 25;
// 25 plus the margins 8 and 4 makes 37, so the controls below stay in place when the field grows
// and its margins drop to 0. Change these values together.
constexpr int TwoLinesHeight = 37;
constexpr int OneLineMargins[] = {8, 4}; // above and below it

constexpr Caption SearchCaptions[] = {
    {"btnSearch", TextKey::B5},  {"rbCursor", TextKey::R3},       {"rbBegining", TextKey::R4},
    {"cbHoleWord", TextKey::C1}, {"cbPerfectMatch", TextKey::C2},
};

bool isEscapeAlone(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Escape
        && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

TSearchForm::TSearchForm(SearchState &state, const InterfaceTexts &texts, TextPopupMenu *popupMenu,
                         QWidget *parent)
    : ButtonDialog(parent, Qt::Tool)
    , m_state(state)
    , m_texts(texts)
{
    setObjectName(QStringLiteral("SearchForm"));
    setModal(true);

    reTextToSearch = new QPlainTextEdit(this);
    reTextToSearch->setObjectName(QStringLiteral("reTextToSearch"));
    reTextToSearch->setMinimumWidth(314);
    reTextToSearch->setFixedHeight(OneLineHeight);
    reTextToSearch->setLineWrapMode(QPlainTextEdit::NoWrap);
    reTextToSearch->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reTextToSearch->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reTextToSearch->setTabChangesFocus(false);
    reTextToSearch->document()->setDocumentMargin(2);
    // This policy replaces the field's built-in menu with a signal, so with a null popupMenu a
    // right click shows nothing.
    reTextToSearch->setContextMenuPolicy(Qt::CustomContextMenu);
    if (popupMenu) {
        connect(reTextToSearch, &QWidget::customContextMenuRequested, this, [this, popupMenu](const QPoint &at) {
            popupMenu->showFor(reTextToSearch, reTextToSearch->viewport()->mapToGlobal(at));
        });
    }
    connect(reTextToSearch, &QPlainTextEdit::textChanged, this, &TSearchForm::reTextToSearchChange);

    rbCursor = new QRadioButton(this);
    rbCursor->setObjectName(QStringLiteral("rbCursor"));
    rbCursor->setMinimumSize(150, 20);
    rbCursor->setChecked(true);
    rbBegining = new QRadioButton(this);
    rbBegining->setObjectName(QStringLiteral("rbBegining"));
    rbBegining->setMinimumSize(150, 20);
    // The options listen to clicked, which setChecked does not emit, so showForSearch and
    // FormCloseQuery can set the buttons without these handlers writing to the state.
    connect(rbCursor, &QRadioButton::clicked, this, [this] { m_state.fromBeginning = false; });
    connect(rbBegining, &QRadioButton::clicked, this, [this] { m_state.fromBeginning = true; });

    cbHoleWord = new TMyCheckBox(QString(), this);
    cbHoleWord->setObjectName(QStringLiteral("cbHoleWord"));
    cbHoleWord->setMinimumSize(156, 20);
    cbPerfectMatch = new TMyCheckBox(QString(), this);
    cbPerfectMatch->setObjectName(QStringLiteral("cbPerfectMatch"));
    cbPerfectMatch->setMinimumSize(156, 20);
    connect(cbHoleWord, &QCheckBox::clicked, this, [this] { m_state.wholeWord = cbHoleWord->isChecked(); });
    connect(cbPerfectMatch, &QCheckBox::clicked, this,
            [this] { m_state.perfectMatch = cbPerfectMatch->isChecked(); });

    btnSearch = new TMyBitBtn(QString(), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setDefault(true);
    btnSearch->setEnabled(false);
    connect(btnSearch, &QPushButton::clicked, this, &TSearchForm::btnSearchClick);

    // The field, with room to grow to two lines; the options in two columns.
    m_fieldRoom = new QVBoxLayout;
    m_fieldRoom->setContentsMargins(0, OneLineMargins[0], 0, OneLineMargins[1]);
    m_fieldRoom->addWidget(reTextToSearch);
    auto *options = new QGridLayout;
    options->setHorizontalSpacing(8);
    options->setVerticalSpacing(4);
    options->addWidget(rbCursor, 0, 0);
    options->addWidget(rbBegining, 1, 0);
    options->addWidget(cbHoleWord, 0, 1);
    options->addWidget(cbPerfectMatch, 1, 1);
    auto *content = new QVBoxLayout;
    content->setSpacing(0);
    content->addLayout(m_fieldRoom);
    content->addSpacing(7);
    content->addLayout(options);
    setLayouts(content, QMargins(8, 8, 8, 6), 6, {btnSearch}, QSize(90, 24), 0);

    // A filter sees a key before its control does: Space on a check box is typed into the field
    // instead of toggling the box.
    reTextToSearch->installEventFilter(this);
    for (QWidget *control : std::initializer_list<QWidget *>{rbCursor, rbBegining, cbHoleWord, cbPerfectMatch,
                                                              btnSearch})
        control->installEventFilter(this);
    applyTexts();
}

// The order matters: separators become LF first, then each LF becomes CR LF, so "a", U+2029, "b"
// gives "a\r\nb". Text already holding CR LF would end up with CR CR LF, so pass it bare line
// feeds.
QString TSearchForm::searchTextOf(const QString &fieldText)
{
    QString text = fieldText;
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void TSearchForm::applyTexts()
{
    setWindowTitle(m_texts.text(TextKey::T2));
    applyCaptions(this, SearchCaptions, m_texts);
}

void TSearchForm::showForSearch()
{
    // The field takes the text with the editor's line breaks as its own.
    const QString text = m_state.text;
    {
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        reTextToSearch->setPlainText(shown);
    }
    // setPlainText has just run reTextToSearchChange, which wrote the field's version into the
    // state. Restoring the copy keeps a lone LF there from turning into CR LF merely because the
    // dialog was opened.
    m_state.text = text;
    if (!text.isEmpty())
        reTextToSearch->selectAll();
    // Cleared on every showing, so a confirmation from an earlier run does not carry over;
    // btnSearchClick sets it again.
    m_state.confirmed = false;
    (m_state.fromBeginning ? rbBegining : rbCursor)->setChecked(true);
    cbHoleWord->setChecked(m_state.wholeWord);
    cbPerfectMatch->setChecked(m_state.perfectMatch);
    exec();
}

void TSearchForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnOwner();
    reTextToSearch->setFocus();
}

// Runs for typing and for setPlainText alike, so the state, the Search button and the field's
// height follow the text in both cases. Three or more lines still get the two-line height.
void TSearchForm::reTextToSearchChange()
{
    const QString text = reTextToSearch->toPlainText();
    m_state.text = searchTextOf(text);
    btnSearch->setEnabled(!m_state.text.isEmpty());
    // A pasted line break shows the field two lines high.
    const bool twoLines = text.contains(QLatin1Char('\n')) || text.contains(QChar::ParagraphSeparator);
    const int height = twoLines ? TwoLinesHeight : OneLineHeight;
    if (reTextToSearch->height() != height) {
        reTextToSearch->setFixedHeight(height);
        m_fieldRoom->setContentsMargins(0, twoLines ? 0 : OneLineMargins[0], 0, twoLines ? 0 : OneLineMargins[1]);
        // Applies the new geometry now, so that the scrolling below works with the new height.
        layout()->activate();
        const QTextCursor caret = reTextToSearch->textCursor();
        // Going to the top first brings the first line into view; the field then scrolls only as
        // far as the caret needs.
        reTextToSearch->verticalScrollBar()->setValue(0);
        reTextToSearch->setTextCursor(caret);
        reTextToSearch->ensureCursorVisible();
    }
}

void TSearchForm::btnSearchClick()
{
    // Set before accept(), because that runs done() and so m_state.dialogClosing() while the flag
    // already holds.
    m_state.confirmed = true;
    accept();
}

// accept(), reject() and the window's close button all end up here, which makes it the one place
// to settle the state.
void TSearchForm::done(int result)
{
    FormCloseQuery();
    QDialog::done(result);
}

void TSearchForm::FormCloseQuery()
{
    reTextToSearch->setFocus();
    // The dialog opens at "from cursor" next time, while the search about
    // to run still starts at the beginning.
    if (rbBegining->isChecked()) {
        rbCursor->setChecked(true);
        m_state.fromBeginning = true;
    }
    // Called last, when the starting point has its final value.
    m_state.dialogClosing();
}

// Returns true when the key is dealt with and must go no further. The control is the one being
// filtered, or the form itself when called from keyPressEvent.
bool TSearchForm::KeyPressProc(QObject *control, QKeyEvent *event)
{
    if (isEscapeAlone(event)) {
        reject();
        return true;
    }
    if (control == reTextToSearch) {
        // The field is one line: Enter searches rather than breaking it.
        if (isEnter(event)) {
            if (btnSearch->isEnabled())
                btnSearch->click();
            return true;
        }
        return false;
    }
    // Left to the normal handling, in which the dialog presses its default button, btnSearch.
    if (isEnter(event))
        return false;
    // A modifier pressed alone leaves the focus where it is; the key that follows it moves the
    // focus.
    if (event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control || event->key() == Qt::Key_Alt
        || event->key() == Qt::Key_Meta)
        return false;
    // Any other key goes back to the field, which takes what was typed.
    reTextToSearch->setFocus();
    // Keys without printable text, such as Tab or the arrows, only move the focus and are then
    // dropped.
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                       ushort(event->count()));
        // The copy passes through the event filter again, now with the field as control, where a
        // letter returns false and is inserted. The original is reported as handled, so the first
        // control does not act on it too.
        QApplication::sendEvent(reTextToSearch, &copy);
    }
    return true;
}

bool TSearchForm::eventFilter(QObject *watched, QEvent *event)
{
    // The type test must come first, as the cast is valid only for key events.
    if (event->type() == QEvent::KeyPress && KeyPressProc(watched, static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Receives keys that the focused child ignored, such as Enter on a check box.
void TSearchForm::keyPressEvent(QKeyEvent *event)
{
    if (KeyPressProc(this, event))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace tolvane
