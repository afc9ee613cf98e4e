#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tolvane {

// A language of the Language menu: its name, as the item shows it, and the
// file it is read from (empty for the built-in English set).
struct Language {
    QString name;
    QString path;

    bool operator==(const Language &) const = default;
};

constexpr int MaxLanguages = 10;

// The name a language file gives its language: the file name lower-cased,
// without its ".lng", with its first letter then upper-cased ("POLSKI.lng"
// gives "Polski").
QString languageNameOf(const QString &fileName);

// The ".lng" regular files of the folders (links followed; the ending in
// any case), each folder's in the order of their names, the folders in the
// given order; a name met again in a later folder is left out, and so is
// every file after the first ten.
QList<Language> findLanguages(const QStringList &folders);

// The items of the Language menu: the built-in English set first when no
// file is named English (then only nine files follow), else the files.
QList<Language> languageMenuItems(const QList<Language> &found);

// The item a stored language name selects: the first whose name equals it
// exactly, else the one named English; -1 when there is none of either.
int languageItemFor(const QList<Language> &items, const QString &name);

} // namespace tolvane
