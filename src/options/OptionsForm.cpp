/*
 * Drives the options dialog from one table, OptionRows, which binds a control's object name to a
 * setting. restoreControls fills the controls from it, OptionsChanged compares them with it to
 * enable Apply, btnDefaultClick puts in its defaults and btnApplyClick stores through it. A row's
 * value travels as text, so check boxes, text boxes, lists and the font button all compare alike.
 * Object names given in the constructor must therefore match the table's. m_settingDefaults
 * silences change reports while many controls are written, and m_associated keeps the desktop's
 * associations as last read.
 */
#include "options/OptionsForm.h"

#include "document/TextEncoding.h"
#include "options/FileTypeRegistry.h"
#include "options/PlayerFontSetting.h"
#include "texts/InterfaceTexts.h"
#include "texttools/PlayerFont.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tolvane {

namespace {

using P = CaptionPart;

// Rows name a control by its object name. The last item of the encoding list is no object of its
// own, so applyTexts sets its text separately.
constexpr Caption OptionsCaptions[] = {
    {"tsGeneral", TextKey::M18},
    {"tsSave", TextKey::M19},
    {"tsSubRip", TextKey::M20},
    {"btnChooseFont", TextKey::B16},
    {"cbWordWrap", TextKey::C6},
    {"cbAdvancedAutomaticRepair", TextKey::C10},
    {"FallbackEncodingLabel", TextKey::E84},
    {"gbRegisteredTypes", TextKey::L19},
    {"cbAutomaticallyRegister", TextKey::C7},
    {"cbAutomaticSave", TextKey::C8},
    {"MinutesLabel", TextKey::L20},
    {"rbSaveSav", TextKey::R9},
    {"rbCommonSave", TextKey::R10},
    {"cbSaveBackup", TextKey::C9},
    {"rgTimeFormat", TextKey::L21},
    {"rbComma", TextKey::R11, P::Text, u" (hh:mm:ss,zzz)"},
    {"rbDot", TextKey::R12, P::Text, u" (hh:mm:ss.zzz)"},
    {"btnApply", TextKey::B17},
    {"btnDefault", TextKey::B18},
    {"btnClose", TextKey::B19},
};

// What the bound controls are compared with: the settings in force, the
// editor's word wrap and font, and the desktop's associations.
struct InForce {
    // A reference, while the members below are copies taken when the struct is built; build a new
    // one for each comparison.
    const AppSettings &settings;
    bool wordWrap;
    FontSetting editorFont;
    // Indexed as HandledExtensions and cbExtensions are; the extension rows of OptionRows pick
    // their entry by that index.
    std::array<bool, 4> associated;
};

// Both sides of the comparison in OptionsChanged must spell a state the same way, so settings and
// controls both go through here.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Any text other than "1", an empty one included, counts as off.
bool on(const QString &value)
{
    return value == u"1";
}

// The font button holds the chosen font as one value.
QString fontValue(const FontSetting &font)
{
    // The order of the five fields must stay that of fontFromValue. Name Arial, size 10, style 1,
    // colour 255 and character set 0 become "Arial", "10", "1", "255", "0" with a tab between
    // each.
    return QStringList{font.Name, QString::number(font.Size), QString::number(int(font.Style)),
                       QString::number(font.Colour), QString::number(font.CharacterSet)}
        .join(u'\t');
}

// Undoes fontValue. A part that is missing or no number reads as an empty text or 0, so a short
// value still gives a font rather than an error.
FontSetting fontFromValue(const QString &value)
{
    const QStringList parts = value.split(u'\t');
    FontSetting font;
    font.Name = parts.value(0);
    font.Size = parts.value(1).toInt();
    font.Style = FontStyleCode(parts.value(2).toInt());
    font.Colour = parts.value(3).toInt();
    font.CharacterSet = parts.value(4).toInt();
    return font;
}

// Taken from a default-constructed AppSettings, so the default font is written down in one place
// only.
const FontSetting DefaultEditorFont = AppSettings().EditorFont;
const QString DefaultFontValue = fontValue(DefaultEditorFont);

// One control bound to what it shows. The rows are in the order the dialog
// compares them with the settings in force. A new setting is one more row
// (a check box, radio button, text box or list, found by its object name):
// its changes, Apply, Default and Close then follow from the row.
struct OptionRow {
    // Looked up with findChild each time. A name that matches no control makes the loops pass over
    // the row without a word, so renaming a control means renaming it here too.
    const char *control;
    // The setting in force, as the control shows it.
    QString (*inForce)(const InForce &);
    // Apply's storing step; nullptr where Apply has a step of its own.
    void (*store)(AppSettings &, const QString &);
    // What Default puts in the control: nullptr leaves it, an empty text is
    // the editor's default font.
    const char16_t *defaultValue;
};

// Rows without a storing step are handled by numbered steps of btnApplyClick: word wrap in 1, the
// font in 2, registration in 4, the extensions in 5, the separator in 7. rbCommonSave and rbDot
// have no row, being the opposite of their partner. The minutes are clamped when stored: an empty
// box reads as 0 and is stored as 1. Default leaves the extension boxes and automatic registration
// alone, as their default is nullptr. An encoding name that is not recognised is stored as a
// default FallbackEncoding.
const OptionRow OptionRows[] = {
    {"rbSaveSav", [](const InForce &f) { return flag(f.settings.AutoSaveWritesSavCopy); },
     [](AppSettings &s, const QString &v) { s.AutoSaveWritesSavCopy = on(v); }, u"1"},
    {"cbSaveBackup", [](const InForce &f) { return flag(f.settings.BackupSave); },
     [](AppSettings &s, const QString &v) { s.BackupSave = on(v); }, u"1"},
    {"cbWordWrap", [](const InForce &f) { return flag(f.wordWrap); }, nullptr, u"1"},
    {"btnChooseFont", [](const InForce &f) { return fontValue(f.editorFont); }, nullptr, u""},
    {"cbAutomaticSave", [](const InForce &f) { return flag(f.settings.AutomaticSave); },
     [](AppSettings &s, const QString &v) { s.AutomaticSave = on(v); }, u"1"},
    {"cbAdvancedAutomaticRepair", [](const InForce &f) { return flag(f.settings.AdvancedRepair); },
     [](AppSettings &s, const QString &v) { s.AdvancedRepair = on(v); }, u"1"},
    {"eMinutes", [](const InForce &f) { return QString::number(f.settings.AutomaticSaveMinutes); },
     [](AppSettings &s, const QString &v) { s.AutomaticSaveMinutes = std::clamp(v.toInt(), 1, 99); }, u"5"},
    {"cbTxtExtension", [](const InForce &f) { return flag(f.associated[0]); }, nullptr, nullptr},
    {"cbSubExtension", [](const InForce &f) { return flag(f.associated[1]); }, nullptr, nullptr},
    {"cbSrtExtension", [](const InForce &f) { return flag(f.associated[2]); }, nullptr, nullptr},
    {"cbSsaExtension", [](const InForce &f) { return flag(f.associated[3]); }, nullptr, nullptr},
    {"cbAutomaticallyRegister", [](const InForce &f) { return flag(!f.settings.RegisterAtLoad.isEmpty()); },
     nullptr, nullptr},
    {"rbComma", [](const InForce &f) { return flag(f.settings.CommaInSubRip); }, nullptr, u"1"},
    {"cbFallbackEncoding", [](const InForce &f) { return fallbackEncodingName(f.settings.EncodingFallback); },
     [](AppSettings &s, const QString &v) { s.EncodingFallback = fallbackEncodingNamed(v).value_or(FallbackEncoding{}); },
     u"Windows-1250"},
};

// What a control shows, as one text: a box or button "1" or "0", a text
// box its text, a list its item's data (or text), the font button its font.
QString controlValue(const QWidget *control)
{
    // The isCheckable test matters: the font button is a QAbstractButton too, but not checkable,
    // and must fall through to its property at the end.
    if (const auto *button = qobject_cast<const QAbstractButton *>(control); button && button->isCheckable())
        return flag(button->isChecked());
    if (const auto *box = qobject_cast<const QLineEdit *>(control))
        return box->text();
    if (const auto *list = qobject_cast<const QComboBox *>(control)) {
        // The data is preferred because the last item of the encoding list shows a translated
        // text; its data stays the same in every language, so the comparison does too.
        const QVariant data = list->currentData();
        return data.isValid() ? data.toString() : list->currentText();
    }
    // Reached by the font button. Before a font was first set the property does not exist, and
    // this gives an empty text.
    return control->property("optionValue").toString();
}

// The counterpart of controlValue. Writing a new value makes boxes and lists emit their change
// signals, so the loops over OptionRows raise m_settingDefaults first.
void setControlValue(QWidget *control, const QString &value)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control); button && button->isCheckable()) {
        // A radio button is unchecked by checking the other of its pair.
        if (!on(value) && button->group()) {
            // An exclusive group refuses to uncheck its checked button. Setting rbComma to "0"
            // therefore checks rbDot, and the group unchecks rbComma.
            for (QAbstractButton *other : button->group()->buttons())
                if (other != button)
                    other->setChecked(true);
        }
        button->setChecked(on(value));
    } else if (auto *box = qobject_cast<QLineEdit *>(control)) {
        box->setText(value);
    } else if (auto *list = qobject_cast<QComboBox *>(control)) {
        // Looks for the item's data first, as controlValue does, then for its text. A value found
        // in neither leaves the selection as it was.
        int index = list->findData(value);
        if (index < 0)
            index = list->findText(value);
        if (index >= 0)
            list->setCurrentIndex(index);
    } else {
        // A property write emits none of the signals the dialog listens to, so whoever changes the
        // font calls OptionsChanged afterwards.
        control->setProperty("optionValue", value);
    }
}

QPushButton *newPushButton(const char *name, QWidget *parent)
{
    auto *button = newNamed<QPushButton>(name, parent);
    button->setMinimumSize(88, 28);
    return button;
}

// Red is the lowest byte, then green, then blue: 255 gives pure red, 0xFF0000 pure blue. Any
// negative number is shown as black.
QColor colourOf(qint32 colour)
{
    return colour < 0 ? QColor(Qt::black) : QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace

// Builds, lays out and connects the controls but does not fill them; FormShow does that at each
// show. The settings, registry, font dialog and texts are kept as references and must outlive the
// dialog, while the host's functions are moved in.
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
    // The tab starts with an empty title; its object name ties it to its row in OptionsCaptions.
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
    // Replaces the minimum width of 88 from newPushButton, which would otherwise override the
    // maximum of 40 set next.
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
        // For these encodings the text and the data are the same name, which is also what the
        // setting in force is compared as.
        if (encoding.isEightBit())
            cbFallbackEncoding->addItem(encodingName(encoding), encodingName(encoding));
    }
    // Must stay the last item: applyTexts finds it by position to give it its text. Until then
    // only its data is set.
    cbFallbackEncoding->addItem(QString(), fallbackEncodingName(FallbackEncoding{true}));
    FallbackEncodingLabel->setBuddy(cbFallbackEncoding);
    gbRegisteredTypes = new QGroupBox(tsGeneral);
    gbRegisteredTypes->setObjectName(QStringLiteral("gbRegisteredTypes"));
    static constexpr const char *extensionNames[] = {"cbTxtExtension", "cbSubExtension", "cbSrtExtension",
                                                     "cbSsaExtension"};
    auto *extensionRow = new QHBoxLayout;
    // One index ties together the object name, the box and the extension, and later m_associated,
    // so the arrays must keep the same order.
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
    // Two characters keep the number within the 99 that Apply allows.
    eMinutes->setMaxLength(2);
    eMinutes->setFixedWidth(eMinutes->fontMetrics().horizontalAdvance(QStringLiteral("999")) + 12);
    MinutesLabel = new QLabel(tsSave);
    MinutesLabel->setObjectName(QStringLiteral("MinutesLabel"));
    rbSaveSav = newNamed<QRadioButton>("rbSaveSav", tsSave);
    rbCommonSave = newNamed<QRadioButton>("rbCommonSave", tsSave);
    // The group is needed beyond exclusiveness: setControlValue unchecks a radio button by going
    // through its group, and only rbSaveSav is bound in OptionRows.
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
    save->addStretch();

    // SubRip: the separator of the milliseconds.
    rgTimeFormat = new QGroupBox(tsSubRip);
    rgTimeFormat->setObjectName(QStringLiteral("rgTimeFormat"));
    rbComma = newNamed<QRadioButton>("rbComma", rgTimeFormat);
    rbDot = newNamed<QRadioButton>("rbDot", rgTimeFormat);
    // As with the save kinds, only rbComma is bound, and rbDot is reached through this group.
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
    // Keeps the dialog from being made smaller than its contents need, also when other captions
    // change that size.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    connect(btnApply, &QPushButton::clicked, this, &TOptionsForm::btnApplyClick);
    connect(btnDefault, &QPushButton::clicked, this, &TOptionsForm::btnDefaultClick);
    connect(btnClose, &QPushButton::clicked, this, &TOptionsForm::btnCloseClick);
    connect(btnChooseFont, &QPushButton::clicked, this, &TOptionsForm::btnChooseFontClick);
    connect(btnChooseColour, &QPushButton::clicked, this, &TOptionsForm::btnChooseColourClick);
    // Connected to toggled, not clicked, so the dependent controls also follow when Default or
    // restoreControls changes the box.
    connect(cbAutomaticSave, &QCheckBox::toggled, this, &TOptionsForm::cbAutomaticSaveClick);
    for (QCheckBox *box : cbExtensions)
        connect(box, &QCheckBox::toggled, this, &TOptionsForm::cbExtensionClick);
    // Every bound control reports its changes.
    for (const OptionRow &row : OptionRows) {
        // Runs after all controls are built and named, or findChild would miss them. The font
        // button fits none of the branches; its handlers call OptionsChanged themselves.
        QWidget *control = findChild<QWidget *>(QLatin1String(row.control));
        if (auto *button = qobject_cast<QAbstractButton *>(control); button && button->isCheckable())
            connect(button, &QAbstractButton::toggled, this, &TOptionsForm::OptionsChanged);
        else if (auto *box = qobject_cast<QLineEdit *>(control))
            connect(box, &QLineEdit::textChanged, this, &TOptionsForm::OptionsChanged);
        else if (auto *list = qobject_cast<QComboBox *>(control))
            connect(list, &QComboBox::currentIndexChanged, this, &TOptionsForm::OptionsChanged);
    }
    // The filter sees key presses only. Text pasted with the mouse passes it by, and eMinutesExit
    // corrects what is left in the box.
    eMinutes->installEventFilter(this);
    whenLeft(eMinutes, [this] { eMinutesExit(); });

    btnApply->setEnabled(false);
    applyTexts();
}

void TOptionsForm::applyTexts()
{
    setWindowTitle(m_texts.text(TextKey::M17));
    applyCaptions(this, OptionsCaptions, m_texts);
    // Changes the visible text only. The item's data stays, so a new text is not taken for a
    // changed setting.
    cbFallbackEncoding->setItemText(cbFallbackEncoding->count() - 1, m_texts.text(TextKey::E85));
    // Recomputes the layout at once, so that the dialog's minimum size fits the new captions.
    layout()->activate();
}

std::array<bool, 4> TOptionsForm::extensionBoxes() const
{
    std::array<bool, 4> checked{};
    for (size_t i = 0; i < cbExtensions.size(); ++i)
        checked[i] = cbExtensions[i]->isChecked();
    return checked;
}

// The property on the font button is the one place the chosen font is kept; the sample label only
// displays it.
FontSetting TOptionsForm::chosenFont() const
{
    return fontFromValue(controlValue(btnChooseFont));
}

// Stores the font on the button and redraws the sample and the colour button. It does not report a
// change, so restoreControls can use it without enabling Apply.
void TOptionsForm::setChosenFont(const FontSetting &font)
{
    setControlValue(btnChooseFont, fontValue(font));
    QFont sample(font.Name);
    // QFont takes only point sizes above 0. A size of 0 is drawn as 1, while the stored value and
    // the label's text keep the 0.
    sample.setPointSize(std::max(1, font.Size));
    sample.setBold(isBold(font.Style));
    sample.setItalic(isItalic(font.Style));
    FontSampleLabel->setFont(sample);
    FontSampleLabel->setText(font.Name + QStringLiteral(", ") + QString::number(font.Size));
    QPalette palette = FontSampleLabel->palette();
    palette.setColor(QPalette::WindowText, colourOf(font.Colour));
    FontSampleLabel->setPalette(palette);
    btnChooseColour->setStyleSheet(QStringLiteral("background-color: %1;").arg(colourOf(font.Colour).name()));
}

// Takes a snapshot, so that OptionsChanged need not ask the desktop at every click. It has to be
// renewed after the associations change, as Apply does.
void TOptionsForm::readAssociations()
{
    for (size_t i = 0; i < HandledExtensions.size(); ++i)
        m_associated[i] = m_fileTypes.GetRegExt(HandledExtensions[i].toString());
}

void TOptionsForm::restoreControls()
{
    // Comes first, because inForce copies m_associated on the next line.
    readAssociations();
    const InForce inForce{m_settings, m_host.editorWordWrap(), m_host.editorFont(), m_associated};
    // Without this, each control written would be compared while the rest still show old values.
    // The former state is put back afterwards, so a call made while the flag is already up does
    // not lower it.
    const bool wasSettingDefaults = std::exchange(m_settingDefaults, true);
    for (const OptionRow &row : OptionRows) {
        if (QWidget *control = findChild<QWidget *>(QLatin1String(row.control)))
            setControlValue(control, row.inForce(inForce));
    }
    // The loop has already written the font's value to the button; this second write is for the
    // sample and the colour button, which the loop does not touch.
    setChosenFont(inForce.editorFont);
    m_settingDefaults = wasSettingDefaults;
    m_fontChanged = false;
    // Called by hand because toggled is not emitted when a box already had its value. With
    // automatic save off at the first show, the minutes box would otherwise stay enabled.
    cbAutomaticSaveClick();
    cbExtensionClick();
    // Comes after the two calls above, since both end in OptionsChanged, which may enable Apply
    // when a control cannot show exactly the value in force.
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
    // The captions are set at each show too, so a change in the interface texts appears the next
    // time the dialog opens.
    applyTexts();
}

void TOptionsForm::OptionsChanged()
{
    // Comparing makes sense only once FormShow has filled the controls, and not while a loop is
    // still writing them.
    if (!isVisible() || m_settingDefaults)
        return;
    const InForce inForce{m_settings, m_host.editorWordWrap(), m_host.editorFont(), m_associated};
    bool differs = false;
    for (const OptionRow &row : OptionRows) {
        const QWidget *control = findChild<QWidget *>(QLatin1String(row.control));
        // Texts are compared, not meanings: with 5 minutes in force, "05" in the box counts as a
        // difference and enables Apply.
        if (control && controlValue(control) != row.inForce(inForce)) {
            differs = true;
            break;
        }
    }
    // Found whether or not an earlier control differs already, so that
    // Apply never leaves a chosen font out.
    m_fontChanged = chosenFont() != inForce.editorFont;
    // Also switches Apply off again when the user puts the last changed control back by hand.
    btnApply->setEnabled(differs);
}

// Changes the controls only. Nothing reaches the settings or the editor until Apply.
void TOptionsForm::btnDefaultClick()
{
    // Silences the reports of the single controls; one comparison follows at the end. Slots such
    // as cbAutomaticSaveClick still run and keep the dependent controls enabled or disabled to
    // match.
    m_settingDefaults = true;
    for (const OptionRow &row : OptionRows) {
        if (!row.defaultValue)
            continue;
        QWidget *control = findChild<QWidget *>(QLatin1String(row.control));
        if (!control)
            continue;
        // The font row's default is just a marker and is never read as a font. setChosenFont also
        // brings the sample up to date.
        if (control == btnChooseFont)
            setChosenFont(DefaultEditorFont);
        else
            setControlValue(control, QString::fromUtf16(row.defaultValue));
    }
    m_settingDefaults = false;
    OptionsChanged();
}

void TOptionsForm::btnApplyClick()
{
    // 1. Word wrap.
    if (cbWordWrap->isChecked() != m_host.editorWordWrap())
        m_host.setEditorWordWrap(cbWordWrap->isChecked());
    {
        // The box takes over what the editor really did. The blocker keeps this from starting a
        // comparison in the middle of Apply.
        const QSignalBlocker block(cbWordWrap);
        cbWordWrap->setChecked(m_host.editorWordWrap());
    }
    // Read from the editor rather than the box, and before step 3, so that settingsStored already
    // finds it in place.
    m_settings.WordWrap = m_host.editorWordWrap();

    // 2. The font, to the editor and its whole text.
    if (m_fontChanged) {
        // m_fontChanged was worked out by the last OptionsChanged. Skipping this step when it is
        // false spares the whole text a needless change of font.
        m_host.setEditorFont(chosenFont());
        m_settings.EditorFont = chosenFont();
        m_fontChanged = false;
    }

    // 3. The stored settings.
    for (const OptionRow &row : OptionRows) {
        // Passes over the rows without a storing step; steps of their own take care of those.
        if (const QWidget *control = findChild<QWidget *>(QLatin1String(row.control)); control && row.store)
            row.store(m_settings, controlValue(control));
    }
    m_host.settingsStored();

    // 4. Automatic registration, with its list of types.
    m_settings.RegisterAtLoad.clear();
    // An empty list means off: the row for this box reads just that. With txt and srt checked the
    // list becomes "txt;srt;", and with no type checked it stays empty even if this box is
    // checked. Being built before step 5, it names the types asked for, even one the desktop then
    // refuses.
    if (cbAutomaticallyRegister->isChecked()) {
        for (size_t i = 0; i < cbExtensions.size(); ++i)
            if (cbExtensions[i]->isChecked())
                m_settings.RegisterAtLoad += HandledExtensions[i].toString() + u';';
    }

    // 5. The associations; a box shows what the desktop holds afterwards.
    for (size_t i = 0; i < cbExtensions.size(); ++i) {
        const QString extension = HandledExtensions[i].toString();
        // Asks the desktop again instead of using m_associated, which may be out of date since the
        // dialog was shown. Only a box that disagrees leads to a change: a failed SetRegExt
        // unchecks it, a failed RemRegExt checks it again.
        const bool associated = m_fileTypes.GetRegExt(extension);
        // Keeps the corrections from calling cbExtensionClick for each box; it is called once
        // after the loop.
        const QSignalBlocker block(cbExtensions[i]);
        if (cbExtensions[i]->isChecked() && !associated)
            cbExtensions[i]->setChecked(m_fileTypes.SetRegExt(extension));
        else if (!cbExtensions[i]->isChecked() && associated && !m_fileTypes.RemRegExt(extension))
            cbExtensions[i]->setChecked(true);
    }
    cbExtensionClick();
    // From here on OptionsChanged compares the boxes with the associations as they are after step
    // 5.
    readAssociations();

    // 6. The program's own entries.
    m_fileTypes.refreshOwnEntries(checkedExtensions(extensionBoxes()));

    // 7. The SubRip separator.
    if (rbComma->isChecked() != m_settings.CommaInSubRip) {
        // The separator was not yet stored at step 3, so settingsStored is called a second time,
        // and before separatorChanged, so the engine has the new separator when the text is shown
        // with it.
        m_settings.CommaInSubRip = rbComma->isChecked();
        m_host.settingsStored();
        m_host.separatorChanged(m_settings.CommaInSubRip);
    }

    // 8. The configuration file.
    m_host.writeConfiguration();
    // Has to come late: cbExtensionClick in step 5 compared the boxes with the associations read
    // earlier and may have enabled Apply.
    btnApply->setEnabled(false);
}

void TOptionsForm::btnCloseClick()
{
    // Goes the same way as Esc, so both drop the changes not applied.
    reject();
}

void TOptionsForm::reject()
{
    // Undoes the edits by reading the settings in force again; no copy of the former values is
    // kept.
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
    // Choosing a font leaves the colour and character set as they were; the colour has its own
    // button.
    font.Colour = current.Colour;
    font.CharacterSet = current.CharacterSet;
    setChosenFont(font);
    OptionsChanged();
}

void TOptionsForm::btnChooseColourClick()
{
    FontSetting font = chosenFont();
    // No colour comes back when nothing was chosen, and the font is then left untouched.
    const std::optional<qint32> colour = m_fontDialog.chooseColour(font.Colour, this);
    if (!colour)
        return;
    font.Colour = *colour;
    setChosenFont(font);
    OptionsChanged();
}

void TOptionsForm::cbAutomaticSaveClick()
{
    const bool enabled = cbAutomaticSave->isChecked();
    // The minutes and the kind of save matter only with automatic save on. Disabled controls keep
    // their values, and Apply still stores them.
    for (QWidget *control : std::initializer_list<QWidget *>{eMinutes, rbSaveSav, rbCommonSave})
        control->setEnabled(enabled);
    OptionsChanged();
}

void TOptionsForm::cbExtensionClick()
{
    const std::array<bool, 4> checked = extensionBoxes();
    // Automatic registration needs at least one type to register, so its box can be changed only
    // while one is checked. Its check mark stays when it is disabled.
    cbAutomaticallyRegister->setEnabled(std::find(checked.begin(), checked.end(), true) != checked.end());
    OptionsChanged();
}

bool TOptionsForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only digits and Backspace are typed into the minutes; selecting and
    // copying type nothing.
    if (watched == eMinutes && event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (keyEvent->matches(QKeySequence::SelectAll) || keyEvent->matches(QKeySequence::Copy))
            return QDialog::eventFilter(watched, event);
        const char16_t key = typedCharacter(keyEvent, {});
        // Returning true swallows the key before the box sees it. A result of 0 is let through
        // along with Backspace (8) and the digits.
        if (key != 0 && key != 8 && !(key >= u'0' && key <= u'9'))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Tidies the minutes after editing: an empty box or "-5" goes back to the setting in force, "0"
// becomes "1", and "07" is left as typed and stored as 7.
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
