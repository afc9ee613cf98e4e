/*
 * Turns the engine's questions into Qt boxes and their results back into the engine's own types.
 * Small mapping functions translate icons, buttons and answers in both directions, so no Qt value
 * leaves this code. The message, question and choice boxes each run inside a ModalScope, and the
 * form switch is passed on to a form of its own.
 */
#include "ui/MessageBoxDialogs.h"

#include "document/DocumentStore.h"
#include "texts/InterfaceTexts.h"
#include "ui/ConvertMessageForm.h"
#include "widgets/ModalState.h"

#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace tolvane {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        return QMessageBox::Information;
    }
    // Reached only by a value outside the enumeration. As the switch has no default, compilers can
    // warn when a new enumerator is left out.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton boxButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

// A box closed without a button (Esc, the close box) answers like its
// cancelling button.
Answer answerOf(int result, Buttons buttons)
{
    switch (result) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        // With Buttons::YesNo there is no Cancel to report, so the caller gets No; the other sets
        // yield Cancel.
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

} // namespace

// Store, modal state and texts are kept as references and must outlive this object. The owner is
// held in a QPointer, which turns null when the widget is destroyed; later boxes then simply have
// no parent.
MessageBoxDialogs::MessageBoxDialogs(DocumentStore &store, ModalState &modal, const InterfaceTexts &texts,
                                     QWidget *owner)
    : m_store(store)
    , m_modal(modal)
    , m_texts(texts)
    , m_owner(owner)
{
}

void MessageBoxDialogs::showMessage(MessageIcon icon, const QString &text)
{
    QMessageBox box(boxIcon(icon), m_texts.text(TextKey::ProgramTitle), text, QMessageBox::Ok, m_owner);
    // Qt would otherwise guess the format, and a text containing tags such as <i> could be
    // rendered as markup instead of being shown literally.
    box.setTextFormat(Qt::PlainText);
    const ModalScope active(m_modal);
    box.exec();
}

Answer MessageBoxDialogs::ask(MessageIcon icon, const QString &text, Buttons buttons, Answer defaultAnswer)
{
    QMessageBox box(boxIcon(icon), m_texts.text(TextKey::ProgramTitle), text, boxButtons(buttons), m_owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(boxButton(defaultAnswer));
    const ModalScope active(m_modal);
    // The scope lasts until the answer has been worked out, and it ends before the box is
    // destroyed because it was declared later.
    return answerOf(box.exec(), buttons);
}

std::optional<int> MessageBoxDialogs::chooseItem(const QString &label, const QStringList &items, int current)
{
    QInputDialog box(m_owner);
    box.setObjectName(QStringLiteral("ChoiceBox"));
    box.setWindowTitle(m_texts.text(TextKey::ProgramTitle));
    box.setLabelText(label);
    // QInputDialog has no setting for the text format, so its label is looked up as a child; this
    // must follow setLabelText(), which creates it.
    if (auto *shown = box.findChild<QLabel *>())
        shown->setTextFormat(Qt::PlainText);
    box.setComboBoxItems(items);
    box.setComboBoxEditable(false);
    box.setOkButtonText(m_texts.text(TextKey::B8).trimmed());
    box.setCancelButtonText(m_texts.text(TextKey::B9));
    // QStringList::value() returns an empty string for an index out of range, so a current of -1
    // is tolerated.
    box.setTextValue(items.value(current));
    const ModalScope active(m_modal);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    // The position is recovered from the text, so among equal items the first one is reported:
    // picking the last of A, B, A gives 0.
    const qsizetype chosen = items.indexOf(box.textValue());
    return chosen < 0 ? std::nullopt : std::optional<int>(int(chosen));
}

// Anything but acceptance, closing the form included, counts as a no.
bool MessageBoxDialogs::confirmFormSwitch(const QString &text)
{
    TConvertMessageForm form(m_store, m_texts, text, m_owner);
    return form.exec() == QDialog::Accepted;
}

} // namespace tolvane
