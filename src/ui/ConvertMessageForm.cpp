/*
 * Builds a modal question from a message, two buttons and a check box, and ties the box to a flag
 * in the document store. The constructor makes and lays out the widgets, then FormShow fills in
 * the captions, the message and the box's state. A click on the box writes the flag straight back,
 * apart from the accept and reject paths of the buttons. applyTexts can run again at any time
 * after construction and leaves the message and the box as they are.
 */
#include "ui/ConvertMessageForm.h"

#include "document/DocumentStore.h"
#include "texts/InterfaceTexts.h"
#include "widgets/HoverControls.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int LabelWidth = 273;

} // namespace

TConvertMessageForm::TConvertMessageForm(DocumentStore &store, const InterfaceTexts &texts,
                                         const QString &message, QWidget *parent)
    : ButtonDialog(parent, Qt::Tool)
    , m_store(store)
    , m_texts(texts)
    , m_message(message)
{
    setObjectName(QStringLiteral("ConvertMessageForm"));
    setWindowTitle(QStringLiteral("Convert"));
    setModal(true);

    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    // Marks such as <i> in the message must appear as typed; the label's default format could take
    // them for rich text and render them.
    MessageLabel->setTextFormat(Qt::PlainText);
    MessageLabel->setWordWrap(true);
    QFont labelFont = MessageLabel->font();
    labelFont.setPixelSize(16);
    MessageLabel->setFont(labelFont);
    MessageLabel->setMinimumWidth(LabelWidth);
    MessageLabel->setAlignment(Qt::AlignCenter);

    btnOK = new TMyBitBtn(QString(), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    btnCancel = new TMyBitBtn(QString(), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    cbDisable = new TMyCheckBox(QString(), this);
    cbDisable->setObjectName(QStringLiteral("cbDisable"));
    // clicked comes from the user's clicks and not from setChecked, so filling the box in FormShow
    // does not write to the store.
    connect(cbDisable, &QCheckBox::clicked, this, &TConvertMessageForm::cbDisableClick);

    // The message above the buttons; the box that disables it under them.
    auto *content = new QVBoxLayout;
    content->addWidget(MessageLabel);
    setLayouts(content, QMargins(13, 12, 13, 8), 14, {btnOK, btnCancel}, QSize(90, 28), 15);
    // The cast is unchecked, so setLayouts has to leave a QVBoxLayout as the dialog's layout
    // before these two lines run.
    static_cast<QVBoxLayout *>(layout())->addSpacing(8);
    static_cast<QVBoxLayout *>(layout())->addWidget(cbDisable);

    // Comes last because it writes to the widgets made above.
    FormShow();
}

void TConvertMessageForm::showEvent(QShowEvent *event)
{
    ButtonDialog::showEvent(event);
    centreOnOwner();
    // Set again at each showing, so Enter or Space answers OK at first.
    btnOK->setFocus();
}

void TConvertMessageForm::applyTexts()
{
    btnOK->setText(m_texts.text(TextKey::B8) + QLatin1Char(' '));
    btnCancel->setText(m_texts.text(TextKey::B6));
    cbDisable->setText(m_texts.text(TextKey::C5));
}

void TConvertMessageForm::FormShow()
{
    applyTexts();
    MessageLabel->setText(m_message);
    cbDisable->setChecked(m_store.ConvertWarningDisabled);
}

void TConvertMessageForm::cbDisableClick()
{
    m_store.ConvertWarningDisabled = cbDisable->isChecked();
}

} // namespace tolvane
