/*
 * Builds the smart wrap dialog and turns its controls into the settings the command runs with. The
 * two radio buttons decide which group of controls is enabled, and key presses in the number boxes
 * pass through the event filter before the boxes see them. Leaving a box or pressing Enter in it
 * runs that box's check, which writes the corrected value back and may show an error. settings()
 * repeats the checks silently, while a chosen font is written straight into the font object given
 * to the constructor.
 */
#include "texttools/SmartWrapForm.h"

#include "document/Dialogs.h"
#include "texts/InterfaceTexts.h"
#include "texttools/SmartWrapBoxes.h"
#include "texttools/WrapByCharacters.h"
#include "widgets/BoxKeys.h"
#include "widgets/Captions.h"
#include "widgets/HoverControls.h"
#include "widgets/LeaveRule.h"
#include "widgets/PanelControls.h"
#include "widgets/PlayerFontDialog.h"

#include <QGuiApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

constexpr int ZoneLabelGap = 10; // between the zone label and its box

using P = CaptionPart;

// The first string of each entry is the name its control gets in the constructor, so the two have
// to be renamed together.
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
    // The limit holds for pasted text too; the range itself is checked only when the box is left,
    // on Enter or in settings().
    box->setMaxLength(SmartWrapBoxLength);
    box->setFixedWidth(44);
    box->setMinimumHeight(24);
    return box;
}

} // namespace

// The texts, dialogs, font and font dialog are kept as references and must outlive the form.
TSmartWrapForm::TSmartWrapForm(const InterfaceTexts &texts, Dialogs &dialogs, PlayerFont &playerFont,
                               PlayerFontDialog &fontDialog, QSize screenSize, QWidget *parent)
    : ButtonDialog(parent)
    , m_texts(texts)
    , m_dialogs(dialogs)
    , m_playerFont(playerFont)
    , m_fontDialog(fontDialog)
{
    setObjectName(QStringLiteral("SmartWrapForm"));
    setModal(true);

    cbByDisplayResolution = new QRadioButton(this);
    cbByDisplayResolution->setObjectName(QStringLiteral("cbByDisplayResolution"));
    cbByDisplayResolution->setMinimumHeight(22);
    cbByDisplayResolution->setChecked(true);

    gbDisplayResolutionRect = new QGroupBox(this);
    gbDisplayResolutionRect->setObjectName(QStringLiteral("gbDisplayResolutionRect"));
    gbDisplayResolutionRect->setMinimumSize(288, 100);

    cbChooseResolution = new QComboBox(gbDisplayResolutionRect);
    cbChooseResolution->setObjectName(QStringLiteral("cbChooseResolution"));
    cbChooseResolution->setMinimumSize(120, 26);
    QStringList resolutions = SmartWrapResolutions();
    // Written in the same form as the offered resolutions, because the text is compared with them
    // here and its width is read back by settings(). A 1366x768 screen is not among the 16
    // offered, so it is appended and selected at index 16.
    const QString screen = QString::number(screenSize.width()) + u'x' + QString::number(screenSize.height());
    if (!resolutions.contains(screen))
        resolutions.append(screen);
    cbChooseResolution->addItems(resolutions);
    cbChooseResolution->setCurrentIndex(int(resolutions.indexOf(screen)));

    btnChooseFont = newButton("btnChooseFont", gbDisplayResolutionRect);
    btnChooseFont->setText(QStringLiteral("Font..."));
    btnChooseFont->setMinimumSize(120, 30);

    DisplayZoneLabel = new QLabel(gbDisplayResolutionRect);
    DisplayZoneLabel->setObjectName(QStringLiteral("DisplayZoneLabel"));
    eProcent = newNumberBox("eProcent", QString::number(DefaultZonePercent), gbDisplayResolutionRect);
    ProcentLabel = new QLabel(QStringLiteral("%"), gbDisplayResolutionRect);
    ProcentLabel->setObjectName(QStringLiteral("ProcentLabel"));
    ProcentLabel->setMinimumWidth(20);

    // Has the same parent as cbByDisplayResolution, which is what makes the two radio buttons
    // exclude each other.
    rbByNumbers = new QRadioButton(this);
    rbByNumbers->setObjectName(QStringLiteral("rbByNumbers"));
    rbByNumbers->setMinimumSize(220, 22);
    eNumber = newNumberBox("eNumber", QString::number(DefaultWrapCharacters), this);

    btnOK = newButton("btnOK", this);
    // As the default button it takes an Enter that the number boxes let through.
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    btnCancel = newButton("btnCancel", this);

    // The resolution and the font button; below them the zone box, its label
    // a little left of it however long its text.
    auto *choice = new QHBoxLayout;
    choice->setSpacing(0);
    choice->addWidget(cbChooseResolution);
    choice->addStretch();
    choice->addSpacing(24);
    choice->addWidget(btnChooseFont);
    auto *zone = new QHBoxLayout;
    zone->setSpacing(0);
    zone->addStretch();
    zone->addWidget(DisplayZoneLabel);
    zone->addSpacing(ZoneLabelGap);
    zone->addWidget(eProcent);
    zone->addSpacing(4);
    zone->addWidget(ProcentLabel);
    zone->addSpacing(8);
    auto *group = new QVBoxLayout(gbDisplayResolutionRect);
    // Inside the group box's own frame (3 pixels) and title (20 pixels).
    group->setContentsMargins(9, 4, 9, 9);
    group->setSpacing(10);
    group->addLayout(choice);
    group->addLayout(zone);

    auto *indented = new QHBoxLayout;
    indented->addSpacing(18);
    indented->addWidget(gbDisplayResolutionRect);
    auto *numbers = new QHBoxLayout;
    numbers->setSpacing(4);
    numbers->addWidget(rbByNumbers);
    numbers->addWidget(eNumber);
    numbers->addStretch();
    auto *content = new QVBoxLayout;
    content->setSpacing(0);
    content->addWidget(cbByDisplayResolution);
    content->addSpacing(4);
    content->addLayout(indented);
    content->addSpacing(11);
    content->addLayout(numbers);
    setLayouts(content, QMargins(12, 10, 12, 14), 21, {btnOK, btnCancel}, QSize(96, 30), 14);

    connect(cbByDisplayResolution, &QRadioButton::clicked, this, &TSmartWrapForm::cbByDisplayResolutionClick);
    connect(rbByNumbers, &QRadioButton::clicked, this, &TSmartWrapForm::rbByNumbersClick);
    connect(btnChooseFont, &QPushButton::clicked, this, &TSmartWrapForm::btnChooseFontClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    eNumber->installEventFilter(this);
    eProcent->installEventFilter(this);
    whenLeft(eNumber, [this] { eNumberExit(); });
    whenLeft(eProcent, [this] { eProcentExit(); });

    // The clicked signal comes from the user and not from setChecked, so the initial enabled
    // states have to be set by hand.
    setMethodControls();
    applyTexts();
}

QSize TSmartWrapForm::currentScreenSize(const QWidget *window)
{
    // Without a window, or with one that has no screen, the primary screen stands in.
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const qreal ratio = screen->devicePixelRatio();
    const QSize size = screen->size();
    // Qt gives the size in logical pixels: 1280x720 at a ratio of 1.5 becomes 1920x1080. Rounding
    // rather than cutting keeps a product a hair below a whole number from missing its entry in
    // the resolution list.
    return {int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio))};
}

// Needs the layout to be installed already, which is why the constructor calls it last.
void TSmartWrapForm::applyTexts()
{
    setWindowTitle(m_texts.text(TextKey::T4));
    applyCaptions(this, SmartWrapCaptions, m_texts);
    // The new captions' sizes take their places at once.
    layout()->activate();
}

SmartWrapSettings TSmartWrapForm::settings() const
{
    SmartWrapSettings result;
    result.method = rbByNumbers->isChecked() ? WrapMethod::ByCharacters : WrapMethod::ByDisplayWidth;
    // The box may hold a text that was never checked, so its check runs again here, without a
    // message and without touching the box: "7" counts as 20 and an empty box as 40.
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

// Runs on every show, since the form is kept between runs and the focus would otherwise stay where
// the last run left it.
void TSmartWrapForm::FormShow()
{
    centreOnOwner();
    btnOK->setFocus(Qt::OtherFocusReason);
}

void TSmartWrapForm::cbByDisplayResolutionClick()
{
    setMethodControls();
}

void TSmartWrapForm::rbByNumbersClick()
{
    // Enables eNumber first, because a disabled box cannot take the focus.
    setMethodControls();
    eNumber->setFocus(Qt::OtherFocusReason);
}

void TSmartWrapForm::setMethodControls()
{
    const bool byDisplay = cbByDisplayResolution->isChecked();
    // Disabling the group box alone would grey its children, but a child disabled by its own call
    // stays so when the group comes back; each control is therefore switched along with it.
    for (QWidget *control : std::initializer_list<QWidget *>{gbDisplayResolutionRect, cbChooseResolution, btnChooseFont,
                                                             ProcentLabel, DisplayZoneLabel, eProcent})
        control->setEnabled(byDisplay);
    eNumber->setEnabled(!byDisplay);
}

// True swallows the key, false lets the box have it.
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

// The same rules as for eNumber, with the zone check on Enter: "0" is already shown as 1 when the
// default button gets the key.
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
    // The corrected text goes in before the message appears. Should the message take the focus and
    // the check run once more, it finds a valid number and stays silent. "15" becomes "20" with an
    // error, while "050" is in range and stays as typed.
    showBoxValue(eNumber, check.text);
    if (check.error)
        m_dialogs.error(m_texts.text(*check.error));
}

void TSmartWrapForm::eProcentExit()
{
    const SmartWrapBoxCheck check = CheckZoneBox(eProcent->text());
    // Out-of-range digits are corrected without a message, "150" to "100", and leading zeros are
    // lost, "050" to "50"; only an empty or non-digit text brings the error.
    showBoxValue(eProcent, check.text);
    if (check.error)
        m_dialogs.error(m_texts.text(*check.error));
}

void TSmartWrapForm::btnChooseFontClick()
{
    // No value means no font was chosen and the old one stays. A chosen font is stored at once, so
    // it remains even when this dialog is then cancelled.
    if (const std::optional<PlayerFont> chosen = m_fontDialog.choosePlayerFont(m_playerFont, this))
        m_playerFont = *chosen;
}

// Filters key presses only. Ctrl+V passes, so pasted letters can reach a box and are caught by its
// check instead.
bool TSmartWrapForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == eNumber || watched == eProcent) {
        if (type == QEvent::KeyPress) {
            const char16_t Key = typedCharacter(static_cast<QKeyEvent *>(event), {true, false, false});
            // A key that yields no character is left to the box.
            if (Key == 0)
                return false;
            return watched == eNumber ? eNumberKeyPress(Key) : eProcentKeyPress(Key);
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tolvane
