#include "texttools/RemoveCommentsForm.h"

#include "texts/InterfaceTexts.h"
#include "ui/Captions.h"
#include "ui/HoverControls.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

namespace tolvane {

namespace {

constexpr int ClientWidth = 260;
constexpr int RowHeight = 24;
constexpr int Left = 16;

TMyCheckBox *newBox(const char *name, int top, QWidget *parent)
{
    auto *box = new TMyCheckBox(QString(), parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(true);
    box->move(Left, top);
    return box;
}

TMyBitBtn *newButton(const char *name, int left, QWidget *parent)
{
    auto *button = new TMyBitBtn(QString(), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 124, 96, 30);
    return button;
}

} // namespace

TRemoveCommentsForm::TRemoveCommentsForm(const InterfaceTexts &texts, QWidget *parent)
    : QDialog(parent)
    , m_texts(texts)
{
    setObjectName(QStringLiteral("RemoveCommentsForm"));
    setModal(true);
    setFixedSize(ClientWidth, 168);

    // The sentence of the first row is one line of controls of one height,
    // so that the boxes and the label share their middle.
    m_firstRow = new QWidget(this);
    m_firstRow->move(Left, 12);
    m_firstRowLayout = new QHBoxLayout(m_firstRow);
    m_firstRowLayout->setContentsMargins(0, 0, 0, 0);
    cbRemove1 = newBox("cbRemove1", 0, m_firstRow);
    RemoveLabel = new QLabel(m_firstRow);
    RemoveLabel->setObjectName(QStringLiteral("RemoveLabel"));
    cbRemove2 = newBox("cbRemove2", 0, m_firstRow);
    for (QWidget *control : std::initializer_list<QWidget *>{cbRemove1, RemoveLabel, cbRemove2}) {
        control->setFixedHeight(RowHeight);
        m_firstRowLayout->addWidget(control);
    }
    cbRemove3 = newBox("cbRemove3", 12 + 32, this);
    cbRemove4 = newBox("cbRemove4", 12 + 64, this);
    btnOK = newButton("btnOK", 28, this);
    btnOK->setDefault(true);
    btnCancel = newButton("btnCancel", 136, this);

    connect(cbRemove1, &QCheckBox::clicked, this, &TRemoveCommentsForm::cbRemove1Click);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

RemoveCommentsSettings TRemoveCommentsForm::settings() const
{
    return {cbRemove1->isChecked(), cbRemove2->isChecked(), cbRemove3->isChecked(), cbRemove4->isChecked()};
}

void TRemoveCommentsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TRemoveCommentsForm::FormShow()
{
    btnOK->setFocus(Qt::OtherFocusReason);
    // The command's button text, on one line.
    setWindowTitle(caption(m_texts.text(TextKey::B13)).replace(u'\n', u' '));
    btnOK->setText(m_texts.text(TextKey::B8) + QStringLiteral("  "));
    btnCancel->setText(m_texts.text(TextKey::B9));
    const QString remove = m_texts.text(TextKey::C3);
    cbRemove1->setText(remove + QStringLiteral(" {..}"));
    cbRemove3->setText(remove + QStringLiteral(" <..>"));
    cbRemove4->setText(remove + QStringLiteral(" [..]"));
    RemoveLabel->setText(m_texts.text(TextKey::L15));
    cbRemove2->setText(m_texts.text(TextKey::C4));
    cbRemove3->adjustSize();
    cbRemove4->adjustSize();
    layOutFirstRow();
}

void TRemoveCommentsForm::layOutFirstRow()
{
    // The box is as wide as its caption in the label's font plus the font
    // size in points as pixels plus 10; each part follows after a gap of
    // that size, so the row reads as one sentence.
    const QFont font = RemoveLabel->font();
    const int gap = font.pointSize() > 0 ? font.pointSize() : QFontMetrics(font).height() / 2;
    const QFontMetrics metrics(font);
    const int indicator = cbRemove1->sizeHint().width() - QFontMetrics(cbRemove1->font()).horizontalAdvance(cbRemove1->text());
    cbRemove1->setFixedWidth(std::max(0, indicator) + metrics.horizontalAdvance(cbRemove1->text()) + gap + 10);
    m_firstRowLayout->setSpacing(gap);
    m_firstRow->adjustSize();
    m_firstRowLayout->activate();
    setFixedWidth(std::max(ClientWidth, m_firstRow->geometry().right() + Left));
}

void TRemoveCommentsForm::cbRemove1Click()
{
    const bool enabled = cbRemove1->isChecked();
    RemoveLabel->setEnabled(enabled);
    cbRemove2->setEnabled(enabled);
}

} // namespace tolvane
