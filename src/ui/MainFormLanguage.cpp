// The Language menu and the about box of the main window.

#include "ui/MainForm.h"

#include "languages/LanguageFile.h"
#include "ui/CommandCatalogue.h"
#include "texts/InterfaceTexts.h"
#include "ui/AboutForm.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace tolvane {

void TMainForm::createLanguageMenu()
{
    // It keeps its caption in every language, and stands before Help.
    LanguageMenu = new QMenu(QStringLiteral("Language"), this);
    LanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    menuBar()->insertMenu(m_commands->menu(CommandMenu::Help)->menuAction(), LanguageMenu);
    static constexpr Qt::Key digits[10] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                                           Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0};
    for (int i = 0; i < 10; ++i) {
        QAction *action = LanguageMenu->addAction(QString());
        action->setObjectName(QStringLiteral("Language%1Menu").arg(i + 1));
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | digits[i]));
        action->setCheckable(true);
        action->setVisible(false);
        LanguageMenus[size_t(i)] = action;
        // A hidden item's shortcut is off, and its key would type the digit
        // into the focused box: the key of an empty slot does nothing.
        auto *emptySlot = new QShortcut(action->shortcut(), this);
        const auto followItem = [emptySlot, action] { emptySlot->setEnabled(!action->isVisible()); };
        followItem();
        connect(action, &QAction::visibleChanged, emptySlot, followItem);
        connect(action, &QAction::triggered, this, [this, i] { languageMenuClick(i); });
    }
    // Without language files only the built-in English set is offered.
    LanguageMenus[0]->setText(QStringLiteral("English"));
    LanguageMenus[0]->setVisible(true);
    LanguageMenus[0]->setChecked(true);
}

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
