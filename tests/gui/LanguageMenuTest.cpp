// The Language menu through the real window: its items and shortcuts, the
// texts of the main window at once and of every other window by its next
// showing, and the about box.

#include "MainFormFixture.h"
#include "texttools/SearchForm.h"
#include "ui/AboutForm.h"
#include "ui/MessageBoxDialogs.h"
#include "ui/SystemFileDialogs.h"
#include "widgets/HoverControls.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTextDocument>

namespace tolvane::test {
namespace {

const QString Shipped = QStringLiteral(TOLVANE_LANG_DIR);

// Each test fills a lang folder inside the fixture's folder and then calls start, which hands it
// to the window, so the files are added before start. Slots are counted from 0: slot 0 answers to
// Ctrl+Alt+1 and slot 9 to Ctrl+Alt+0.
class LanguageMenuTest : public MainFormFixture {
protected:
    QString languageFolder() const { return folder.path(QStringLiteral("lang")); }

    // The menu item takes its name from the file name, with a capital first and small letters
    // after it: POLSKI.lng becomes Polski. The content is given as bytes, so a test can also write
    // a damaged file.
    void addLanguage(const QString &fileName, const QByteArray &bytes)
    {
        QDir().mkpath(languageFolder());
        folder.write(QStringLiteral("lang/") + fileName, bytes);
    }
    void addShipped(const char *name)
    {
        QDir().mkpath(languageFolder());
        // QFile::copy fails if the target exists, so a name can be copied only once unless the
        // copy is removed. A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(QFile::copy(Shipped + QLatin1Char('/') + QLatin1String(name),
                                languageFolder() + QLatin1Char('/') + QLatin1String(name)));
    }

    // The window as the program starts it: the folders given, the
    // configuration read, then shown.
    [[nodiscard]] bool start(const QString &configured)
    {
        // The window picks its language by this name, so it has to be in the settings before the
        // folders are given and the window is shown.
        settings.CurrentLanguage = configured;
        form->setLanguageFolders({languageFolder()});
        return showActive(*form);
    }

    QStringList visibleItems() const
    {
        QStringList names;
        for (QAction *item : form->LanguageMenus) {
            if (item->isVisible())
                names.append(item->text());
        }
        return names;
    }
    int checkedItem() const
    {
        for (int k = 0; k < 10; ++k) {
            if (form->LanguageMenus[size_t(k)]->isChecked())
                return k;
        }
        return -1;
    }

    // Ctrl+Alt+digit as the keyboard gives it, to the window's editor.
    void pressLanguageKey(Qt::Key digit)
    {
        // Sent to the editor, so the shortcut has to win over the editor's own handling of keys.
        QTest::keyClick(form->reManualEditZone, digit, Qt::ControlModifier | Qt::AltModifier);
    }
};

TEST_F(LanguageMenuTest, TheConfiguredLanguageIsSelectedAtStart)
{
    addShipped("Czech.lng");
    addLanguage("POLSKI.lng", "Plik\r\n");
    ASSERT_TRUE(start(QStringLiteral("Czech")));
    // Without an English.lng the built-in English takes slot 0, and the files follow, sorted by
    // name.
    EXPECT_EQ(visibleItems(), QStringList({"English", "Czech", "Polski"}));
    EXPECT_EQ(checkedItem(), 1);
    EXPECT_EQ(form->LanguageMenus[1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+2")));
    EXPECT_EQ(form->btnVerifyWritings->text(), QString::fromUtf16(u"Ov\u011B\u0159it\nz\u00E1pis"));
    EXPECT_EQ(form->FileMenu->title(), "Soubor");
    EXPECT_EQ(form->LanguageMenu->title(), "Language");
    EXPECT_EQ(settings.CurrentLanguage, "Czech");
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(LanguageMenuTest, ALongerTranslationWidensTheWindowSoNoCaptionIsClipped)
{
    addShipped("Czech.lng");
    ASSERT_TRUE(start(QStringLiteral("English")));
    pressLanguageKey(Qt::Key_2);
    ASSERT_EQ(form->FileMenu->title(), "Soubor");
    // The window widens as soon as its panels have taken their new sizes.
    QLabel *longest = form->timingPanels()->Text1Label;
    // The new layout comes with later events, so the label is waited for, up to two seconds, and
    // the events still pending are then run before the other controls are measured.
    EXPECT_TRUE(QTest::qWaitFor([&] { return longest->width() >= longest->sizeHint().width(); }, 2000));
    QApplication::processEvents();
    for (QWidget *control : form->centralWidget()->findChildren<QWidget *>()) {
        // A button of a fixed width ("*", "+") is as wide as it was drawn.
        const bool fixed = control->minimumWidth() == control->maximumWidth();
        if (!control->isVisible() || fixed
            || !(qobject_cast<QLabel *>(control) || qobject_cast<QAbstractButton *>(control)))
            continue;
        EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
    }
}

TEST_F(LanguageMenuTest, AStoredNameThatNamesNoItemGivesEnglishAndIsStored)
{
    // Names are compared with their case: "czech" does not find the item Czech and is treated like
    // a language that does not exist.
    const char *stored[] = {"czech", "CZECH", "Klingon", ""};
    for (const char *name : stored) {
        SCOPED_TRACE(name);
        // The old window goes first. The assignment alone would build the new one on the same
        // store and settings while the old one still lives.
        form.reset();
        form = std::make_unique<TMainForm>(*store, settings, texts,
                                           MainFormServices{&dialogs, &files, [this] { return clock; }});
        addShipped("Czech.lng");
        texts.setText(TextKey::M1, QStringLiteral("before"));
        ASSERT_TRUE(start(QLatin1String(name)));
        EXPECT_EQ(checkedItem(), 0);
        EXPECT_EQ(settings.CurrentLanguage, "English");
        EXPECT_EQ(form->FileMenu->title(), "File");
        QFile::remove(languageFolder() + QStringLiteral("/Czech.lng"));
    }
}

TEST_F(LanguageMenuTest, AnEnglishFileTakesItsPlaceAmongTheFiles)
{
    addShipped("Czech.lng");
    addShipped("English.lng");
    ASSERT_TRUE(start(QStringLiteral("English")));
    // A file named English replaces the built-in item and is sorted with the rest, so Czech moves
    // to slot 0 and Ctrl+Alt+1.
    EXPECT_EQ(visibleItems(), QStringList({"Czech", "English"}));
    EXPECT_EQ(checkedItem(), 1);
    EXPECT_EQ(form->FileMenu->title(), "File");
    pressLanguageKey(Qt::Key_1);
    EXPECT_EQ(checkedItem(), 0);
    EXPECT_EQ(form->FileMenu->title(), "Soubor");
    pressLanguageKey(Qt::Key_2);
    EXPECT_EQ(form->FileMenu->title(), "File");
    EXPECT_EQ(form->btnVerifyWritings->text(), "Verify\nwritings");
    // Without a third item Ctrl+Alt+3 does nothing.
    pressLanguageKey(Qt::Key_3);
    EXPECT_EQ(checkedItem(), 1);
}

TEST_F(LanguageMenuTest, TheKeyOfAnEmptySlotTypesNothing)
{
    addShipped("Czech.lng");
    // A file is opened so that a digit typed by mistake would show up as a change in its text.
    ASSERT_TRUE(open(folder.write(QStringLiteral("film.srt"), SubRipSample)));
    ASSERT_TRUE(start(QStringLiteral("English")));
    const QString before = editorText();
    // These are slots 2, 8 and 9; with the built-in English and Czech only slots 0 and 1 are in
    // use.
    for (const Qt::Key digit : {Qt::Key_3, Qt::Key_9, Qt::Key_0}) {
        pressLanguageKey(digit);
        EXPECT_EQ(editorText(), before) << digit;
    }
    EXPECT_FALSE(form->btnVerifyWritings->isEnabled());
    EXPECT_EQ(checkedItem(), 0);
}

TEST_F(LanguageMenuTest, ElevenFilesGiveTheBuiltInEnglishAndNineMore)
{
    // Writes lang00.lng to lang10.lng, the number padded to two digits so that sorting by name
    // keeps the order of k. Each file has a single line, the one for B1.
    for (int k = 0; k < 11; ++k)
        addLanguage(QStringLiteral("lang%1.lng").arg(k, 2, 10, QLatin1Char('0')),
                    QStringLiteral("B1 of %1\r\n").arg(k).toLatin1());
    ASSERT_TRUE(start(QStringLiteral("English")));
    ASSERT_EQ(visibleItems().size(), 10);
    // Ten slots less the built-in English leave room for nine files, lang00 to lang08; lang09 and
    // lang10 get no item.
    EXPECT_EQ(visibleItems().last(), "Lang08");
    pressLanguageKey(Qt::Key_0);
    EXPECT_EQ(checkedItem(), 9);
    EXPECT_EQ(texts.text(TextKey::B1), "B1 of 8");
    EXPECT_EQ(texts.text(TextKey::B2), "Transform"); // the rest as before
    EXPECT_EQ(settings.CurrentLanguage, "Lang08");
}

TEST_F(LanguageMenuTest, AFileThatCannotBeReadShowsTheErrorAndChangesNoCaption)
{
    addShipped("Czech.lng");
    addLanguage("Broken.lng", QByteArray(2048, '\0'));
    ASSERT_TRUE(start(QStringLiteral("Czech")));
    const QString czechFile = form->FileMenu->title();
    pressLanguageKey(Qt::Key_2); // Broken, sorted before Czech
    const QString path = languageFolder() + QStringLiteral("/Broken.lng");
    // The message is in Czech, since the texts in use stay those of the last file that could be
    // read.
    ASSERT_EQ(dialogs.texts(), QStringList{"Chyba p\u0159i na\u010D\u00EDt\u00E1n\u00ED \"" + path + "\"!"});
    EXPECT_EQ(dialogs.shown.first().icon, MessageIcon::Error);
    EXPECT_EQ(form->FileMenu->title(), czechFile);
    // The menu and the settings follow the choice even so: Broken is checked and stored while the
    // captions remain Czech.
    EXPECT_EQ(checkedItem(), 1);
    EXPECT_EQ(settings.CurrentLanguage, "Broken");
}

TEST_F(LanguageMenuTest, ASwitchReachesTheWindowAndEveryDialogMadeBeforeOrAfter)
{
    addShipped("Czech.lng");
    ASSERT_TRUE(start(QStringLiteral("Czech")));
    ASSERT_TRUE(openActive(MicroDvdSample));
    // The search dialog is made in Czech and closed.
    QString searchTitle;
    whenShown<TSearchForm>([&](TSearchForm &dialog) {
        searchTitle = dialog.windowTitle();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }, form.get());
    // The key is sent only after whenShown has been told what to do. The title is then waited for,
    // as the key click may return before the dialog is shown.
    QTest::keyClick(form->reManualEditZone, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !searchTitle.isEmpty(); }, 5000));
    EXPECT_EQ(searchTitle, "Hledat");
    // The dialog is closed but kept by the window; this reference is used to follow its texts
    // through both switches.
    TSearchForm &search = form->forms().get<TSearchForm>();
    EXPECT_FALSE(search.isVisible());
    // The window system gives the window back the focus the dialog had.
    ASSERT_TRUE(showActive(*form));

    pressLanguageKey(Qt::Key_1);
    EXPECT_EQ(checkedItem(), 0);
    // The main window at once.
    EXPECT_EQ(form->FileMenu->title(), "File");
    EXPECT_EQ(form->OpenFileMenu->text(), "Open");
    EXPECT_EQ(form->btnRemoveComments->text(), "Remove\ncomments");
    EXPECT_EQ(form->sbAbout->toolTip(), "About (Ctrl-F1)");
    EXPECT_EQ(form->windowTitle(), "Tolvane - 'film.sub'");
    // The dialog made before, and one made after.
    EXPECT_EQ(search.windowTitle(), "Search");
    EXPECT_EQ(search.btnSearch->text(), "Search");
    QString aboutTitle;
    whenShown<TAboutForm>([&](TAboutForm &about) {
        aboutTitle = about.windowTitle();
        QTest::keyClick(&about, Qt::Key_Escape);
    }, form.get());
    QTest::keyClick(form->reManualEditZone, Qt::Key_F1, Qt::ControlModifier);
    // Read without waiting, so the about box has to be shown and closed again before the key click
    // returns.
    EXPECT_EQ(aboutTitle, "About");

    ASSERT_TRUE(showActive(*form));
    pressLanguageKey(Qt::Key_2);
    whenShown<TAboutForm>([&](TAboutForm &about) {
        aboutTitle = about.windowTitle();
        QTest::keyClick(&about, Qt::Key_Escape);
    }, form.get());
    click(form->sbAbout);
    EXPECT_EQ(aboutTitle, "O programu");
    EXPECT_EQ(search.windowTitle(), "Hledat");
}

// What a text shows when Qt draws it in the given format.
QString drawnText(const QString &text, Qt::TextFormat format)
{
    // Tags vanish when a text is read as markup: a 7 between font tags comes back as a bare 7. A
    // result equal to the input thus shows that it is drawn as plain text. AutoText is decided
    // with mightBeRichText, as Qt does for labels and tool tips.
    QTextDocument document;
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        document.setHtml(text);
    else
        document.setPlainText(text);
    return document.toPlainText();
}

// A language file's texts are shown as they are written, never read as
// markup: in the labels and hints of the window and in the about box.
TEST_F(LanguageMenuTest, MarkupInALanguageFileIsShownAsText)
{
    QByteArray markup;
    for (int k = 0; k < 200; ++k)
        markup += "<font size=6 color=red>" + QByteArray::number(k) + "</font>\r\n";
    addLanguage("Markup.lng", markup);
    ASSERT_TRUE(start(QStringLiteral("Markup")));

    int labels = 0;
    for (const QLabel *label : form->findChildren<QLabel *>()) {
        if (!label->text().contains(u'<'))
            continue;
        ++labels;
        EXPECT_EQ(drawnText(label->text(), label->textFormat()), label->text())
            << label->objectName().toStdString();
    }
    // The loop would also pass with no label found, so a least number of labels with tags is asked
    // for.
    EXPECT_GT(labels, 5);
    const QString hint = form->sbAbout->toolTip();
    // A tool tip has no text format to set, so Qt decides by the look of the string. The hint must
    // therefore be held in a form that draws the tags themselves. Only the start is compared,
    // because the key follows the text: in English the hint reads "About (Ctrl-F1)".
    EXPECT_TRUE(drawnText(hint, Qt::AutoText).startsWith(QStringLiteral("<font size=6 color=red>")))
        << hint.toStdString();

    int aboutLabels = 0;
    whenShown<TAboutForm>(
        [&](TAboutForm &about) {
            for (const QLabel *label : about.findChildren<QLabel *>()) {
                ++aboutLabels;
                EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
            }
            QTest::keyClick(&about, Qt::Key_Escape);
        },
        form.get());
    click(form->sbAbout);
    EXPECT_GT(aboutLabels, 5);
}

// The texts of a dialog's buttons, without their mnemonics, in order.
QStringList buttonTexts(const QList<QAbstractButton *> &buttons)
{
    // Platforms order the buttons of a box differently, so the texts are sorted: Yes, No and
    // Cancel give Cancel, No, Yes. The & of a mnemonic is removed first, as it would change the
    // sorting.
    QStringList texts;
    for (const QAbstractButton *button : buttons)
        texts.append(button->text().remove(u'&'));
    texts.sort();
    return texts;
}

TEST_F(LanguageMenuTest, TheStandardBoxesAndDialogsSpeakTheLanguage)
{
    addShipped("Czech.lng");
    ASSERT_TRUE(start(QStringLiteral("Czech")));
    // Real boxes are opened here in place of the fixture's dialogs. They are given the texts
    // object once and have to follow the switch to English further down.
    MessageBoxDialogs boxes(*store, form->modalState(), texts, form.get());
    SystemFileDialogs fileDialogs(form.get(), texts);
    QList<QStringList> shown;
    const auto ask = [&] {
        whenShown<QMessageBox>([&](QMessageBox &box) {
            shown.append(buttonTexts(box.buttons()));
            click(box.button(QMessageBox::Cancel));
        }, form.get());
        boxes.ask(MessageIcon::Question, QStringLiteral("?"), Buttons::YesNoCancel, Answer::Yes);
    };
    ask();
    // The encoding chooser.
    whenShown<QInputDialog>([&](QInputDialog &box) {
        shown.append(buttonTexts(box.findChild<QDialogButtonBox *>()->buttons()));
        QTest::keyClick(&box, Qt::Key_Escape);
    }, form.get());
    boxes.chooseItem(QStringLiteral("?"), {QStringLiteral("UTF-8"), QStringLiteral("UTF-16LE")}, 0);
    whenShown<QFileDialog>([&](QFileDialog &dialog) {
        // The buttons are looked up as child widgets, which works with Qt's own file dialog but
        // not with a native one of the platform.
        shown.append(buttonTexts(dialog.findChild<QDialogButtonBox *>()->buttons()));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }, form.get());
    fileDialogs.chooseOpenFile(QString(), QStringLiteral("All files (*)"), folder.path(QStringLiteral(".")));
    const QString cancel = QString::fromUtf16(u"Zru\u0161it");
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], (QStringList{QStringLiteral("Ano"), QStringLiteral("Ne"), cancel}));
    EXPECT_EQ(shown[1], (QStringList{QStringLiteral("OK"), cancel}));
    EXPECT_EQ(shown[2].size(), 2);
    EXPECT_TRUE(shown[2].contains(cancel)) << shown[2].join(u',').toStdString();

    // Back in English.
    ASSERT_TRUE(showActive(*form));
    pressLanguageKey(Qt::Key_1);
    ask();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[3], (QStringList{QStringLiteral("Cancel"), QStringLiteral("No"), QStringLiteral("Yes")}));
}

// ---------------------------------------------------------------- about box

class AboutFormTest : public ::testing::Test {
protected:
    InterfaceTexts texts;
    QList<QUrl> opened;
    AboutFacts facts{QStringLiteral("1.2.3"), QStringLiteral("A. Person"), QStringLiteral("a@example.org"),
                     QStringLiteral("https://example.org/x")};
    std::unique_ptr<TAboutForm> make()
    {
        // The opener only notes the address, so no mail program or browser is started. It captures
        // this, so the form must not outlive the fixture.
        return std::make_unique<TAboutForm>(texts, facts, [this](const QUrl &url) { opened.append(url); });
    }
};

TEST_F(AboutFormTest, RowsFromTheTextsAndTheFactsOfTheBuild)
{
    auto about = make();
    ASSERT_TRUE(showActive(*about));
    EXPECT_EQ(about->windowTitle(), "About");
    EXPECT_EQ(about->TitleLabel->text(), "Tolvane - subtitle editor");
    EXPECT_EQ(about->VersionLabel->text(), "Version: ");
    EXPECT_EQ(about->VersionNumber->text(), "1.2.3");
    EXPECT_EQ(about->AuthorLabel->text(), "Made by A. Person");
    EXPECT_EQ(about->TranslationLabel->text(), "Translation: built-in English");
    EXPECT_EQ(about->MailLabel->text(), "Mail: ");
    EXPECT_EQ(about->MailLink->text(), "a@example.org");
    EXPECT_EQ(about->WebLabel->text(), "Web: ");
    EXPECT_EQ(about->WebLink->text(), "https://example.org/x");
    // Rows top to bottom; each link and the version right after its label.
    const QList<QWidget *> rows{about->TitleLabel, about->VersionLabel, about->AuthorLabel,
                                about->TranslationLabel, about->MailLabel, about->WebLabel, about->btnOK};
    for (int k = 1; k < rows.size(); ++k)
        EXPECT_GT(rows[k]->y(), rows[k - 1]->y()) << k;
    // QRect::right() is the last pixel inside, x + width - 1, so + 1 gives the first one after the
    // label. The space between the two texts comes from the blank that ends the label's text.
    EXPECT_EQ(about->MailLink->x(), about->MailLabel->geometry().right() + 1);
    EXPECT_EQ(about->VersionNumber->x(), about->VersionLabel->geometry().right() + 1);
    EXPECT_TRUE(about->btnOK->isDefault());
    EXPECT_EQ(QApplication::focusWidget(), about->btnOK);
    EXPECT_NEAR(about->btnOK->geometry().center().x(), about->width() / 2, 1);
    EXPECT_EQ(AboutFacts::ofThisBuild().version, QStringLiteral(TOLVANE_VERSION_OF_BUILD));
}

TEST_F(AboutFormTest, EscapeAndEnterClose)
{
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        auto about = make();
        ASSERT_TRUE(showActive(*about));
        // The key goes to whatever has the focus, which is the OK button when the box opens. Each
        // key closes its box, so each gets a new one.
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_FALSE(about->isVisible()) << key;
    }
}

TEST_F(AboutFormTest, LinksTurnRedUnderThePointerAndOpenTheirAddresses)
{
    auto about = make();
    ASSERT_TRUE(showActive(*about));
    QWindow *window = about->windowHandle();
    const auto colour = [](QWidget *label) { return label->palette().color(QPalette::WindowText); };
    EXPECT_EQ(colour(about->MailLink), TMyLinkLabel::Normal);
    const QPoint onMail = about->MailLink->mapTo(about.get(), about->MailLink->rect().center());
    // Puts the pointer off the link first, so that the next move enters it wherever the pointer
    // was before.
    QTest::mouseMove(window, QPoint(2, 2));
    QTest::mouseMove(window, onMail);
    EXPECT_TRUE(QTest::qWaitFor([&] { return colour(about->MailLink) == TMyLinkLabel::Hover; }, 2000));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, onMail);
    EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
              Qt::ClosedHandCursor);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, onMail);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const QPoint onWeb = about->WebLink->mapTo(about.get(), about->WebLink->rect().center());
    QTest::mouseMove(window, onWeb);
    EXPECT_TRUE(QTest::qWaitFor([&] { return colour(about->MailLink) == TMyLinkLabel::Normal; }, 2000));
    click(about->WebLink);
    EXPECT_EQ(opened, QList<QUrl>({QUrl("mailto:a@example.org?subject=critics%20and%20suggestions"),
                                   QUrl("https://example.org/x")}));
    EXPECT_EQ(about->MailLink->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(about->isVisible());
}

TEST_F(AboutFormTest, LongerTextsWidenTheBox)
{
    auto english = make();
    ASSERT_TRUE(showActive(*english));
    const int width = english->width();
    texts.setText(TextKey::A6, QStringLiteral("P\u0159eklad: Tolvane, \u010De\u0161tina, a mnoho dal\u0161\u00EDch slov nav\u00EDc"));
    texts.setText(TextKey::A4, QStringLiteral("Elektronick\u00E1 po\u0161ta pro p\u0159ipom\u00EDnky"));
    auto longer = make();
    ASSERT_TRUE(showActive(*longer));
    EXPECT_GT(longer->width(), width);
    // The link begins where its label ends, so a longer mail label pushes it towards the right
    // edge. Both rows must still have their full width and end inside the box.
    for (QWidget *row : std::initializer_list<QWidget *>{longer->TranslationLabel, longer->MailLink}) {
        EXPECT_GE(row->width(), row->sizeHint().width());
        EXPECT_LE(row->geometry().right(), longer->width());
    }
}

} // namespace
} // namespace tolvane::test
