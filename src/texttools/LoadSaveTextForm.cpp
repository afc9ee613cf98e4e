/*
 * Shows a modal dialog with two buttons and reports what the user picked, leaving the reading or
 * writing of the file to others. Each click handler asks m_files for a name and, once one is
 * chosen, stores m_choice and m_chosenFile and accepts the dialog. Until then the choice is None
 * and the name empty.
 */
#include "texttools/LoadSaveTextForm.h"

#include "texts/InterfaceTexts.h"
#include "widgets/Captions.h"
#include "widgets/HoverControls.h"
#include "widgets/TextFileDialogs.h"

#include <QFont>
#include <QHBoxLayout>

namespace tolvane {

namespace {

// The names repeat the object names given to bigButton in the constructor, so a renamed button
// must be renamed here too.
constexpr Caption LoadSaveCaptions[] = {
    {"btnLoadText", TextKey::B14},
    {"btnSaveText", TextKey::B15},
};

} // namespace

TLoadSaveTextForm::TLoadSaveTextForm(const InterfaceTexts &texts, TextFileDialogs &files,
                                     const QString &proposedName, QWidget *parent)
    : ButtonDialog(parent, Qt::Tool)
    , m_texts(texts)
    , m_files(files)
    , m_proposedName(proposedName)
{
    setObjectName(QStringLiteral("LoadSaveTextForm"));
    setModal(true);

    // Two big buttons side by side, each at least 121 x 50 and as wide as
    // its caption needs.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(18);
    // The dialog follows the layout's size hint and cannot be resized by hand, so longer captions
    // widen it.
    row->setSizeConstraint(QLayout::SetFixedSize);
    const auto bigButton = [this, row](const char *name) {
        auto *button = new TMyBitBtn(QString(), this);
        button->setObjectName(QLatin1String(name));
        button->setMinimumSize(121, 50);
        row->addWidget(button);
        // Enter presses the button that has the focus.
        button->setAutoDefault(true);
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
        return button;
    };
    btnLoadText = bigButton("btnLoadText");
    btnSaveText = bigButton("btnSaveText");
    connect(btnLoadText, &QPushButton::clicked, this, &TLoadSaveTextForm::btnLoadTextClick);
    connect(btnSaveText, &QPushButton::clicked, this, &TLoadSaveTextForm::btnSaveTextClick);
    applyTexts();
}

void TLoadSaveTextForm::showEvent(QShowEvent *event)
{
    ButtonDialog::showEvent(event);
    centreOnOwner();
    activateWindow();
    // With autoDefault on, Enter right after opening presses the load button.
    btnLoadText->setFocus();
}

void TLoadSaveTextForm::applyTexts()
{
    setWindowTitle(caption(m_texts.text(TextKey::M13)));
    applyCaptions(this, LoadSaveCaptions, m_texts);
}

void TLoadSaveTextForm::btnLoadTextClick()
{
    const std::optional<QString> chosen = m_files.chooseTextToLoad(m_texts.text(TextKey::B14), m_proposedName);
    if (!chosen)
        return;
    // Both results must be in place before accept(), since that ends the dialog and lets them be
    // read.
    m_choice = Choice::Load;
    m_chosenFile = *chosen;
    accept();
}

void TLoadSaveTextForm::btnSaveTextClick()
{
    const std::optional<QString> chosen = m_files.chooseTextToSave(m_texts.text(TextKey::B15), m_proposedName);
    if (!chosen)
        return;
    m_choice = Choice::Save;
    m_chosenFile = *chosen;
    accept();
}

} // namespace tolvane
