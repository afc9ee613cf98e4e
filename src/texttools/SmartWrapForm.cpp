#include "texttools/SmartWrapForm.h"

#include "document/Dialogs.h"
#include "texts/InterfaceTexts.h"
#include "texttools/SmartWrapBoxes.h"
#include "texttools/WrapByCharacters.h"
#include "widgets/BoxKeys.h"
#include "widgets/Captions.h"
#include "widgets/HoverControls.h"
#include "widgets/LostRelease.h"
#include "widgets/PanelControls.h"
#include "widgets/PlayerFontDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace tolvane {

namespace {

constexpr int ClientWidth = 330;
constexpr int ClientHeight = 236;
constexpr int ZoneLabelGap = 10; // between the zone label and its box

using P = CaptionPart;

constexpr Caption SmartWrapCaptions[] = {
    {"cbByDisplayResolution", TextKey::R7},
    {"rbByNumbers", TextKey::R8},
    {"gbDisplayResolutionRect", TextKey::L16},
    {"DisplayZoneLabel", TextKey::L17},
    {"btnChooseFont", TextKey::H21, P::ToolTip},
    {"btnOK", TextKey::B8, P::Text, u"  "},
    {"btnCancel", TextKey::B9},
};

QLineEdit *newNumberBox(const char *name, const QString &text, QWidget *parent)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(SmartWrapBoxLength);
    return box;
}

} // namespace

TSmartWrapForm::TSmartWrapForm(const InterfaceTexts &texts, Dialogs &dialogs, PlayerFont &playerFont,
                               PlayerFontDialog &fontDialog, QSize screenSize, QWidget *parent)
    : QDialog(parent)
    , m_texts(texts)
    , m_dialogs(dialogs)
    , m_playerFont(playerFont)
    , m_fontDialog(fontDialog)
{
    setObjectName(QStringLiteral("SmartWrapForm"));
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);

    cbByDisplayResolution = new QRadioButton(this);
    cbByDisplayResolution->setObjectName(QStringLiteral("cbByDisplayResolution"));
    cbByDisplayResolution->setGeometry(12, 10, 306, 22);
    cbByDisplayResolution->setChecked(true);

    gbDisplayResolutionRect = new QGroupBox(this);
    gbDisplayResolutionRect->setObjectName(QStringLiteral("gbDisplayResolutionRect"));
    gbDisplayResolutionRect->setGeometry(30, 36, 288, 100);

    cbChooseResolution = new QComboBox(gbDisplayResolutionRect);
    cbChooseResolution->setObjectName(QStringLiteral("cbChooseResolution"));
    cbChooseResolution->setGeometry(12, 26, 120, 26);
    QStringList resolutions = SmartWrapResolutions();
    const QString screen = QString::number(screenSize.width()) + u'x' + QString::number(screenSize.height());
    if (!resolutions.contains(screen))
        resolutions.append(screen);
    cbChooseResolution->addItems(resolutions);
    cbChooseResolution->setCurrentIndex(int(resolutions.indexOf(screen)));

    btnChooseFont = newButton("btnChooseFont", gbDisplayResolutionRect);
    btnChooseFont->setText(QStringLiteral("Font..."));
    btnChooseFont->setGeometry(156, 24, 120, 30);

    DisplayZoneLabel = new QLabel(gbDisplayResolutionRect);
    DisplayZoneLabel->setObjectName(QStringLiteral("DisplayZoneLabel"));
    eProcent = newNumberBox("eProcent", QString::number(DefaultZonePercent), gbDisplayResolutionRect);
    eProcent->setGeometry(200, 64, 44, 24);
    ProcentLabel = new QLabel(QStringLiteral("%"), gbDisplayResolutionRect);
    ProcentLabel->setObjectName(QStringLiteral("ProcentLabel"));
    ProcentLabel->setGeometry(248, 64, 20, 24);

    rbByNumbers = new QRadioButton(this);
    rbByNumbers->setObjectName(QStringLiteral("rbByNumbers"));
    rbByNumbers->setGeometry(12, 148, 220, 22);
    eNumber = newNumberBox("eNumber", QString::number(DefaultWrapCharacters), this);
    eNumber->setGeometry(236, 147, 44, 24);

    btnOK = newButton("btnOK", this);
    btnOK->setGeometry(62, 192, 96, 30);
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    btnCancel = newButton("btnCancel", this);
    btnCancel->setGeometry(172, 192, 96, 30);

    connect(cbByDisplayResolution, &QRadioButton::clicked, this, &TSmartWrapForm::cbByDisplayResolutionClick);
    connect(rbByNumbers, &QRadioButton::clicked, this, &TSmartWrapForm::rbByNumbersClick);
    connect(btnChooseFont, &QPushButton::clicked, this, &TSmartWrapForm::btnChooseFontClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    eNumber->installEventFilter(this);
    eProcent->installEventFilter(this);

    setMethodControls();
    applyTexts();
}

QSize TSmartWrapForm::currentScreenSize(const QWidget *window)
{
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const qreal ratio = screen->devicePixelRatio();
    const QSize size = screen->size();
    return {int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio))};
}

void TSmartWrapForm::applyTexts()
{
    setWindowTitle(m_texts.text(TextKey::T4));
    applyCaptions(this, SmartWrapCaptions, m_texts);
    // The zone label ends a little left of its box, however long its text.
    DisplayZoneLabel->adjustSize();
    const int width = DisplayZoneLabel->sizeHint().width();
    DisplayZoneLabel->setGeometry(eProcent->x() - ZoneLabelGap - width, eProcent->y(), width, eProcent->height());
}

SmartWrapSettings TSmartWrapForm::settings() const
{
    SmartWrapSettings result;
    result.method = rbByNumbers->isChecked() ? WrapMethod::ByCharacters : WrapMethod::ByDisplayWidth;
    result.characters = CheckCharactersBox(eNumber->text()).value;
    result.resolutionWidth = ResolutionWidth(cbChooseResolution->currentText());
    result.zonePercent = CheckZoneBox(eProcent->text()).value;
    result.font = m_playerFont;
    return result;
}

void TSmartWrapForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TSmartWrapForm::FormShow()
{
    applyTexts();
    if (parentWidget()) {
        const QRect owner = parentWidget()->window()->frameGeometry();
        move(owner.center() - rect().center());
    }
    btnOK->setFocus(Qt::OtherFocusReason);
}

void TSmartWrapForm::cbByDisplayResolutionClick()
{
    setMethodControls();
}

void TSmartWrapForm::rbByNumbersClick()
{
    setMethodControls();
    eNumber->setFocus(Qt::OtherFocusReason);
}

void TSmartWrapForm::setMethodControls()
{
    const bool byDisplay = cbByDisplayResolution->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{gbDisplayResolutionRect, cbChooseResolution, btnChooseFont,
                                                             ProcentLabel, DisplayZoneLabel, eProcent})
        control->setEnabled(byDisplay);
    eNumber->setEnabled(!byDisplay);
}

bool TSmartWrapForm::eNumberKeyPress(char16_t Key)
{
    switch (filterSmartWrapBoxKey(Key)) {
    case SmartWrapBoxKey::Pass:
        return false;
    case SmartWrapBoxKey::Drop:
        return true;
    case SmartWrapBoxKey::ExitCheck:
        // The dialog's default button takes the key after the check.
        eNumberExit();
        return false;
    }
    return false;
}

bool TSmartWrapForm::eProcentKeyPress(char16_t Key)
{
    switch (filterSmartWrapBoxKey(Key)) {
    case SmartWrapBoxKey::Pass:
        return false;
    case SmartWrapBoxKey::Drop:
        return true;
    case SmartWrapBoxKey::ExitCheck:
        eProcentExit();
        return false;
    }
    return false;
}

void TSmartWrapForm::eNumberExit()
{
    const SmartWrapBoxCheck check = CheckCharactersBox(eNumber->text());
    showBoxValue(eNumber, check.text);
    if (check.error)
        m_dialogs.error(m_texts.text(*check.error));
}

void TSmartWrapForm::eProcentExit()
{
    const SmartWrapBoxCheck check = CheckZoneBox(eProcent->text());
    showBoxValue(eProcent, check.text);
    if (check.error)
        m_dialogs.error(m_texts.text(*check.error));
}

void TSmartWrapForm::btnChooseFontClick()
{
    if (const std::optional<PlayerFont> chosen = m_fontDialog.choosePlayerFont(m_playerFont, this))
        m_playerFont = *chosen;
}

bool TSmartWrapForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == eNumber || watched == eProcent) {
        if (type == QEvent::KeyPress) {
            const char16_t Key = typedCharacter(static_cast<QKeyEvent *>(event), {true, false, false});
            if (Key == 0)
                return false;
            return watched == eNumber ? eNumberKeyPress(Key) : eProcentKeyPress(Key);
        }
        if (type == QEvent::FocusOut)
            return boxFocusOut(watched, event);
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

bool TSmartWrapForm::boxFocusOut(QObject *box, QEvent *event)
{
    // Only a move to another control of the dialog is leaving the box; a
    // message box or another window taking the focus is not.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // The focus is already with the control the mouse is pressing on.
    QWidget *pressed = reason == Qt::MouseFocusReason ? QApplication::focusWidget() : nullptr;
    if (box == eNumber)
        eNumberExit();
    else
        eProcentExit();
    if (pressed)
        completeClickIfReleaseWasLost(pressed);
    return false;
}

} // namespace tolvane
