// The Language menu and the about box of the main window.

#include "ui/MainForm.h"

#include "languages/LanguageFile.h"
#include "texts/InterfaceTexts.h"
#include "ui/AboutForm.h"

#include <QAction>
#include <QDesktopServices>

namespace tolvane {

void TMainForm::buildLanguageMenu()
{
    m_languages = languageMenuItems(findLanguages(m_languageFolders));
    for (int k = 0; k < int(LanguageMenus.size()); ++k) {
        QAction *item = LanguageMenus[size_t(k)];
        const QString name = k < m_languages.size() ? m_languages[k].name : QString();
        item->setText(name);
        item->setVisible(!name.isEmpty());
    }
    // A window given no folders (a test's) keeps the texts it was given.
    if (m_languageFolders.isEmpty())
        return;
    // The configured language, or English (stored then) when no item has its
    // exact name.
    const int selected = languageItemFor(m_languages, m_appSettings.CurrentLanguage);
    if (selected >= 0)
        languageMenuClick(selected);
}

void TMainForm::languageMenuClick(int index)
{
    // Before the menu is built its one item is the built-in English set.
    if (m_languages.isEmpty())
        m_languages = languageMenuItems({});
    QAction *item = LanguageMenus[size_t(index)];
    if (!item->isVisible() || index >= m_languages.size())
        return;
    ChangeLanguage(m_languages[index].name);
    UncheckAll();
    item->setChecked(true);
}

void TMainForm::UncheckAll()
{
    for (QAction *item : LanguageMenus)
        item->setChecked(false);
}

void TMainForm::ChangeLanguage(const QString &Name)
{
    m_appSettings.CurrentLanguage = Name;
    const int item = languageItemFor(m_languages, Name);
    const QString path = item >= 0 && m_languages[item].name == Name ? m_languages[item].path : QString();
    if (path.isEmpty()) {
        // The built-in English set; any other name without a file keeps the
        // texts as they are.
        changeTexts([&Name](InterfaceTexts &texts) {
            if (Name == QLatin1String("English"))
                texts.resetToBuiltInEnglish();
        });
        if (Name == QLatin1String("English"))
            m_standardDialogs.use(Name);
        return;
    }
    // Read aside first: a file that cannot be read changes nothing.
    InterfaceTexts read = m_texts;
    if (readLanguageFile(path, read) == LanguageFileResult::Refused) {
        m_dialogs->error(languageFileError(m_texts, path));
        return;
    }
    changeTexts([&read](InterfaceTexts &texts) { texts = read; });
    m_standardDialogs.use(Name);
}

void TMainForm::AboutMenuClick()
{
    TAboutForm::OpenUrl openUrl = m_openUrl;
    if (!openUrl)
        openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    TAboutForm about(m_texts, AboutFacts::ofThisBuild(), openUrl, this);
    about.exec();
}

} // namespace tolvane
