/*
 * Builds the language choices from folder listings and finds the one a stored name selects.
 * findLanguages() sorts each folder's names, filters them and derives display names, so earlier
 * folders win over later ones. languageMenuItems() may then put the built-in set in front, and
 * languageItemFor() searches the resulting list.
 */
#include "languages/LanguageList.h"

#include "document/FileNames.h"
#include "document/RegularFiles.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

namespace tolvane {

namespace {

const QString English = QStringLiteral("English");
const QLatin1String Ending(".lng");

// The names of a folder's entries as their bytes are, so that a name that
// is not UTF-8 still leads to its file.
QStringList entryNames(const QString &folder)
{
    QStringList names;
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(encodedFileName(folder).constData()), ::closedir);
    // A folder that cannot be opened counts as an empty one.
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir.get()))
        names.append(decodedFileName(QByteArray(entry->d_name)));
    return names;
}

} // namespace

QString languageNameOf(const QString &fileName)
{
    QString name = fileName.toLower();
    // Cuts four characters without checking them: the caller must have made sure of the ending.
    name.chop(Ending.size());
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

QList<Language> findLanguages(const QStringList &folders)
{
    QList<Language> found;
    for (const QString &folder : folders) {
        QStringList names = entryNames(folder);
        // The order of a folder's entries is the file system's; sorted, the
        // menu stays the same from one run to the next.
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
            // Names that differ only in case fall back to the exact order, so "POLSKI.lng" comes
            // before "polski.lng" and is the one kept as "Polski".
            const int folded = a.compare(b, Qt::CaseInsensitive);
            return folded != 0 ? folded < 0 : a < b;
        });
        for (const QString &fileName : names) {
            if (found.size() == MaxLanguages)
                return found;
            // The length test also drops a file called just ".lng", which would give an empty
            // name.
            if (fileName.size() <= Ending.size() || !fileName.endsWith(Ending, Qt::CaseInsensitive))
                continue;
            const QString path = folder + QLatin1Char('/') + fileName;
            if (fileNameKind(path) != FileNameKind::Regular)
                continue;
            const QString name = languageNameOf(fileName);
            // Compares display names, not file names; a duplicate takes up none of the ten places.
            const bool known = std::any_of(found.cbegin(), found.cend(),
                                           [&name](const Language &language) { return language.name == name; });
            if (!known)
                found.append({name, path});
        }
    }
    return found;
}

QList<Language> languageMenuItems(const QList<Language> &found)
{
    const bool fileNamedEnglish = std::any_of(found.cbegin(), found.cend(),
                                              [](const Language &language) { return language.name == English; });
    if (fileNamedEnglish)
        return found;
    QList<Language> items{{English, QString()}};
    // The minimum keeps first() within a shorter list.
    items.append(found.first(std::min<qsizetype>(found.size(), MaxLanguages - 1)));
    return items;
}

int languageItemFor(const QList<Language> &items, const QString &name)
{
    // The whole list is searched for the stored name before English is tried; an empty stored name
    // matches nothing and goes on to English.
    for (const QString &wanted : {name, English}) {
        for (int k = 0; k < items.size(); ++k) {
            if (!items[k].name.isEmpty() && items[k].name == wanted)
                return k;
        }
    }
    return -1;
}

} // namespace tolvane
