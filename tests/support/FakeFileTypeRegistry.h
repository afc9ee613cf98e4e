#pragma once

#include "options/FileTypeRegistry.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace tolvane::test {

// File-type associations held in memory; the extensions in `refusing` fail
// to change, as a desktop whose files cannot be written does.
class FakeFileTypeRegistry : public FileTypeRegistry {
public:
    QSet<QString> associated;
    QSet<QString> refusing;
    QStringList calls; // "set srt", "rem txt", "refresh txt;srt", "install"
    QStringList ownEntries; // the extensions of the last refresh

    bool GetRegExt(const QString &extension) override { return associated.contains(extension); }
    bool SetRegExt(const QString &extension) override
    {
        calls.append(QStringLiteral("set ") + extension);
        if (!refusing.contains(extension))
            associated.insert(extension);
        return associated.contains(extension);
    }
    bool RemRegExt(const QString &extension) override
    {
        calls.append(QStringLiteral("rem ") + extension);
        if (!refusing.contains(extension))
            associated.remove(extension);
        return !associated.contains(extension);
    }
    bool refreshOwnEntries(const QStringList &checkedExtensions) override
    {
        calls.append(QStringLiteral("refresh ") + checkedExtensions.join(u';'));
        ownEntries = checkedExtensions;
        return true;
    }
    bool associationsReadable() override { return true; }
    bool installApplication() override
    {
        calls.append(QStringLiteral("install"));
        return true;
    }
};

} // namespace tolvane::test
