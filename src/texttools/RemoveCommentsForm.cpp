#include "texttools/RemoveCommentsForm.h"

#include "texts/InterfaceTexts.h"
#include "widgets/Captions.h"
#include "widgets/HoverControls.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int ClientWidth = 260;
constexpr int RowHeight = 24;
constexpr int Left = 16;

TMyCheckBox *newBox(const char *name, QWidget *parent)
{
    auto *box = new TMyCheckBox(QString(), parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(true);
    return box;
}

TMyBitBtn *newButton(const char *name, QWidget *parent)
{
    auto *button = new TMyBitBtn(QString(), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

constexpr Caption RemoveCommentsCaptions[] = {
    {"btnOK", TextKey::B8, CaptionPart::Text, u"  "},
    {"btnCancel", TextKey::B9},
    {"cbRemove1", TextKey::C3, CaptionPart::Text, u" {..}"},
    {"cbRemove3", TextKey::C3, CaptionPart::Text, u" <..>"},
    {"cbRemove4", TextKey::C3, CaptionPart::Text, u" [..]"},
    {"RemoveLabel", TextKey::L15},
    {"cbRemove2", TextKey::C4},
};

} // namespace

TRemoveCommentsForm::TRemoveCommentsForm(const InterfaceTexts &texts, QWidget *parent)
    : ButtonDialog(parent)
    , m_texts(texts)
{
    setObjectName(QStringLiteral("RemoveCommentsForm"));
    setModal(true);

    // The sentence of the first row is one line of controls of one height,
    // so that the boxes and the label share their middle.
    m_firstRow = new QWidget(this);
    m_firstRowLayout = new QHBoxLayout(m_firstRow);
    m_firstRowLayout->setContentsMargins(0, 0, 0, 0);
    cbRemove1 = newBox("cbRemove1", m_firstRow);
    RemoveLabel = new QLabel(m_firstRow);
    RemoveLabel->setObjectName(QStringLiteral("RemoveLabel"));
    cbRemove2 = newBox("cbRemove2", m_firstRow);
    for (QWidget *control : std::initializer_list<QWidget *>{cbRemove1, RemoveLabel, cbRemove2}) {
        control->setFixedHeight(RowHeight);
        m_firstRowLayout->addWidget(control);
    }
    m_firstRowLayout->addStretch();
    cbRemove3 = newBox("cbRemove3", this);
    cbRemove4 = newBox("cbRemove4", this);
    btnOK = newButton("btnOK", this);
    btnOK->setDefault(true);
    btnCancel = newButton("btnCancel", this);
    auto *rows = new QVBoxLayout;
    rows->setSpacing(8);
    // Each box as wide as its caption: a click beside it misses it.
    for (QWidget *row : std::initializer_list<QWidget *>{m_firstRow, cbRemove3, cbRemove4})
        rows->addWidget(row, 0, Qt::AlignLeft);
    // Never narrower than the box of the first versions.
    rows->addSpacerItem(new QSpacerItem(ClientWidth - 2 * Left, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    setLayouts(rows, QMargins(Left, 12, Left, 14), 18, {btnOK, btnCancel}, QSize(96, 30), 12);

    connect(cbRemove1, &QCheckBox::clicked, this, &TRemoveCommentsForm::cbRemove1Click);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    applyTexts();
}

void TRemoveCommentsForm::applyTexts()
{
    // The command's button text, on one line.
    setWindowTitle(caption(m_texts.text(TextKey::B13)).replace(u'\n', u' '));
    applyCaptions(this, RemoveCommentsCaptions, m_texts);
    placeFirstRow();
}

void TRemoveCommentsForm::placeFirstRow()
{
    layOutFirstRow();
}

RemoveCommentsSettings TRemoveCommentsForm::settings() const
{
    return {cbRemove1->isChecked(), cbRemove2->isChecked(), cbRemove3->isChecked(), cbRemove4->isChecked()};
}

void TRemoveCommentsForm::showEvent(QShowEvent *event)
{
    ButtonDialog::showEvent(event);
    FormShow();
}

void TRemoveCommentsForm::FormShow()
{
    btnOK->setFocus(Qt::OtherFocusReason);
    // The controls' sizes as the shown window's style gives them.
    placeFirstRow();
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
}

void TRemoveCommentsForm::cbRemove1Click()
{
    const bool enabled = cbRemove1->isChecked();
    RemoveLabel->setEnabled(enabled);
    cbRemove2->setEnabled(enabled);
}

} // namespace tolvane
