/*
 * Builds the options dialog, fills its controls from the settings in force and writes the user's
 * choices back when Apply is clicked. Each setting is tied to its control by the object name in
 * its schema row, and both sides are compared and copied as text through controlText,
 * setControlText and shownText. A change signal leads to OptionsChanged, which compares every
 * control with what is in force and enables Apply on a difference. Word wrap and the font come
 * from the editor through m_host, and the extension boxes from the desktop through m_fileTypes, so
 * those two sources outrank m_settings. The flag m_settingDefaults must be set while code fills
 * the controls, or half-filled states would be compared.
 */
#include "options/OptionsForm.h"

#include "document/PlayerFont.h"
#include "document/TextEncoding.h"
#include "options/FileTypeRegistry.h"
#include "options/PlayerFontSetting.h"
#include "options/SettingsSchema.h"
#include "texts/InterfaceTexts.h"
#include "widgets/BoxKeys.h"
#include "widgets/Captions.h"
#include "widgets/LeaveRule.h"
#include "widgets/PanelControls.h"
#include "widgets/PlayerFontDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

namespace tolvane {

namespace {

using P = CaptionPart;

// The captions of the controls that show no setting; the others are the
// schema's.
constexpr Caption OptionsCaptions[] = {
    {"tsGeneral", TextKey::M18},
    {"tsSave", TextKey::M19},
    {"tsSubRip", TextKey::M20},
    {"gbRegisteredTypes", TextKey::L19},
    {"rbCommonSave", TextKey::R10},
    {"rgTimeFormat", TextKey::L21},
    {"rbDot", TextKey::R12, P::Text, u" (hh:mm:ss.zzz)"},
    {"btnApply", TextKey::B17},
    {"btnDefault", TextKey::B18},
    {"btnClose", TextKey::B19},
};

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Reads back what flag() writes. Only the exact text "1" counts as on, so an empty text is off.
bool on(const QString &value)
{
    return value == u"1";
}

// Looks the control up by object name anywhere below the dialog, so a control must carry the name
// its row gives. The result is null for a row without a control, and callers have to test for
// that.
QWidget *controlOf(const QObject *dialog, const SettingRow &row)
{
    return row.control ? dialog->findChild<QWidget *>(QLatin1String(row.control)) : nullptr;
}

// The setting as its control shows it: the file's text, but for the list of
// types to register at load whether there is one.
QString shownText(const SettingRow &row, const AppSettings &settings)
{
    // For the type list only the presence of a text matters here: "srt;ssa;" shows as "1" and an
    // empty list as "0", which is what the check box can be compared with.
    const QString text = settingText(row, settings);
    return row.type == SettingType::TypeList ? flag(!text.isEmpty()) : text;
}

// What a control shows of its row, as one text: a box or radio button "1" or
// "0", a text box its text, a list its item's data (or text). The font
// button holds each part of the font as a property named by the part's key.
QString controlText(const QWidget *control, const SettingRow &row)
{
    // The isCheckable test lets the font button, a plain push button, fall through to the property
    // lookup at the end instead of being read as an unchecked box.
    if (const auto *button = qobject_cast<const QAbstractButton *>(control); button && button->isCheckable())
        return flag(button->isChecked());
    if (const auto *box = qobject_cast<const QLineEdit *>(control))
        return box->text();
    if (const auto *list = qobject_cast<const QComboBox *>(control)) {
        // Item data comes before the visible text because the texts of some items are translated;
        // comparing them would make the answer depend on the interface language.
        const QVariant data = list->currentData();
        return data.isValid() ? data.toString() : list->currentText();
    }
    // Several rows can share the font button, since each stores its part under its own key. A part
    // not yet set reads as an empty text.
    return control->property(row.key.toLatin1().constData()).toString();
}

// The counterpart of controlText: a text written here reads back the same if the control can hold
// it. It may emit the control's change signals, so callers that fill many controls set
// m_settingDefaults first.
void setControlText(QWidget *control, const SettingRow &row, const QString &value)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control); button && button->isCheckable()) {
        // A radio button is unchecked by checking the other of its pair.
        if (!on(value) && button->group()) {
            // An exclusive group ignores setChecked(false) on its checked button, so the partner
            // is checked instead. This relies on groups of two: with a third button, the last one
            // in the list would win.
            for (QAbstractButton *other : button->group()->buttons())
                if (other != button)
                    other->setChecked(true);
        }
        button->setChecked(on(value));
    } else if (auto *box = qobject_cast<QLineEdit *>(control)) {
        box->setText(value);
    } else if (auto *list = qobject_cast<QComboBox *>(control)) {
        // The data is searched first and the visible text second. A value that matches neither
        // leaves the current item selected.
        int index = list->findData(value);
        if (index < 0)
            index = list->findText(value);
        if (index >= 0)
            list->setCurrentIndex(index);
    } else {
        control->setProperty(row.key.toLatin1().constData(), value);
    }
}

QPushButton *newPushButton(const char *name, QWidget *parent)
{
    auto *button = newNamed<QPushButton>(name, parent);
    button->setMinimumSize(88, 28);
    return button;
}

// Red is in the lowest byte and blue in the third: 255 gives pure red, 16711680 (0xFF0000) gives
// pure blue. Negative values are not taken apart and give black.
QColor colourOf(qint32 colour)
{
    return colour < 0 ? QColor(Qt::black) : QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace

// Creates and names all controls first and connects them afterwards, because the connecting loop
// finds them by name through controlOf. The values are not filled in here but on each show, by
// restoreControls.
TOptionsForm::TOptionsForm(AppSettings &settings, FileTypeRegistry &fileTypes, PlayerFontDialog &fontDialog,
                           OptionsHost host, const InterfaceTexts &texts, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_fileTypes(fileTypes)
    , m_fontDialog(fontDialog)
    , m_host(std::move(host))
    , m_texts(texts)
{
    setObjectName(QStringLiteral("OptionsForm"));
    setModal(true);

    pcOptions = new QTabWidget(this);
    pcOptions->setObjectName(QStringLiteral("pcOptions"));
    // Tabs are added with an empty title; applyTexts supplies the captions by object name, so the
    // name given here must match the one in OptionsCaptions.
    const auto page = [this](const char *name) {
        auto *tab = new QWidget(pcOptions);
        tab->setObjectName(QLatin1String(name));
        pcOptions->addTab(tab, QString());
        return tab;
    };
    tsGeneral = page("tsGeneral");
    tsSave = page("tsSave");
    tsSubRip = page("tsSubRip");

    // General: the editor's font and word wrap, repair, the file types.
    btnChooseFont = newPushButton("btnChooseFont", tsGeneral);
    btnChooseColour = newPushButton("btnChooseColour", tsGeneral);
    btnChooseColour->setMinimumSize(28, 28);
    btnChooseColour->setMaximumWidth(40);
    FontSampleLabel = new QLabel(tsGeneral);
    FontSampleLabel->setObjectName(QStringLiteral("FontSampleLabel"));
    // The font's name, as the configuration file gives it.
    FontSampleLabel->setTextFormat(Qt::PlainText);
    cbWordWrap = newNamed<QCheckBox>("cbWordWrap", tsGeneral);
    cbAdvancedAutomaticRepair = newNamed<QCheckBox>("cbAdvancedAutomaticRepair", tsGeneral);
    // Files with no byte-order mark that are not UTF-8: one 8-bit encoding,
    // or a guess from their bytes.
    FallbackEncodingLabel = new QLabel(tsGeneral);
    FallbackEncodingLabel->setObjectName(QStringLiteral("FallbackEncodingLabel"));
    cbFallbackEncoding = new QComboBox(tsGeneral);
    cbFallbackEncoding->setObjectName(QStringLiteral("cbFallbackEncoding"));
    for (const TextEncoding &encoding : knownEncodings()) {
        if (encoding.isEightBit())
            cbFallbackEncoding->addItem(encodingName(encoding), encodingName(encoding));
    }
    // The automatic choice must stay the last item: applyTexts finds it by position to give it its
    // translated text. Its data is what identifies the setting, so the empty text here does no
    // harm.
    cbFallbackEncoding->addItem(QString(), fallbackEncodingName(FallbackEncoding{true}));
    FallbackEncodingLabel->setBuddy(cbFallbackEncoding);
    gbRegisteredTypes = new QGroupBox(tsGeneral);
    gbRegisteredTypes->setObjectName(QStringLiteral("gbRegisteredTypes"));
    static constexpr const char *extensionNames[] = {"cbTxtExtension", "cbSubExtension", "cbSrtExtension",
                                                     "cbSsaExtension"};
    auto *extensionRow = new QHBoxLayout;
    // cbExtensions, extensionNames and HandledExtensions run in parallel: index 2 is
    // cbSrtExtension, "srt" and the caption "*.srt". A change to the order of one has to be made
    // in the others.
    for (size_t i = 0; i < cbExtensions.size(); ++i) {
        cbExtensions[i] = newNamed<QCheckBox>(extensionNames[i], gbRegisteredTypes);
        cbExtensions[i]->setText(QStringLiteral("*.") + HandledExtensions[i].toString());
        extensionRow->addWidget(cbExtensions[i]);
    }
    extensionRow->addStretch();
    cbAutomaticallyRegister = newNamed<QCheckBox>("cbAutomaticallyRegister", gbRegisteredTypes);
    auto *types = new QVBoxLayout(gbRegisteredTypes);
    types->addLayout(extensionRow);
    types->addWidget(cbAutomaticallyRegister, 0, Qt::AlignLeft);

    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(btnChooseFont);
    fontRow->addWidget(btnChooseColour);
    fontRow->addSpacing(8);
    fontRow->addWidget(FontSampleLabel, 1);
    auto *general = new QVBoxLayout(tsGeneral);
    general->addLayout(fontRow);
    general->addWidget(cbWordWrap, 0, Qt::AlignLeft);
    general->addWidget(cbAdvancedAutomaticRepair, 0, Qt::AlignLeft);
    auto *fallbackRow = new QHBoxLayout;
    fallbackRow->addWidget(FallbackEncodingLabel);
    fallbackRow->addWidget(cbFallbackEncoding);
    fallbackRow->addStretch();
    general->addLayout(fallbackRow);
    general->addWidget(gbRegisteredTypes);
    general->addStretch();

    // Save: automatic save and its kind, the backup.
    cbAutomaticSave = newNamed<QCheckBox>("cbAutomaticSave", tsSave);
    eMinutes = new QLineEdit(tsSave);
    eMinutes->setObjectName(QStringLiteral("eMinutes"));
    // Two characters bound the minutes to 99, but still let "0", "00" or a pasted "-5" in;
    // eMinutesExit deals with those.
    eMinutes->setMaxLength(2);
    eMinutes->setFixedWidth(eMinutes->fontMetrics().horizontalAdvance(QStringLiteral("999")) + 12);
    MinutesLabel = new QLabel(tsSave);
    MinutesLabel->setObjectName(QStringLiteral("MinutesLabel"));
    rbSaveSav = newNamed<QRadioButton>("rbSaveSav", tsSave);
    rbCommonSave = newNamed<QRadioButton>("rbCommonSave", tsSave);
    // Each pair of radio buttons needs its own QButtonGroup, because setControlText reaches the
    // partner of a button through group().
    auto *saveType = new QButtonGroup(this);
    saveType->addButton(rbSaveSav);
    saveType->addButton(rbCommonSave);
    cbSaveBackup = newNamed<QCheckBox>("cbSaveBackup", tsSave);
    auto *minutesRow = new QHBoxLayout;
    minutesRow->addWidget(cbAutomaticSave);
    minutesRow->addWidget(eMinutes);
    minutesRow->addWidget(MinutesLabel);
    minutesRow->addStretch();
    auto *saveKinds = new QVBoxLayout;
    saveKinds->setContentsMargins(24, 0, 0, 0);
    saveKinds->addWidget(rbSaveSav, 0, Qt::AlignLeft);
    saveKinds->addWidget(rbCommonSave, 0, Qt::AlignLeft);
    auto *save = new QVBoxLayout(tsSave);
    save->addLayout(minutesRow);
    save->addLayout(saveKinds);
    save->addSpacing(8);
    save->addWidget(cbSaveBackup, 0, Qt::AlignLeft);
    // The bound of the history of changes; out-of-range numbers are brought
    // into range as the configuration file's are.
    const auto numberBox = [this](const char *name, int digits) {
        auto *box = new QLineEdit(tsSave);
        box->setObjectName(QLatin1String(name));
        box->setMaxLength(digits);
        // The validator only limits what is typed. The range of the setting itself is applied
        // later, when chosenSettings passes the text to readSetting.
        box->setValidator(new QIntValidator(0, 9999, box));
        // Leaves room for one digit more than the box accepts: four digits are measured as
        // "99999", plus 12 pixels.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(digits + 1, u'9')) + 12);
        return box;
    };
    eUndoSteps = numberBox("eUndoSteps", 4);
    UndoStepsLabel = newNamed<QLabel>("UndoStepsLabel", tsSave);
    UndoStepsLabel->setBuddy(eUndoSteps);
    eUndoMemory = numberBox("eUndoMemory", 4);
    UndoMemoryLabel = newNamed<QLabel>("UndoMemoryLabel", tsSave);
    UndoMemoryLabel->setBuddy(eUndoMemory);
    auto *undoRow = new QHBoxLayout;
    undoRow->addWidget(eUndoSteps);
    undoRow->addWidget(UndoStepsLabel);
    undoRow->addWidget(eUndoMemory);
    undoRow->addWidget(UndoMemoryLabel);
    undoRow->addStretch();
    save->addSpacing(8);
    save->addLayout(undoRow);
    save->addStretch();

    // SubRip: the separator of the milliseconds.
    rgTimeFormat = new QGroupBox(tsSubRip);
    rgTimeFormat->setObjectName(QStringLiteral("rgTimeFormat"));
    rbComma = newNamed<QRadioButton>("rbComma", rgTimeFormat);
    rbDot = newNamed<QRadioButton>("rbDot", rgTimeFormat);
    auto *separator = new QButtonGroup(this);
    separator->addButton(rbComma);
    separator->addButton(rbDot);
    auto *timeFormat = new QVBoxLayout(rgTimeFormat);
    timeFormat->addWidget(rbComma, 0, Qt::AlignLeft);
    timeFormat->addWidget(rbDot, 0, Qt::AlignLeft);
    auto *subRip = new QVBoxLayout(tsSubRip);
    subRip->addWidget(rgTimeFormat);
    subRip->addStretch();

    btnApply = newPushButton("btnApply", this);
    btnApply->setDefault(true);
    btnDefault = newPushButton("btnDefault", this);
    btnClose = newPushButton("btnClose", this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnApply);
    buttons->addWidget(btnDefault);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pcOptions);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    connect(btnApply, &QPushButton::clicked, this, &TOptionsForm::btnApplyClick);
    connect(btnDefault, &QPushButton::clicked, this, &TOptionsForm::btnDefaultClick);
    connect(btnClose, &QPushButton::clicked, this, &TOptionsForm::btnCloseClick);
    connect(btnChooseFont, &QPushButton::clicked, this, &TOptionsForm::btnChooseFontClick);
    connect(btnChooseColour, &QPushButton::clicked, this, &TOptionsForm::btnChooseColourClick);
    connect(cbAutomaticSave, &QCheckBox::toggled, this, &TOptionsForm::cbAutomaticSaveClick);
    for (QCheckBox *box : cbExtensions)
        connect(box, &QCheckBox::toggled, this, &TOptionsForm::cbExtensionClick);
    // Every control of a setting reports its changes. The font button
    // reports its own, after the font dialog.
    for (const SettingRow &row : settingRows()) {
        // A row without a control gives null here, every cast below then gives null too, and
        // nothing is connected.
        QWidget *control = controlOf(this, row);
        if (auto *button = qobject_cast<QAbstractButton *>(control); button && button->isCheckable())
            connect(button, &QAbstractButton::toggled, this, &TOptionsForm::OptionsChanged);
        else if (auto *box = qobject_cast<QLineEdit *>(control))
            connect(box, &QLineEdit::textChanged, this, &TOptionsForm::OptionsChanged);
        else if (auto *list = qobject_cast<QComboBox *>(control))
            connect(list, &QComboBox::currentIndexChanged, this, &TOptionsForm::OptionsChanged);
    }
    eMinutes->installEventFilter(this);
    whenLeft(eMinutes, [this] { eMinutesExit(); });

    // Nothing can differ before the first show, so Apply starts disabled.
    btnApply->setEnabled(false);
    applyTexts();
}

void TOptionsForm::applyTexts()
{
    setWindowTitle(m_texts.text(TextKey::M17));
    applyCaptions(this, OptionsCaptions, m_texts);
    std::vector<Caption> settingCaptions;
    for (const SettingRow &row : settingRows()) {
        // The caption goes to a separate control, such as the label beside a text box, when the
        // row names one, and otherwise to the setting's own control.
        if (row.control && row.caption)
            settingCaptions.push_back({row.captionControl ? row.captionControl : row.control, *row.caption, P::Text,
                                       row.captionSuffix});
    }
    applyCaptions(this, settingCaptions, m_texts);
    // Only the visible text changes. The item's data stays, so a change of language does not look
    // like a change of the setting.
    cbFallbackEncoding->setItemText(cbFallbackEncoding->count() - 1,
                                    m_texts.text(TextKey::AutomaticEncoding));
    // Lays the dialog out at once, since captions in another language can need more room.
    layout()->activate();
}

// The result is in the order of HandledExtensions, so it can be compared with m_associated index
// by index and handed to checkedExtensions.
std::array<bool, 4> TOptionsForm::extensionBoxes() const
{
    std::array<bool, 4> checked{};
    for (size_t i = 0; i < cbExtensions.size(); ++i)
        checked[i] = cbExtensions[i]->isChecked();
    return checked;
}

FontSetting TOptionsForm::chosenFont() const
{
    return chosenSettings().EditorFont;
}

// The stored settings overlaid with the editor's own word wrap and font, which may differ from
// what was stored last. The dialog shows this state and measures changes against it.
AppSettings TOptionsForm::inForce() const
{
    AppSettings settings = m_settings;
    settings.WordWrap = m_host.editorWordWrap();
    settings.EditorFont = m_host.editorFont();
    return settings;
}

// Starts from the stored settings, so a row without a control keeps its value. Disabled controls
// are read like the others: the minutes are taken even while automatic save is off.
AppSettings TOptionsForm::chosenSettings() const
{
    AppSettings chosen = m_settings;
    for (const SettingRow &row : settingRows()) {
        const QWidget *control = controlOf(this, row);
        if (!control)
            continue;
        QString text = controlText(control, row);
        if (row.type == SettingType::TypeList) {
            // The types to register at load are the checked ones.
            text.clear();
            // With the srt and ssa boxes checked the list becomes "srt;ssa;". It stays empty when
            // automatic registration is off, and also when no type is checked.
            if (cbAutomaticallyRegister->isChecked()) {
                for (size_t i = 0; i < cbExtensions.size(); ++i)
                    if (cbExtensions[i]->isChecked())
                        text += HandledExtensions[i].toString() + u';';
            }
        }
        if (qobject_cast<const QLineEdit *>(control)) {
            // Typed text has the file's checks; an empty box is 0, which
            // the range raises to its lowest.
            SettingsReading reading;
            readSetting(row, text.isEmpty() ? QStringLiteral("0") : text, chosen, reading);
        } else {
            takeSettingText(row, text, chosen);
        }
    }
    return chosen;
}

// Writes the font only into the button's properties, by way of a scratch copy of the settings that
// turns it into one text per row. Nothing is stored, and no change signal follows, so the callers
// run OptionsChanged themselves.
void TOptionsForm::setChosenFont(const FontSetting &font)
{
    AppSettings settings = m_settings;
    settings.EditorFont = font;
    for (const SettingRow &row : settingRows()) {
        if (controlOf(this, row) == btnChooseFont)
            setControlText(btnChooseFont, row, settingText(row, settings));
    }
    showChosenFont();
}

void TOptionsForm::showChosenFont()
{
    const FontSetting font = chosenFont();
    QFont sample(font.Name);
    // QFont takes only point sizes above zero. A size of 0 is drawn at 1 point, while the label's
    // text still gives the number 0.
    sample.setPointSize(std::max(1, font.Size));
    sample.setBold(isBold(font.Style));
    sample.setItalic(isItalic(font.Style));
    FontSampleLabel->setFont(sample);
    FontSampleLabel->setText(font.Name + QStringLiteral(", ") + QString::number(font.Size));
    QPalette palette = FontSampleLabel->palette();
    palette.setColor(QPalette::WindowText, colourOf(font.Colour));
    FontSampleLabel->setPalette(palette);
    // The colour's name has the form #rrggbb, which a style sheet accepts: the value 255 becomes
    // #ff0000.
    btnChooseColour->setStyleSheet(QStringLiteral("background-color: %1;").arg(colourOf(font.Colour).name()));
}

// Takes the snapshot that OptionsChanged compares the extension boxes with. It has to be taken
// again after associations change, or Apply would be judged against an old state.
void TOptionsForm::readAssociations()
{
    for (size_t i = 0; i < HandledExtensions.size(); ++i)
        m_associated[i] = m_fileTypes.GetRegExt(HandledExtensions[i].toString());
}

void TOptionsForm::restoreControls()
{
    readAssociations();
    const AppSettings shown = inForce();
    // The former value is kept and put back below rather than simply cleared, so the method can
    // also run while the flag is already set.
    const bool wasSettingDefaults = std::exchange(m_settingDefaults, true);
    for (const SettingRow &row : settingRows()) {
        if (QWidget *control = controlOf(this, row))
            setControlText(control, row, shownText(row, shown));
    }
    // These boxes show what the desktop reports, not a stored setting, so they are filled from the
    // snapshot and not by the loop over the rows.
    for (size_t i = 0; i < cbExtensions.size(); ++i)
        cbExtensions[i]->setChecked(m_associated[i]);
    showChosenFont();
    m_settingDefaults = wasSettingDefaults;
    m_fontChanged = false;
    // Both handlers are called directly because a box that already had the right state emits no
    // signal, and the controls that depend on it would keep a wrong enabled state.
    cbAutomaticSaveClick();
    cbExtensionClick();
    // Must come last: the two handlers above end in OptionsChanged, which can enable Apply, for
    // instance when a list has no item for the stored value.
    btnApply->setEnabled(false);
}

void TOptionsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TOptionsForm::FormShow()
{
    // The controls show what is in force now, the desktop's associations
    // included, which another program may have changed meanwhile.
    restoreControls();
    // Captions are fetched afresh on each show, so a dialog kept hidden picks up texts that
    // changed meanwhile.
    applyTexts();
}

void TOptionsForm::OptionsChanged()
{
    // Changes made while the dialog is hidden, or by code filling the controls, are not the user's
    // and are passed over.
    if (!isVisible() || m_settingDefaults)
        return;
    const AppSettings shown = inForce();
    // The answer is worked out from nothing each time, so undoing an edit by hand disables Apply
    // again. The row of the type list tells only on from off; a change in which types are checked
    // is found here.
    bool differs = extensionBoxes() != m_associated;
    for (const SettingRow &row : settingRows()) {
        const QWidget *control = controlOf(this, row);
        if (!differs && control && controlText(control, row) != shownText(row, shown))
            differs = true;
    }
    // Found whether or not an earlier control differs already, so that
    // Apply never leaves a chosen font out.
    m_fontChanged = chosenFont() != shown.EditorFont;
    btnApply->setEnabled(differs);
}

void TOptionsForm::btnDefaultClick()
{
    // The file types and their registration are the desktop's: Default
    // leaves them.
    m_settingDefaults = true;
    // A default-constructed AppSettings carries the default of every setting.
    const AppSettings defaults;
    for (const SettingRow &row : settingRows()) {
        // Only the controls change here; the settings and the editor stay as they are until Apply.
        if (QWidget *control = controlOf(this, row); control && row.type != SettingType::TypeList)
            setControlText(control, row, shownText(row, defaults));
    }
    showChosenFont();
    m_settingDefaults = false;
    // One comparison, made after the flag is cleared, replaces those held back during the loop.
    OptionsChanged();
}

void TOptionsForm::btnApplyClick()
{
    // The register list is made of the boxes as the user left them, before
    // the desktop may refuse one.
    const AppSettings chosen = chosenSettings();
    // Has to be determined before step 3, which overwrites the stored separator; compared later,
    // the two would be equal and step 6 would not run.
    const bool separatorChanged = chosen.CommaInSubRip != m_settings.CommaInSubRip;

    // 1. Word wrap.
    if (chosen.WordWrap != m_host.editorWordWrap())
        m_host.setEditorWordWrap(chosen.WordWrap);
    {
        // The box is set to what the editor reports after the request, not to what was asked.
        // Blocking its signals keeps OptionsChanged from running in the middle of applying.
        const QSignalBlocker block(cbWordWrap);
        cbWordWrap->setChecked(m_host.editorWordWrap());
    }
    m_settings.WordWrap = m_host.editorWordWrap();

    // 2. The font, to the editor and its whole text.
    if (m_fontChanged) {
        // m_fontChanged was set by OptionsChanged; when it is false the editor's text is not
        // touched, even if other settings are applied.
        m_host.setEditorFont(chosen.EditorFont);
        m_settings.EditorFont = chosen.EditorFont;
        m_fontChanged = false;
    }

    // 3. Every other setting the dialog shows, the list of types to
    // register at load among them; the engine takes them.
    for (const SettingRow &row : settingRows()) {
        const QWidget *control = controlOf(this, row);
        // Word wrap and the font were dealt with above: copying the chosen word wrap here would
        // overwrite the state the editor reported with the one requested.
        if (control && control != cbWordWrap && control != btnChooseFont)
            copySetting(row, chosen, m_settings);
    }
    // Called only once all rows are copied, so the receiver does not see a mix of old and new
    // settings.
    m_host.settingsStored();

    // 4. The associations; a box shows what the desktop holds afterwards.
    for (size_t i = 0; i < cbExtensions.size(); ++i) {
        const QString extension = HandledExtensions[i].toString();
        // Asked again instead of using m_associated, which dates from the last snapshot; another
        // program may have changed the association while the dialog was open.
        const bool associated = m_fileTypes.GetRegExt(extension);
        // Each correction would otherwise run cbExtensionClick; it is called once after the loop
        // instead.
        const QSignalBlocker block(cbExtensions[i]);
        // The box takes the answer of SetRegExt, so it goes back to unchecked when the desktop
        // refuses. In the other direction, a failed RemRegExt checks the box again.
        if (cbExtensions[i]->isChecked() && !associated)
            cbExtensions[i]->setChecked(m_fileTypes.SetRegExt(extension));
        else if (!cbExtensions[i]->isChecked() && associated && !m_fileTypes.RemRegExt(extension))
            cbExtensions[i]->setChecked(true);
    }
    cbExtensionClick();
    // The new snapshot makes later edits count from the state just reached. Step 5 uses the
    // corrected boxes too, so a refused type is not listed in the program's entry.
    readAssociations();

    // 5. The program's own entries.
    m_fileTypes.refreshOwnEntries(checkedExtensions(extensionBoxes()));

    // 6. The SubRip separator: the text and the point boxes show it.
    if (separatorChanged)
        m_host.separatorChanged(m_settings.CommaInSubRip);

    // 7. The configuration file.
    m_host.writeConfiguration();
    // Disabled explicitly, because cbExtensionClick above compared the boxes with the snapshot
    // from before the associations were changed and may have enabled it.
    btnApply->setEnabled(false);
}

void TOptionsForm::btnCloseClick()
{
    reject();
}

// Close and the Escape key both end here. The controls are put back first, so unapplied edits do
// not remain in the hidden dialog.
void TOptionsForm::reject()
{
    restoreControls();
    QDialog::reject();
}

void TOptionsForm::btnChooseFontClick()
{
    const FontSetting current = chosenFont();
    const std::optional<PlayerFont> chosen = m_fontDialog.choosePlayerFont(playerFontFrom(current), this);
    if (!chosen)
        return;
    FontSetting font = fontSettingFrom(*chosen);
    // Colour and character set are carried over from the current font, so choosing another
    // typeface does not reset them; the colour has its own button.
    font.Colour = current.Colour;
    font.CharacterSet = current.CharacterSet;
    setChosenFont(font);
    OptionsChanged();
}

void TOptionsForm::btnChooseColourClick()
{
    FontSetting font = chosenFont();
    const std::optional<qint32> colour = m_fontDialog.chooseColour(font.Colour, this);
    // Without a colour the choice was abandoned, and neither the button's properties nor the
    // sample change.
    if (!colour)
        return;
    font.Colour = *colour;
    setChosenFont(font);
    OptionsChanged();
}

// Runs on a toggle and also directly from restoreControls. Disabling the dependent controls keeps
// their contents, so switching automatic save off and on again loses nothing.
void TOptionsForm::cbAutomaticSaveClick()
{
    const bool enabled = cbAutomaticSave->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{eMinutes, rbSaveSav, rbCommonSave})
        control->setEnabled(enabled);
    OptionsChanged();
}

void TOptionsForm::cbExtensionClick()
{
    const std::array<bool, 4> checked = extensionBoxes();
    // Automatic registration means nothing without a type to register, so its box can be used only
    // while at least one extension is checked. Its own check mark is left alone.
    cbAutomaticallyRegister->setEnabled(std::find(checked.begin(), checked.end(), true) != checked.end());
    OptionsChanged();
}

bool TOptionsForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only digits and Backspace are typed into the minutes; selecting and
    // copying type nothing.
    if (watched == eMinutes && event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        // Let through before the character test, which could otherwise take the shortcut for a
        // typed letter and swallow it.
        if (keyEvent->matches(QKeySequence::SelectAll) || keyEvent->matches(QKeySequence::Copy))
            return QDialog::eventFilter(watched, event);
        const char16_t key = typedCharacter(keyEvent, {});
        // Returning true swallows the key: "7" and Backspace (8) reach the box, "a" does not. A
        // key that types no character gives 0 and passes, so that keys such as the arrows are not
        // blocked.
        if (key != 0 && key != 8 && !(key >= u'0' && key <= u'9'))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Repairs the minutes when the box is left: an empty text or "-5" brings back the stored number,
// "0" and "00" become "1", and "7" stays. Setting the text emits textChanged, so Apply is judged
// again.
void TOptionsForm::eMinutesExit()
{
    bool isNumber = false;
    const int minutes = eMinutes->text().toInt(&isNumber);
    if (!isNumber || minutes < 0)
        eMinutes->setText(QString::number(m_settings.AutomaticSaveMinutes));
    else if (minutes == 0)
        eMinutes->setText(QStringLiteral("1"));
    else if (minutes >= 100)
        eMinutes->setText(QStringLiteral("99"));
}

} // namespace tolvane
