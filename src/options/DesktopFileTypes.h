#pragma once

#include "options/FileTypeRegistry.h"
#include "options/KeyFileLines.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tolvane {

// The user's own folders of the desktop (the freedesktop base directories).
struct DesktopFolders {
    QString home;
    QString dataHome;   // $XDG_DATA_HOME, else ~/.local/share
    QString configHome; // $XDG_CONFIG_HOME, else ~/.config

    static DesktopFolders fromEnvironment();
};

// The file-type associations of the Linux desktop, kept the freedesktop way
// in the user's own folders:
// - the program's identifier is the hidden entry
//   applications/tolvane-file.desktop (open command and icon);
// - an extension is associated when mimeapps.list names that entry as the
//   default application of the extension's MIME type;
// - the default it replaced is kept in tolvane/replaced-handlers.list in the
//   configuration folder and put back on release;
// - "/install" writes the visible menu entry applications/tolvane.desktop
//   and the icon into the user's icon theme.
// mimeapps.list is edited line by line (see KeyFileLines); a file that cannot
// be read, parsed or written, or that a link leads out of the user's folders,
// is never touched and the operation answers false.
class DesktopFileTypes : public FileTypeRegistry {
public:
    DesktopFileTypes(DesktopFolders folders, QString programPath);

    bool GetRegExt(const QString &extension) override;
    bool SetRegExt(const QString &extension) override;
    bool RemRegExt(const QString &extension) override;
    bool refreshOwnEntries(const QStringList &checkedExtensions) override;
    bool associationsReadable() override;
    bool installApplication() override;

    // Whether an open command can name the program's path: nothing is
    // registered when not.
    bool programCanBeStarted() const;

    // The MIME type an extension stands for.
    static QString mimeTypeOf(const QString &extension);

    QString mimeAppsPath() const;
    QString replacedHandlersPath() const;
    QString identifierEntryPath() const;
    QString menuEntryPath() const;
    QString iconPath() const;

    // The desktop id of the program's identifier entry.
    static constexpr QStringView IdentifierId = u"tolvane-file.desktop";

private:
    // Nothing when the file cannot be read or is not a regular file; empty
    // when it does not exist.
    std::optional<QByteArray> readUserFile(const QString &path) const;
    bool writeUserFile(const QString &path, const QByteArray &bytes) const;
    bool removeUserFile(const QString &path) const;
    bool insideUserFolders(const QString &path) const;
    std::optional<KeyFileLines> readKeyFile(const QString &path) const;
    bool writeIcon() const;
    QString execLine() const;
    void refreshDesktopDatabase() const;

    DesktopFolders m_folders;
    QString m_programPath;
};

} // namespace tolvane
