/*
 * Drives the smart wrap command from the main window's button, through its modal dialog, to the
 * document, the messages and the saved settings. runSmartWrap clicks the button while a timer
 * waits for the dialog; the callback it is given must close that dialog, because the click returns
 * only then. The tests afterwards compare the editor text, the store's records and counters and
 * the scripted message log. Font choices come from a scripted font dialog, whose answers have to
 * be queued before the font button is clicked.
 */
#include "MainFormFixture.h"

#include "options/ConfigFile.h"
#include "options/SettingsSchema.h"
#include "texttools/SmartWrapForm.h"
#include "support/ScriptedPlayerFontDialog.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>

namespace tolvane::test {
namespace {

// The window shown and active, with a person who acts in the smart wrap
// dialog once it is up.
class SmartWrapCommandTest : public MainFormFixture {
protected:
    SmartWrapCommandTest()
    {
        // The base fixture has already built a form; this one takes its place so that the font
        // button reaches the scripted dialog. The new form is complete before the old one is
        // destroyed, so for a moment both exist on the same store.
        form = std::make_unique<TMainForm>(*store, settings, texts,
                                           MainFormServices{.dialogs = &dialogs,
                                                            .files = &files,
                                                            .clock = [this] { return clock; },
                                                            .playerFontDialog = fontDialog});
    }

    // Clicks the Smart wrap button; the person does what act says in the
    // dialog. Returns whether the dialog came up.
    bool runSmartWrap(const std::function<void(TSmartWrapForm &)> &act)
    {
        bool shown = false;
        QTimer person;
        QObject::connect(&person, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<TSmartWrapForm *>(QApplication::activeModalWidget());
            if (!dialog || shown)
                return;
            // Set before the dialog is touched, so that later ticks find it true and act runs at
            // most once per call.
            shown = true;
            QApplication::setActiveWindow(dialog);
            // A dialog that does not become active is rejected, which lets the click return
            // instead of waiting on. shown is already true by then, so the result says that the
            // dialog came up, not that act ran.
            if (QTest::qWaitForWindowActive(dialog))
                act(*dialog);
            else
                dialog->reject();
        });
        person.start(10);
        // The dialog runs inside the click.
        click(form->btnSmartWrap);
        return shown;
    }

    // The radio button comes first because eNumber is disabled under the other method. Selecting
    // the old number makes the typed digits replace it: 40 becomes 20.
    static void byCharacters(TSmartWrapForm &dialog, const QString &count)
    {
        click(dialog.rbByNumbers);
        dialog.eNumber->selectAll();
        keyClicks(dialog.eNumber, count);
    }

    ScriptedPlayerFontDialog scriptedFontDialog;
    // Initialised before the constructor body runs, which is why the pointer can already be handed
    // to the form there.
    ScriptedPlayerFontDialog *fontDialog = &scriptedFontDialog;
};

TEST_F(SmartWrapCommandTest, WithoutASubtitleOnlyTheNoticeRuns)
{
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // A lone click shows nothing; a second one at once is insisting.
    store->LastNoSubtitleNotice = clock.addSecs(-10);
    // The callback is only a way out: if the dialog did come up, rejecting it would let the click
    // return and the expectation fail.
    EXPECT_FALSE(runSmartWrap([](TSmartWrapForm &dialog) { dialog.reject(); }));
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(runSmartWrap([](TSmartWrapForm &dialog) { dialog.reject(); }));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Please load a subtitle!")});
    // An empty registry shows that the dialog was not even made, rather than made and kept hidden.
    EXPECT_TRUE(form->forms().forms().isEmpty());
}

TEST_F(SmartWrapCommandTest, CancelLeavesTheDocumentAsItWas)
{
    ASSERT_TRUE(openActive(MicroDvdSample));
    const QString before = editorText();
    const qint32 changes = store->ChangeCount;
    EXPECT_TRUE(runSmartWrap([](TSmartWrapForm &dialog) {
        byCharacters(dialog, QStringLiteral("20"));
        click(dialog.btnCancel);
    }));
    EXPECT_EQ(editorText(), before);
    // At 20 characters, OK would have joined this record into "Second line", 11 characters long,
    // so the break still being there shows that nothing was wrapped.
    EXPECT_EQ(store->RecordText[2], QStringLiteral("Second|line"));
    EXPECT_EQ(store->ChangeCount, changes);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(form->sbSave->isEnabled());
}

TEST_F(SmartWrapCommandTest, OkWrapsEveryRecordReportsAndKeepsTheDialogsValues)
{
    ASSERT_TRUE(openActive("{1}{25}One two three four five six seven eight\r\n{30}{50}Old|break\r\n"));
    EXPECT_TRUE(runSmartWrap([](TSmartWrapForm &dialog) {
        byCharacters(dialog, QStringLiteral("20"));
        click(dialog.btnOK);
    }));
    // The limit is inclusive: "One two three four" has 18 characters and "five" would make it 23,
    // so the break goes there, while "five six seven eight" fills exactly 20. "Old break" needs
    // only 9, so its break is taken out.
    EXPECT_EQ(editorText(), QStringLiteral("{1}{25}One two three four|five six seven eight\r\n{30}{50}Old break"));
    // Breaks are what is counted: one placed after "four" and one removed from "Old|break".
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("I've made 2 changes")});
    EXPECT_EQ(store->ReportedChangeCount, store->ChangeCount);
    EXPECT_TRUE(form->sbSave->isEnabled());
    EXPECT_TRUE(form->SaveFileMenu->isEnabled());
    EXPECT_TRUE(form->sbReload->isEnabled());
    EXPECT_TRUE(form->ReloadFileMenu->isEnabled());
    // The program's own rewrite is no edit: nothing waits for verification.
    EXPECT_TRUE(form->btnSmartWrap->isEnabled());
    EXPECT_FALSE(form->btnVerifyWritings->isEnabled());

    // The same dialog comes back with the values it had.
    dialogs.shown.clear();
    // Empty until the callback runs, so a dialog that never came up cannot pass for one holding
    // the expected method.
    std::optional<WrapMethod> method;
    QString count;
    // The text already fits by now. The single break left is removed and placed again, which makes
    // the two changes expected below.
    EXPECT_TRUE(runSmartWrap([&](TSmartWrapForm &dialog) {
        method = dialog.settings().method;
        count = dialog.eNumber->text();
        click(dialog.btnOK);
    }));
    EXPECT_EQ(method, WrapMethod::ByCharacters);
    EXPECT_EQ(count, "20");
    // Every break is taken out and placed again, so it counts once more.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("I've made 2 changes")});
    EXPECT_EQ(form->forms().forms().size(), 1);
}

TEST_F(SmartWrapCommandTest, OkWithNothingToDoSaysNoChange)
{
    ASSERT_TRUE(openActive("{1}{25}Short\r\n"));
    EXPECT_TRUE(runSmartWrap([](TSmartWrapForm &dialog) {
        byCharacters(dialog, QStringLiteral("40"));
        click(dialog.btnOK);
    }));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No change")});
    // Accepting the dialog does not by itself mark the document as changed; Save waits for a real
    // change.
    EXPECT_FALSE(form->sbSave->isEnabled());
}

TEST_F(SmartWrapCommandTest, ChangesToAFileGoneFromTheDiskCanStillBeSaved)
{
    ASSERT_TRUE(openActive(MicroDvdSample));
    // Removed only after loading, so the editor still holds the document. Save and Reload must be
    // enabled by the change, without asking whether the file exists.
    ASSERT_TRUE(QFile::remove(store->OpenFileName));
    EXPECT_TRUE(runSmartWrap([](TSmartWrapForm &dialog) {
        byCharacters(dialog, QStringLiteral("40"));
        click(dialog.btnOK);
    }));
    // The one change is the break taken out of "Second|line", 11 characters against a limit of 40.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("I've made 1 changes")});
    EXPECT_TRUE(form->sbSave->isEnabled());
    EXPECT_TRUE(form->SaveFileMenu->isEnabled());
    EXPECT_TRUE(form->ReloadFileMenu->isEnabled());
}

TEST_F(SmartWrapCommandTest, ByDisplayWidthMeasuresWithThePlayerFont)
{
    const QByteArray longLine =
        "{1}{25}The quick brown fox jumps over the lazy dog and keeps on running far away\r\n";
    ASSERT_TRUE(openActive(longLine));
    EXPECT_TRUE(runSmartWrap([](TSmartWrapForm &dialog) { click(dialog.btnOK); }));
    // Records count from 1, so this is the file's only record. Just a minimum is expected, since
    // the exact number of breaks depends on how wide the font measures.
    const qsizetype breaksAtDefault = store->RecordText[1].count(u'|');
    EXPECT_GE(breaksAtDefault, 1) << store->RecordText[1].toStdString();
    // Each line ends where a space was; the space gives way to the break.
    EXPECT_EQ(QString(store->RecordText[1]).replace(u'|', u' '),
              QStringLiteral("The quick brown fox jumps over the lazy dog and keeps on running far away"));

    // A smaller font needs fewer lines on the same screen.
    PlayerFont small;
    // The size is the only thing set on an otherwise default font, so the drop in breaks comes
    // from the size.
    small.pixelSize = 12;
    fontDialog->choices = {small};
    EXPECT_TRUE(runSmartWrap([](TSmartWrapForm &dialog) {
        click(dialog.btnChooseFont);
        click(dialog.btnOK);
    }));
    EXPECT_EQ(form->playerFont(), small);
    // This run starts from text that already has breaks; there can be fewer now only because the
    // old ones are taken out before new ones are placed.
    EXPECT_LT(store->RecordText[1].count(u'|'), breaksAtDefault) << store->RecordText[1].toStdString();
}

TEST_F(SmartWrapCommandTest, PlayerFontSurvivesWritingAndReadingTheConfiguration)
{
    const QString configFile = folder.path(QStringLiteral("tolvane.ini"));
    form->setConfigFileName(configFile);
    ASSERT_TRUE(openActive(MicroDvdSample));
    PlayerFont chosen;
    chosen.family = QStringLiteral("DejaVu Serif");
    chosen.pixelSize = 48;
    chosen.bold = true;
    chosen.italic = true;
    fontDialog->choices = {chosen};
    EXPECT_TRUE(runSmartWrap([](TSmartWrapForm &dialog) {
        click(dialog.btnChooseFont);
        click(dialog.btnCancel);
    }));
    // A confirmed font stays even when the wrap is cancelled.
    EXPECT_EQ(form->playerFont(), chosen);
    form->SaveConfiguration();

    const QStringList written = ReadConfigFile(configFile);
    // Values are found by position, settingIndex giving the line for a name, so one line too many
    // or too few would shift what follows it.
    ASSERT_EQ(size_t(written.size()), settingRows().size());
    EXPECT_EQ(written.value(settingIndex(u"Player_font_name")), "DejaVu Serif");
    // The file holds points, not pixels: 48 pixels at 96 to the inch are 48 * 72 / 96 = 36.
    EXPECT_EQ(written.value(settingIndex(u"Player_font_size")), "36");
    // One number stands for bold and italic together.
    EXPECT_EQ(written.value(settingIndex(u"Player_font_style")), "2");

    AppSettings readBack;
    applyConfigValues(written, readBack, [](const QString &) { return true; });
    auto otherStore = std::make_unique<DocumentStore>();
    ScriptedDialogs otherDialogs;
    ScriptedMainFormFiles otherFiles;
    // This window has its own store, dialogs and files and gets its settings from readBack, so the
    // chosen font can only have reached it through the file. It is declared after the objects it
    // uses, so it is destroyed before them.
    TMainForm next(*otherStore, readBack, texts, MainFormServices{&otherDialogs, &otherFiles, {}});
    next.applySettings();
    EXPECT_EQ(next.playerFont(), chosen);

    // Settings applied again keep what the file does not hold.
    PlayerFont underlined = chosen;
    // readBack knows nothing of underlining, so building the font afresh from the settings would
    // lose this flag.
    underlined.underline = true;
    next.playerFont() = underlined;
    next.applySettings();
    EXPECT_EQ(next.playerFont(), underlined);
}

} // namespace
} // namespace tolvane::test
