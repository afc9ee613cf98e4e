#include "MainFormFixture.h"

#include "preview/VideoPreview.h"
#include "ui/FormRegistry.h"

#include <QDialog>
#include <QLabel>
#include <QTest>

namespace tolvane::test {
namespace {

// A long-lived dialog whose one label follows the interface texts.
class CountingForm : public QDialog, public TranslatableForm {
    Q_OBJECT
public:
    CountingForm(const InterfaceTexts &texts, QWidget *parent)
        : QDialog(parent)
        , m_texts(texts)
        , label(new QLabel(this))
    {
        applyTexts();
    }
    void applyTexts() override
    {
        ++applied;
        label->setText(m_texts.text(TextKey::L1));
    }

    const InterfaceTexts &m_texts;
    QLabel *label;
    int applied = 0;
};

class OtherForm : public QDialog {
    Q_OBJECT
public:
    explicit OtherForm(QWidget *parent)
        : QDialog(parent)
    {
    }
};

using FormRegistryTest = MainFormFixture;

TEST_F(FormRegistryTest, MakesEachFormOnceAndRecaptionsEveryOneOnALanguageChange)
{
    FormRegistry &forms = form->forms();
    forms.define<CountingForm>([this](QWidget *owner) { return new CountingForm(texts, owner); });
    forms.define<OtherForm>([](QWidget *owner) { return new OtherForm(owner); });
    // Nothing is made before its first use.
    EXPECT_TRUE(forms.forms().isEmpty());
    CountingForm &first = forms.get<CountingForm>();
    OtherForm &other = forms.get<OtherForm>();
    EXPECT_EQ(&forms.get<CountingForm>(), &first);
    EXPECT_EQ(first.parent(), form.get());
    EXPECT_EQ(forms.forms(), (QList<QWidget *>{&first, &other}));

    form->changeTexts([](InterfaceTexts &changed) {
        changed.setText(TextKey::L1, QStringLiteral("Handarbeit"));
        changed.setText(TextKey::H1, QStringLiteral("Öffnet eine Datei"));
        changed.setText(TextKey::M2, QStringLiteral("Öffnen...\tStrg-O"));
    });
    EXPECT_EQ(first.applied, 2);
    EXPECT_EQ(first.label->text(), QStringLiteral("Handarbeit"));
    // The tool button and the menu item show the one action's texts.
    EXPECT_EQ(form->sbLoadFile->toolTip(), QStringLiteral("Öffnet eine Datei"));
    EXPECT_EQ(form->OpenFileMenu->text(), QStringLiteral("Öffnen...\tStrg-O"));
    EXPECT_EQ(form->timingPanels()->ManualModificationsLabel->text(), QStringLiteral("Handarbeit"));

    // A form closed for good drops out; the rest stay; its next use makes
    // it again.
    delete &other;
    EXPECT_EQ(forms.forms(), (QList<QWidget *>{&first}));
    form->changeTexts([](InterfaceTexts &) {});
    EXPECT_EQ(first.applied, 3);
    OtherForm &again = forms.get<OtherForm>();
    EXPECT_EQ(forms.forms(), (QList<QWidget *>{&first, &again}));

    // The language menu goes the same way: the built-in English set, on the
    // window and on every form made.
    form->LanguageMenus[0]->trigger();
    EXPECT_EQ(first.label->text(), InterfaceTexts().text(TextKey::L1));
    EXPECT_EQ(form->sbLoadFile->toolTip(), InterfaceTexts().text(TextKey::H1));
    EXPECT_TRUE(form->LanguageMenus[0]->isChecked());
}

TEST_F(FormRegistryTest, WithoutAPreviewNothingShowsAndTheVideoIsUnknown)
{
    EXPECT_FALSE(form->videoPreviewShowing());
    EXPECT_FALSE(form->preview().isPlaying());
    const VideoFacts facts = form->engine().video.probe(QStringLiteral("/nowhere/film.avi"));
    EXPECT_EQ(facts.frameRate, 0);
    EXPECT_EQ(facts.lengthMs, 0);
}

TEST_F(FormRegistryTest, AToolButtonAndItsMenuItemAreOneCommand)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QString path = folder.write(QStringLiteral("film.sub"), MicroDvdSample);
    ASSERT_TRUE(open(path));
    // Closing through the tool button empties the document and disables the
    // menu item with the button.
    click(form->sbCloseFile);
    EXPECT_FALSE(store->DocumentLoaded);
    EXPECT_FALSE(form->CloseFileMenu->isEnabled());
    EXPECT_FALSE(form->sbCloseFile->isEnabled());
    EXPECT_EQ(form->sbCloseFile->defaultAction(), form->CloseFileMenu);
    EXPECT_EQ(form->sbGoToLine->text(), QStringLiteral("L#"));
}

} // namespace
} // namespace tolvane::test

#include "FormRegistryTest.moc"
