#include "ui/ConvertMessageForm.h"

#include "document/DocumentStore.h"
#include "texts/InterfaceTexts.h"
#include "widgets/HoverControls.h"

#include <QFont>
#include <QLabel>

namespace tolvane {

namespace {

constexpr int ClientWidth = 299;
constexpr int ClientHeight = 153;
constexpr int LabelWidth = 273;
constexpr int ButtonTop = 92;

} // namespace

TConvertMessageForm::TConvertMessageForm(DocumentStore &store, const InterfaceTexts &texts,
                                         const QString &message, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_store(store)
    , m_texts(texts)
    , m_message(message)
{
    setObjectName(QStringLiteral("ConvertMessageForm"));
    setWindowTitle(QStringLiteral("Convert"));
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);

    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setWordWrap(true);
    QFont labelFont = MessageLabel->font();
    labelFont.setPixelSize(16);
    MessageLabel->setFont(labelFont);

    btnOK = new TMyBitBtn(QString(), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(52, ButtonTop, 90, 28);
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    btnCancel = new TMyBitBtn(QString(), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(157, ButtonTop, 90, 28);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    cbDisable = new TMyCheckBox(QString(), this);
    cbDisable->setObjectName(QStringLiteral("cbDisable"));
    cbDisable->setGeometry(13, ButtonTop + 36, LabelWidth, 20);
    connect(cbDisable, &QCheckBox::clicked, this, &TConvertMessageForm::cbDisableClick);

    FormShow();
}

void TConvertMessageForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (parentWidget()) {
        const QRect owner = parentWidget()->window()->frameGeometry();
        move(owner.center() - rect().center());
    }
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

    const int labelHeight = MessageLabel->heightForWidth(LabelWidth);
    const int top = std::max(0, (ButtonTop - labelHeight) / 2);
    MessageLabel->setGeometry((ClientWidth - LabelWidth) / 2, top, LabelWidth, labelHeight);
}

void TConvertMessageForm::cbDisableClick()
{
    m_store.ConvertWarningDisabled = cbDisable->isChecked();
}

} // namespace tolvane
