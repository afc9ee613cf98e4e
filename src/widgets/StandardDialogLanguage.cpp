/*
 * Swaps the Qt translation of the whole application: the old translator is taken out, the English
 * name is matched to a QLocale language, and that language's qtbase catalogue is loaded and
 * installed if it is found.
 */
#include "widgets/StandardDialogLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include <optional>

namespace tolvane {

namespace {

std::optional<QLocale::Language> languageNamed(const QString &name)
{
    for (int k = QLocale::AnyLanguage + 1; k <= QLocale::LastLanguage; ++k) {
        const auto language = QLocale::Language(k);
        if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0)
            return language;
    }
    return std::nullopt;
}

} // namespace

void StandardDialogLanguage::use(const QString &name)
{
    // The old translator goes first, so a name that is unknown, English or without a catalogue
    // ends in English texts, not in the previous language.
    if (m_installed) {
        QCoreApplication::removeTranslator(&m_translator);
        m_installed = false;
    }
    const std::optional<QLocale::Language> language = languageNamed(name);
    // Qt's texts are English already.
    if (!language || *language == QLocale::English)
        return;
    if (m_translator.load(QLocale(*language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_installed = QCoreApplication::installTranslator(&m_translator);
}

} // namespace tolvane
