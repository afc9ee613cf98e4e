/*
 * Drives the options dialog with simulated clicks and keys, then checks its controls, the settings
 * in memory, the ini file, the file type registry and the main window. The fixture rebuilds the
 * window around a scripted font dialog and a registry held in memory. A test first sets up these
 * and the settings, since the dialog takes its values when shown; then it calls showDialog,
 * presses controls and looks at the outcome. Edits stay in the dialog until Apply carries them to
 * the settings, the file, the registry and the window, while Close drops them. Many expectations
 * rest on the default settings.
 */
#include "MainFormFixture.h"

#include "document/TextEncoding.h"
#include "options/ConfigFile.h"
#include "options/OptionsForm.h"
#include "options/PlayerFontSetting.h"
#include "options/SettingsSchema.h"
#include "support/FakeFileTypeRegistry.h"
#include "support/ScriptedPlayerFontDialog.h"
#include "widgets/Captions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>

namespace tolvane::test {
namespace {

// Colours in the settings are BBGGRR: 0x800000 is blue 0x80 with green and red at zero.
constexpr qint32 Navy = 0x800000;

// The window with a desktop of associations in memory and a scripted font
// dialog; the options dialog shown and active on its own, so that the focus
// really moves between its controls.
class OptionsFormTest : public MainFormFixture {
protected:
    OptionsFormTest()
    {
        // The assignment below would build the new window before destroying the old one; the reset
        // ends the first window before a second is made on the same store and settings.
        form.reset();
        // The clock is read through the fixture at each call, so a test that changes it later is
        // still heeded.
        MainFormServices services{&dialogs, &files, [this] { return clock; }};
        services.playerFontDialog = &fontDialog;
        services.fileTypes = &fileTypes;
        form = std::make_unique<TMainForm>(*store, settings, texts, services);
        // The tests read this same path back after Apply to see what was written.
        form->setConfigFileName(folder.path(QStringLiteral("tolvane.ini")));
    }

    // The dialog shown; what the window did with the desktop on its own
    // showing is forgotten.
    TOptionsForm &showDialog()
    {
        // The main window comes first, then the dialog, so that the dialog ends up active. The
        // call log is emptied last; a test that wants to check the registry calls of an earlier
        // step must do so before it calls this again.
        EXPECT_TRUE(showActive(*form));
        TOptionsForm &dialog = form->forms().get<TOptionsForm>();
        EXPECT_TRUE(showActive(dialog));
        fileTypes.calls.clear();
        return dialog;
    }

    // A click on a control of the dialog, its tab brought up first as a
    // person does.
    static void press(QWidget *control)
    {
        // Callers need not know which page holds the control, but they must respect its state: a
        // click on a disabled control changes nothing.
        showPageOf(control);
        click(control);
    }

    // The control must belong to a TOptionsForm, because the cast of its window is unchecked. For
    // a control on none of the three pages, such as a button beside the tabs, the loop clicks
    // nothing.
    static void showPageOf(QWidget *control)
    {
        auto &dialog = *static_cast<TOptionsForm *>(control->window());
        QTabBar *tabs = dialog.pcOptions->tabBar();
        for (QWidget *page : {dialog.tsGeneral, dialog.tsSave, dialog.tsSubRip}) {
            // The click goes to the centre of the page's tab, looked up by index, and is left out
            // when the page is already in front.
            if (page->isAncestorOf(control) && dialog.pcOptions->currentWidget() != page)
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(dialog.pcOptions->indexOf(page)).center());
        }
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString();
    }

    // The controls bound to a setting, each with its value in force
    // changed.
    static std::vector<std::pair<QAbstractButton *, const char *>> changes(TOptionsForm &d)
    {
        // The order matters when the whole list is pressed without undoing: rbCommonSave comes
        // before cbAutomaticSave, because switching automatic save off disables the two save type
        // buttons. Pressing a check box again undoes it, but a radio button is undone only by
        // pressing its partner.
        return {{d.rbCommonSave, "save type"}, {d.cbSaveBackup, "backup"}, {d.cbWordWrap, "word wrap"},
                {d.cbAutomaticSave, "automatic save"}, {d.cbAdvancedAutomaticRepair, "advanced repair"},
                {d.cbExtensions[0], "txt"}, {d.cbExtensions[3], "ssa"}, {d.rbDot, "dot"}};
    }

    // Answers come from the lists a test fills beforehand, colours for the colour button and
    // choices for the font button; colourOpenedWith records the colour each opening started from.
    ScriptedPlayerFontDialog fontDialog;
    // Tests fill associated with the types the desktop already has and refusing with those it will
    // turn down; calls logs each request as text, such as "set txt".
    FakeFileTypeRegistry fileTypes;
};

TEST_F(OptionsFormTest, ShowsTheSettingsInForceWithItsTexts)
{
    // Two separate sources: the registry ticks the box of srt, while the non-empty RegisterAtLoad
    // ticks cbAutomaticallyRegister.
    fileTypes.associated = {"srt"};
    settings.RegisterAtLoad = QStringLiteral("srt;");
    TOptionsForm &dialog = showDialog();
    EXPECT_EQ(dialog.windowTitle(), "Options");
    EXPECT_EQ(dialog.pcOptions->tabText(0), "General");
    EXPECT_EQ(dialog.pcOptions->tabText(1), "Save");
    EXPECT_EQ(dialog.pcOptions->tabText(2), "SubRip");
    EXPECT_EQ(dialog.rbComma->text(), "with comma (hh:mm:ss,zzz)");
    EXPECT_EQ(dialog.rbDot->text(), "with dot (hh:mm:ss.zzz)");
    EXPECT_EQ(dialog.btnChooseFont->text(), "Choose Font...");
    EXPECT_EQ(dialog.gbRegisteredTypes->title(), "Registered types");
    EXPECT_EQ(dialog.MinutesLabel->text(), "Minutes");
    EXPECT_EQ(dialog.btnApply->text(), "Apply");
    EXPECT_TRUE(dialog.btnApply->isDefault());

    // The list type is spelled out because check boxes and radio buttons are mixed and no common
    // type would be deduced. The extension boxes stand in the order txt, sub, srt, ssa, so index 2
    // is the associated srt.
    for (QAbstractButton *on : std::initializer_list<QAbstractButton *>{
             dialog.cbWordWrap, dialog.cbAdvancedAutomaticRepair, dialog.cbAutomaticSave, dialog.rbSaveSav,
             dialog.cbSaveBackup, dialog.rbComma, dialog.cbExtensions[2], dialog.cbAutomaticallyRegister})
        EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
    for (QCheckBox *off : {dialog.cbExtensions[0], dialog.cbExtensions[1], dialog.cbExtensions[3]})
        EXPECT_FALSE(off->isChecked()) << off->objectName().toStdString();
    EXPECT_EQ(dialog.eMinutes->text(), "5");
    // Two characters limit the minutes to 99.
    EXPECT_EQ(dialog.eMinutes->maxLength(), 2);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(dialog.chosenFont(), (FontSetting{"Arial", 10, FontStyleCode::Regular, Navy, 0}));
    EXPECT_FALSE(dialog.btnApply->isEnabled());
}

// Apply follows a comparison with the values in force, not a mark that something was touched:
// going from 5 to 12 minutes enables it, and going back to 5 disables it again.
TEST_F(OptionsFormTest, EveryChangeEnablesApplyAndItsUndoingDisablesIt)
{
    TOptionsForm &dialog = showDialog();
    for (const auto &[control, name] : changes(dialog)) {
        press(control);
        EXPECT_TRUE(dialog.btnApply->isEnabled()) << name;
        // Each change is undone before the next, so that Apply going off again can be put down to
        // this one control.
        press(control == dialog.rbCommonSave ? static_cast<QAbstractButton *>(dialog.rbSaveSav)
              : control == dialog.rbDot      ? dialog.rbComma
                                             : control);
        EXPECT_FALSE(dialog.btnApply->isEnabled()) << name;
    }
    showPageOf(dialog.eMinutes);
    retype(dialog.eMinutes, QStringLiteral("12"));
    EXPECT_TRUE(dialog.btnApply->isEnabled());
    showPageOf(dialog.eMinutes);
    retype(dialog.eMinutes, QStringLiteral("5"));
    EXPECT_FALSE(dialog.btnApply->isEnabled());

    // The colour alone is a change of the font.
    fontDialog.colours = {0x0000FF};
    press(dialog.btnChooseColour);
    // The colour dialog must open on the colour in force, and just once.
    EXPECT_EQ(fontDialog.colourOpenedWith, QList<qint32>{Navy});
    EXPECT_TRUE(dialog.btnApply->isEnabled());
}

TEST_F(OptionsFormTest, ControlsFollowTheBoxesTheyDependOn)
{
    fileTypes.associated = {"sub"};
    TOptionsForm &dialog = showDialog();
    EXPECT_TRUE(dialog.cbAutomaticallyRegister->isEnabled());
    // Only sub was ticked, so this leaves no type ticked and the register box has nothing to act
    // on. Ticking srt next brings it back without Apply: the boxes decide, not the registry.
    press(dialog.cbExtensions[1]);
    EXPECT_FALSE(dialog.cbAutomaticallyRegister->isEnabled());
    press(dialog.cbExtensions[2]);
    EXPECT_TRUE(dialog.cbAutomaticallyRegister->isEnabled());

    press(dialog.cbAutomaticSave);
    for (QWidget *control : std::initializer_list<QWidget *>{dialog.eMinutes, dialog.rbSaveSav, dialog.rbCommonSave})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    press(dialog.cbAutomaticSave);
    EXPECT_TRUE(dialog.eMinutes->isEnabled());
}

TEST_F(OptionsFormTest, MinutesTakeDigitsAndAreCorrectedOnLeaving)
{
    // Letters are refused while typing, so "a7x" leaves 7. On leaving, 0 is raised to 1, and an
    // empty field becomes 5, which here is both the default and the value in force; 42 is in range
    // and stays.
    struct Case {
        const char *typed;
        const char *shown;
    } cases[] = {{"a7x", "7"}, {"0", "1"}, {"", "5"}, {"42", "42"}};
    TOptionsForm &dialog = showDialog();
    showPageOf(dialog.eMinutes);
    for (const Case &c : cases) {
        showPageOf(dialog.eMinutes);
    retype(dialog.eMinutes, QString::fromLatin1(c.typed));
        // An empty string has no keys to type, so Backspace makes sure the field is really empty
        // before it is left.
        if (c.typed[0] == 0)
            keyClick(dialog.eMinutes, Qt::Key_Backspace);
        // The correction comes with the loss of focus, so the test first makes sure that Tab has
        // moved it away and only then reads the text.
        keyClick(dialog.eMinutes, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), dialog.eMinutes) << c.typed;
        EXPECT_EQ(dialog.eMinutes->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST_F(OptionsFormTest, CtrlASelectsTheMinutesForTypingOver)
{
    TOptionsForm &dialog = showDialog();
    press(dialog.eMinutes);
    ASSERT_EQ(QApplication::focusWidget(), dialog.eMinutes);
    // If the click alone selected the text, the check after Ctrl+A would prove nothing.
    ASSERT_FALSE(dialog.eMinutes->hasSelectedText());
    QTest::keyClick(dialog.eMinutes, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(dialog.eMinutes->selectedText(), QStringLiteral("5"));
    // Typing must replace the selected 5. Were it kept, 5 and 1 would already fill the two
    // characters and the field could not read 12.
    QTest::keyClicks(dialog.eMinutes, QStringLiteral("12"));
    EXPECT_EQ(dialog.eMinutes->text(), QStringLiteral("12"));
}

TEST_F(OptionsFormTest, CloseWithoutApplyPutsEveryControlBack)
{
    TOptionsForm &dialog = showDialog();
    for (const auto &[control, name] : changes(dialog))
        press(control);
    showPageOf(dialog.eMinutes);
    retype(dialog.eMinutes, QStringLiteral("30"));
    fontDialog.colours = {0x00FF00};
    press(dialog.btnChooseColour);
    press(dialog.btnClose);
    EXPECT_FALSE(dialog.isVisible());

    // Nothing was set before the dialog opened, so the settings must still equal freshly built
    // ones in every compared field.
    const AppSettings fresh;
    EXPECT_EQ(settings, fresh);
    // Checked before the dialog is shown again, since showDialog empties the log.
    EXPECT_TRUE(fileTypes.calls.isEmpty());
    TOptionsForm &again = showDialog();
    EXPECT_TRUE(again.cbSaveBackup->isChecked());
    EXPECT_TRUE(again.rbSaveSav->isChecked());
    EXPECT_TRUE(again.rbComma->isChecked());
    EXPECT_FALSE(again.cbExtensions[0]->isChecked());
    EXPECT_EQ(again.eMinutes->text(), "5");
    EXPECT_EQ(again.chosenFont().Colour, Navy);
    EXPECT_FALSE(again.btnApply->isEnabled());

    // Esc closes it the same way.
    press(again.cbSaveBackup);
    // The key goes to the control with the focus, as from a keyboard, and has to reach the dialog
    // from there.
    keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(again.isVisible());
    // The dialog is hidden and has not been shown again, so it is the closing that puts the box
    // back, not the next opening.
    EXPECT_TRUE(again.cbSaveBackup->isChecked());
}

TEST_F(OptionsFormTest, DefaultSetsTheDefaultsButNotTheFileTypes)
{
    // Values away from the defaults, put in force before the dialog opens, so that Default has
    // something to change.
    settings.AdvancedRepair = false;
    settings.AutomaticSaveMinutes = 20;
    settings.CommaInSubRip = false;
    settings.EditorFont = {"DejaVu Serif", 14, FontStyleCode::Bold, 0x00FF00, 0};
    form->applySettings();
    fileTypes.associated = {"txt"};
    TOptionsForm &dialog = showDialog();
    // An edit not yet applied; Default must overwrite it as well as the stored values.
    press(dialog.cbSaveBackup);

    press(dialog.btnDefault);
    EXPECT_TRUE(dialog.cbAdvancedAutomaticRepair->isChecked());
    EXPECT_TRUE(dialog.cbSaveBackup->isChecked());
    EXPECT_TRUE(dialog.rbComma->isChecked());
    EXPECT_EQ(dialog.eMinutes->text(), "5");
    EXPECT_EQ(dialog.chosenFont(), (FontSetting{"Arial", 10, FontStyleCode::Regular, Navy, 0}));
    // The txt box keeps the desktop's state. Apply is enabled below because the controls now
    // differ from the settings in force, for example 5 minutes against 20; Default itself stores
    // nothing.
    EXPECT_TRUE(dialog.cbExtensions[0]->isChecked());
    EXPECT_TRUE(dialog.btnApply->isEnabled());

    // Everything at its default already: Default changes nothing.
    settings = AppSettings();
    form->applySettings();
    press(dialog.btnClose);
    TOptionsForm &again = showDialog();
    press(again.btnDefault);
    EXPECT_FALSE(again.btnApply->isEnabled());
}

TEST_F(OptionsFormTest, ApplyStoresTheSettingsAndWritesTheConfiguration)
{
    TOptionsForm &dialog = showDialog();
    press(dialog.cbAdvancedAutomaticRepair);
    press(dialog.cbSaveBackup);
    press(dialog.rbCommonSave);
    showPageOf(dialog.eMinutes);
    retype(dialog.eMinutes, QStringLiteral("17"));
    press(dialog.rbDot);
    press(dialog.btnApply);
    // Apply keeps the dialog open; the controls now equal the settings in force, which disables
    // the button.
    EXPECT_FALSE(dialog.btnApply->isEnabled());
    EXPECT_TRUE(dialog.isVisible());

    // The radio buttons are stored as flags: rbCommonSave clears AutoSaveWritesSavCopy and rbDot
    // clears CommaInSubRip.
    EXPECT_FALSE(settings.AdvancedRepair);
    EXPECT_FALSE(settings.BackupSave);
    EXPECT_FALSE(settings.AutoSaveWritesSavCopy);
    EXPECT_EQ(settings.AutomaticSaveMinutes, 17);
    EXPECT_FALSE(settings.CommaInSubRip);

    // This object starts from the defaults, so the changed values can only have come from the
    // file. The predicate accepts whatever it is asked about.
    AppSettings read;
    applyConfigValues(ReadConfigFile(folder.path(QStringLiteral("tolvane.ini"))), read,
                      [](const QString &) { return true; });
    EXPECT_FALSE(read.AdvancedRepair);
    EXPECT_FALSE(read.BackupSave);
    EXPECT_FALSE(read.AutoSaveWritesSavCopy);
    EXPECT_EQ(read.AutomaticSaveMinutes, 17);
    EXPECT_FALSE(read.CommaInSubRip);
    EXPECT_TRUE(read.AutomaticSave);
}

// The encoding of files with no byte-order mark that are not UTF-8, chosen
// from its list as a person does: the list opened by a click, the item
// clicked. Apply puts it in force for the next file and stores it; Default
// gives the built-in Windows-1250 back.
TEST_F(OptionsFormTest, TheFallbackEncodingIsChosenAppliedAndStored)
{
    TOptionsForm &dialog = showDialog();
    QComboBox *list = dialog.cbFallbackEncoding;
    showPageOf(list);
    EXPECT_EQ(list->currentText(), QStringLiteral("Windows-1250"));
    const int item = list->findText(QStringLiteral("Windows-1252"));
    // findText gives -1 for a missing entry, which must not be used as a row below.
    ASSERT_GE(item, 0);
    click(list);
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->view()->isVisible(); }));
    // The pointer moves onto the item; the list takes a release that comes
    // at once after its opening press as that press's own, so the click
    // comes later, as a person's does.
    const QPoint onItem = list->view()->visualRect(list->model()->index(item, 0)).center();
    QTest::mouseMove(list->view()->viewport(), onItem);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, onItem);
    EXPECT_EQ(list->currentText(), QStringLiteral("Windows-1252"));
    EXPECT_TRUE(dialog.btnApply->isEnabled());
    press(dialog.btnApply);

    const FallbackEncoding chosen{false, TextEncoding::Windows1252};
    EXPECT_EQ(settings.EncodingFallback, chosen);
    // The choice has to be seen through the engine too, not just in the fixture's settings.
    EXPECT_EQ(form->engine().settings.EncodingFallback, chosen);
    AppSettings read;
    applyConfigValues(ReadConfigFile(folder.path(QStringLiteral("tolvane.ini"))), read,
                      [](const QString &) { return true; });
    EXPECT_EQ(read.EncodingFallback, chosen);

    press(dialog.btnClose);
    // The lone bytes BF, E9 and F1 are not valid UTF-8, so the fallback decides. Windows-1252
    // reads them as ¿, é and ñ; Windows-1250 would give ż, é and ń, so the first and last tell the
    // two encodings apart.
    ASSERT_TRUE(openActive("{1}{25}\xBFQu\xE9 a\xF1o?\r\n"));
    EXPECT_EQ(editorText(), QString::fromUtf8("{1}{25}¿Qué año?"));

    TOptionsForm &again = showDialog();
    EXPECT_EQ(again.cbFallbackEncoding->currentText(), QStringLiteral("Windows-1252"));
    press(again.btnDefault);
    EXPECT_EQ(again.cbFallbackEncoding->currentText(), QStringLiteral("Windows-1250"));
    // The list also offers an entry with the data "automatic"; findData would give -1 without it.
    EXPECT_NE(again.cbFallbackEncoding->findData(QStringLiteral("automatic")), -1);
}

TEST_F(OptionsFormTest, ApplyAssociatesReleasesAndRemembersTheTypes)
{
    fileTypes.associated = {"sub"};
    fileTypes.refusing = {"ssa"};
    TOptionsForm &dialog = showDialog();
    // Each press flips a box: txt, srt and ssa become ticked, while sub, associated until now, is
    // cleared.
    for (QCheckBox *box : {dialog.cbExtensions[0], dialog.cbExtensions[1], dialog.cbExtensions[2],
                           dialog.cbExtensions[3]})
        press(box);
    press(dialog.cbAutomaticallyRegister);
    press(dialog.btnApply);
    // Calls follow the order of the boxes, with one refresh at the end. It names only the types
    // that are now associated, so the refused ssa is missing from it.
    EXPECT_EQ(fileTypes.calls, (QStringList{"set txt", "rem sub", "set srt", "set ssa", "refresh txt;srt"}));
    EXPECT_EQ(fileTypes.associated, (QSet<QString>{"txt", "srt"}));
    // The box of the type the desktop refused shows the real state.
    EXPECT_FALSE(dialog.cbExtensions[3]->isChecked());
    // The remembered list holds what was ticked when Apply was pressed, so ssa stays in it
    // although the desktop refused it.
    EXPECT_EQ(settings.RegisterAtLoad, "txt;srt;ssa;");

    // None left: the register box is off and the own entries go.
    fileTypes.calls.clear();
    press(dialog.cbExtensions[0]);
    press(dialog.cbExtensions[2]);
    EXPECT_FALSE(dialog.cbAutomaticallyRegister->isEnabled());
    press(dialog.btnApply);
    EXPECT_EQ(fileTypes.calls, (QStringList{"rem txt", "rem srt", "refresh "}));
    EXPECT_EQ(settings.RegisterAtLoad, "");
    EXPECT_TRUE(ReadConfigFile(folder.path(QStringLiteral("tolvane.ini")))
                    .value(settingIndex(u"Register_these_extensions_at_load"))
                    .isEmpty());
}

TEST_F(OptionsFormTest, WordWrapAndFontKeepTheTextAndTheCaret)
{
    ASSERT_TRUE(openActive(SubRipSample, "film.srt"));
    const QString text = editorText();
    // The same line and column are expected after Apply, although wrapping, font and colour all
    // change.
    form->GoToLocNr(6, 3, false);
    TOptionsForm &dialog = showDialog();
    press(dialog.cbWordWrap);
    fontDialog.colours = {0x0000FF};
    press(dialog.btnChooseColour);
    // The player's font is sized in pixels and the setting in points: 16 points are converted here
    // and must come back as 16 in the editor and the file. The font is chosen after the colour and
    // must not undo it.
    PlayerFont bigger = playerFontFrom(settings.EditorFont);
    bigger.pixelSize = pixelsFromPoints(16);
    fontDialog.choices = {bigger};
    press(dialog.btnChooseFont);
    press(dialog.btnApply);

    EXPECT_EQ(form->reManualEditZone->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(form->reManualEditZone->font().pointSize(), 16);
    EXPECT_EQ(form->editorZone().textColour(), QColor(0xFF, 0, 0)); // 0x0000FF is BBGGRR
    EXPECT_EQ(editorText(), text);
    int line = 0;
    int column = 0;
    form->editorZone().caretLineColumn(line, column);
    EXPECT_EQ(line, 6);
    EXPECT_EQ(column, 3);
    // The whole text takes the new colour.
    EXPECT_EQ(form->reManualEditZone->palette().color(QPalette::Text), QColor(0xFF, 0, 0));
    // A change of looks is not an edit, so Save stays disabled and the store is not marked as
    // edited.
    EXPECT_FALSE(form->sbSave->isEnabled());
    EXPECT_FALSE(store->TextEdited);

    AppSettings read;
    applyConfigValues(ReadConfigFile(folder.path(QStringLiteral("tolvane.ini"))), read,
                      [](const QString &) { return true; });
    EXPECT_FALSE(read.WordWrap);
    EXPECT_EQ(read.EditorFont.Size, 16);
    EXPECT_EQ(read.EditorFont.Colour, 0x0000FF);
}

TEST_F(OptionsFormTest, SeparatorChangeRewritesTheTimesAndThePointBoxes)
{
    ASSERT_TRUE(openActive(SubRipSample, "film.srt"));
    // The point boxes must be holding times, not another unit, for the separator to matter to
    // them.
    ASSERT_EQ(store->ValueUnits, ValueUnit::Time);
    form->timingPanels()->eFirstPoint->setText(QStringLiteral("00:00:01,000"));
    form->timingPanels()->eSecondPoint->setText(QStringLiteral("00:00:05,500"));
    // Save is still off after the boxes are filled, so its later enabling comes from Apply.
    ASSERT_FALSE(form->sbSave->isEnabled());
    TOptionsForm &dialog = showDialog();
    press(dialog.rbDot);
    press(dialog.btnApply);

    EXPECT_TRUE(editorText().contains(QStringLiteral("00:00:01.000 --> 00:00:02.000")));
    EXPECT_FALSE(editorText().contains(QStringLiteral(",000")));
    // Unlike a new font, a new separator changes the text itself, so it counts as an edit and can
    // be saved or reloaded away.
    EXPECT_TRUE(form->sbSave->isEnabled());
    EXPECT_TRUE(form->sbReload->isEnabled());
    EXPECT_EQ(form->timingPanels()->eFirstPoint->text(), "00:00:01.000");
    EXPECT_EQ(form->timingPanels()->eSecondPoint->text(), "00:00:05.500");
}

// The schema's rows name the dialog's controls by their object names: each
// is there, and its caption is the row's text.
TEST_F(OptionsFormTest, EverySettingRowHasItsControlAndCaption)
{
    TOptionsForm &dialog = showDialog();
    int shown = 0;
    for (const SettingRow &row : settingRows()) {
        if (!row.control)
            continue;
        // Counted before the caption is looked at, so rows with a control but no caption are
        // included.
        ++shown;
        SCOPED_TRACE(row.key.toString().toStdString());
        EXPECT_NE(dialog.findChild<QWidget *>(QLatin1String(row.control)), nullptr);
        if (!row.caption)
            continue;
        // A row may name another control to carry its caption; otherwise the control bears it
        // itself.
        const char *captioned = row.captionControl ? row.captionControl : row.control;
        QString text;
        if (const auto *button = dialog.findChild<QAbstractButton *>(QLatin1String(captioned)))
            text = button->text();
        else if (const auto *label = dialog.findChild<QLabel *>(QLatin1String(captioned)))
            text = label->text();
        else
            ADD_FAILURE() << captioned << " is no button or label";
        EXPECT_EQ(text, caption(texts.text(*row.caption)) + QString::fromUtf16(row.captionSuffix));
    }
    // The exact number keeps the loop from passing with rows left out. A new row with a control
    // needs this number raised.
    EXPECT_EQ(shown, 16);
}

TEST_F(OptionsFormTest, AltSAndTheToolButtonOpenTheDialog)
{
    ASSERT_TRUE(showActive(*form));
    // The tool button shares the menu's action, so both ways lead to the same command.
    EXPECT_EQ(form->sbOptions->defaultAction(), form->OptionsMenu);
    int shown = 0;
    // Set before the key is sent, because the count is read as soon as keyClick returns: by then
    // the dialog must have been shown and closed. The handler is set again for the second opening,
    // and the count runs on from 1 to 2.
    whenShown<TOptionsForm>([](TOptionsForm &dialog) { press(dialog.btnClose); }, form.get(), &shown);
    QTest::keyClick(form.get(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(shown, 1);
    whenShown<TOptionsForm>([](TOptionsForm &dialog) { press(dialog.btnClose); }, form.get(), &shown);
    click(form->sbOptions);
    EXPECT_EQ(shown, 2);
}

} // namespace
} // namespace tolvane::test

namespace tolvane::test {
namespace {

// Every caption shows in full on every tab, at any font resolution (run
// with QT_FONT_DPI=144 too). With TOLVANE_SCREENSHOTS set to a folder, each
// tab is saved there as options-<tab>.png.
TEST_F(OptionsFormTest, EveryCaptionFitsOnItsTab)
{
    TOptionsForm &dialog = showDialog();
    const QString shots = qEnvironmentVariable("TOLVANE_SCREENSHOTS");
    for (QWidget *page : {dialog.tsGeneral, dialog.tsSave, dialog.tsSubRip}) {
        dialog.pcOptions->setCurrentWidget(page);
        // Lets the page that has just come to the front be laid out before its controls are
        // measured.
        QApplication::processEvents();
        for (QAbstractButton *control : page->findChildren<QAbstractButton *>()) {
            if (control->text().isEmpty()) // the colour swatch
                continue;
            EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
            // A button may sit inside a group box, so its corner is mapped to the page before the
            // rectangles are compared.
            EXPECT_TRUE(page->rect().contains(QRect(control->mapTo(page, QPoint()), control->size())))
                << control->objectName().toStdString();
        }
        // The first two letters of the page's object name are dropped: tsGeneral gives
        // options-general.png.
        if (!shots.isEmpty())
            dialog.grab().save(shots + QStringLiteral("/options-") + page->objectName().mid(2).toLower()
                               + QStringLiteral(".png"));
    }
    // These buttons are checked apart from the pages, against their own size hints.
    for (QPushButton *button : {dialog.btnApply, dialog.btnDefault, dialog.btnClose})
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
}

} // namespace
} // namespace tolvane::test
