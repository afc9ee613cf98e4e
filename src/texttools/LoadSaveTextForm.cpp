#include "texttools/LoadSaveTextForm.h"

#include "texts/InterfaceTexts.h"
#include "ui/Captions.h"
#include "ui/HoverControls.h"
#include "ui/TextFileDialogs.h"

#include <QFont>

namespace tolvane {

namespace {

constexpr int ClientWidth = 292;
constexpr int ClientHeight = 82;

} // namespace

TLoadSaveTextForm::TLoadSaveTextForm(const InterfaceTexts &texts, TextFileDialogs &files,
                                     const QString &proposedName, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_texts(texts)
    , m_files(files)
    , m_proposedName(proposedName)
{
    setObjectName(QStringLiteral("LoadSaveTextForm"));
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);

    const auto bigButton = [this](const char *name, int left) {
        auto *button = new TMyBitBtn(QString(), this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(left, 16, 121, 50);
        // Enter presses the button that has the focus.
        button->setAutoDefault(true);
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
        return button;
    };
    btnLoadText = bigButton("btnLoadText", 16);
    btnSaveText = bigButton("btnSaveText", 155);
    connect(btnLoadText, &QPushButton::clicked, this, &TLoadSaveTextForm::btnLoadTextClick);
    connect(btnSaveText, &QPushButton::clicked, this, &TLoadSaveTextForm::btnSaveTextClick);
    FormShow();
}

void TLoadSaveTextForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (parentWidget()) {
        const QRect owner = parentWidget()->window()->frameGeometry();
        move(owner.center() - rect().center());
    }
    activateWindow();
    btnLoadText->setFocus();
}

void TLoadSaveTextForm::FormShow()
{
    setWindowTitle(caption(m_texts.text(TextKey::M13)));
    btnLoadText->setText(m_texts.text(TextKey::B14));
    btnSaveText->setText(m_texts.text(TextKey::B15));
}

void TLoadSaveTextForm::btnLoadTextClick()
{
    const std::optional<QString> chosen = m_files.chooseTextToLoad(m_texts.text(TextKey::B14), m_proposedName);
    if (!chosen)
        return;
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
