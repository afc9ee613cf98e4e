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
    CountingForm &first = forms.form<CountingForm>(texts);
    OtherForm &other = forms.form<OtherForm>();
    EXPECT_EQ(&forms.form<CountingForm>(texts), &first);
    EXPECT_EQ(first.parent(), form.get());
    EXPECT_EQ(forms.forms(), (QList<QWidget *>{&first, &other}));

    texts.setText(TextKey::L1, QStringLiteral("Handarbeit"));
    texts.setText(TextKey::H1, QStringLiteral("Öffnet eine Datei"));
    texts.setText(TextKey::M2, QStringLiteral("Öffnen...\tStrg-O"));
    form->applyTexts();
    forms.retranslate();
    EXPECT_EQ(first.applied, 2);
    EXPECT_EQ(first.label->text(), QStringLiteral("Handarbeit"));
    // The tool button and the menu item show the one action's texts.
    EXPECT_EQ(form->sbLoadFile->toolTip(), QStringLiteral("Öffnet eine Datei"));
    EXPECT_EQ(form->OpenFileMenu->text(), QStringLiteral("Öffnen...\tStrg-O"));
    EXPECT_EQ(form->timingPanels()->ManualModificationsLabel->text(), QStringLiteral("Handarbeit"));

    // A form closed for good drops out; the rest stay.
    delete &other;
    EXPECT_EQ(forms.forms(), (QList<QWidget *>{&first}));
    forms.retranslate();
    EXPECT_EQ(first.applied, 3);
}

TEST_F(FormRegistryTest, WithoutAPreviewNothingShowsAndTheVideoIsUnknown)
{
    EXPECT_FALSE(form->videoPreviewShowing());
    EXPECT_FALSE(form->forms().preview().isPlaying());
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
