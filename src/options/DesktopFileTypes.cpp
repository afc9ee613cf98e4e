#include "options/DesktopFileTypes.h"

#include "document/RegularFiles.h"
#include "document/SafeFileWrite.h"
#include "options/TolvaneIcon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace tolvane {

namespace {

const QString DefaultsGroup = QStringLiteral("Default Applications");
const QString ReplacedGroup = QStringLiteral("Replaced Handlers");

// mimeapps.list of a busy desktop is a few kilobytes; anything far bigger
// is not read whole.
constexpr qint64 MaxKeyFileBytes = 16 * 1024 * 1024;

// A base directory given by the environment counts only as an absolute path.
QString baseFolder(const char *variable, const QString &fallback)
{
    const QString given = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(given) ? QDir::cleanPath(given) : fallback;
}

// Does a list value ("a.desktop;b.desktop;") name the entry first.
bool namesIdentifierFirst(const QByteArray &value)
{
    const qsizetype end = value.indexOf(';');
    return value.left(end < 0 ? value.size() : end).trimmed() == DesktopFileTypes::IdentifierId.toLatin1();
}

// Every line of the type names the entry: the desktops' readers differ in
// which line of a doubled key they take.
bool allNameIdentifier(const QList<QByteArray> &values)
{
    return !values.isEmpty() && std::all_of(values.cbegin(), values.cend(), namesIdentifierFirst);
}

// A string value of a desktop entry: backslash and the control characters
// a line cannot hold are escaped.
QString escapedValue(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

// One argument of an Exec line: quoted when it holds a reserved character,
// with the quoting's own escapes.
QString execArgument(const QString &text)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool quote = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return reserved.contains(c); });
    if (!quote)
        return text;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

QString canonicalFolder(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical + u'/';
}

// The deepest existing folder on the way to path, made canonical.
QString existingCanonicalFolderOf(const QString &path)
{
    QFileInfo info(QFileInfo(path).absolutePath());
    while (!info.exists() && !info.isRoot())
        info = QFileInfo(info.absolutePath());
    return canonicalFolder(info.absoluteFilePath());
}

} // namespace

DesktopFolders DesktopFolders::fromEnvironment()
{
    DesktopFolders folders;
    folders.home = QDir::homePath();
    folders.dataHome = baseFolder("XDG_DATA_HOME", folders.home + QStringLiteral("/.local/share"));
    folders.configHome = baseFolder("XDG_CONFIG_HOME", folders.home + QStringLiteral("/.config"));
    return folders;
}

DesktopFileTypes::DesktopFileTypes(DesktopFolders folders, QString programPath)
    : m_folders(std::move(folders))
    , m_programPath(std::move(programPath))
{
}

QString DesktopFileTypes::mimeTypeOf(const QString &extension)
{
    static const QHash<QString, QString> types = {
        {QStringLiteral("txt"), QStringLiteral("text/plain")},
        {QStringLiteral("sub"), QStringLiteral("text/x-microdvd")},
        {QStringLiteral("srt"), QStringLiteral("application/x-subrip")},
        {QStringLiteral("ssa"), QStringLiteral("text/x-ssa")},
    };
    const QString fixed = types.value(extension.toLower());
    if (fixed.isEmpty())
        return {};
    // The database's own name when it knows the type under an alias.
    const QMimeType known = QMimeDatabase().mimeTypeForName(fixed);
    return known.isValid() ? known.name() : fixed;
}

QString DesktopFileTypes::mimeAppsPath() const
{
    return m_folders.configHome + QStringLiteral("/mimeapps.list");
}

QString DesktopFileTypes::replacedHandlersPath() const
{
    return m_folders.configHome + QStringLiteral("/tolvane/replaced-handlers.list");
}

QString DesktopFileTypes::identifierEntryPath() const
{
    return m_folders.dataHome + QStringLiteral("/applications/") + IdentifierId.toString();
}

QString DesktopFileTypes::menuEntryPath() const
{
    return m_folders.dataHome + QStringLiteral("/applications/tolvane.desktop");
}

QString DesktopFileTypes::iconPath() const
{
    return m_folders.dataHome + QStringLiteral("/icons/hicolor/scalable/apps/tolvane.svg");
}

bool DesktopFileTypes::insideUserFolders(const QString &path) const
{
    const QString folder = existingCanonicalFolderOf(path);
    if (folder.isEmpty())
        return false;
    for (const QString &base : {m_folders.home, m_folders.dataHome, m_folders.configHome}) {
        const QString canonical = canonicalFolder(base);
        if (!canonical.isEmpty() && canonical != u"/" && folder.startsWith(canonical))
            return true;
    }
    return false;
}

std::optional<QByteArray> DesktopFileTypes::readUserFile(const QString &path) const
{
    const QString target = finalLinkTarget(path);
    switch (fileNameKind(target)) {
    case FileNameKind::Missing:
        return QByteArray();
    case FileNameKind::Other:
        return std::nullopt;
    case FileNameKind::Regular:
        break;
    }
    QFile file(target);
    if (file.size() > MaxKeyFileBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(MaxKeyFileBytes + 1);
    if (bytes.size() > MaxKeyFileBytes || file.error() != QFile::NoError)
        return std::nullopt;
    return bytes;
}

bool DesktopFileTypes::writeUserFile(const QString &path, const QByteArray &bytes) const
{
    // Through a link the file it leads to is written, and only inside the
    // user's own folders.
    const QString target = finalLinkTarget(path);
    const FileNameKind kind = fileNameKind(target);
    if (!insideUserFolders(target) || kind == FileNameKind::Other)
        return false;
    // A file its owner marked read-only stays as it is, whoever runs us.
    if (kind == FileNameKind::Regular && !(QFileInfo(target).permissions() & QFile::WriteOwner))
        return false;
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    if (!insideUserFolders(target))
        return false;
    SafeFileWrite file(target);
    return file.write(bytes) && file.commit();
}

bool DesktopFileTypes::removeUserFile(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    // A link is removed itself, never what it leads to.
    if (!insideUserFolders(path))
        return false;
    return QFile::remove(path);
}

std::optional<KeyFileLines> DesktopFileTypes::readKeyFile(const QString &path) const
{
    const std::optional<QByteArray> bytes = readUserFile(path);
    if (!bytes)
        return std::nullopt;
    return KeyFileLines::parse(*bytes);
}

bool DesktopFileTypes::GetRegExt(const QString &extension)
{
    const QString mimeType = mimeTypeOf(extension);
    const std::optional<KeyFileLines> defaults = readKeyFile(mimeAppsPath());
    if (mimeType.isEmpty() || !defaults)
        return false;
    return allNameIdentifier(defaults->values(DefaultsGroup, mimeType));
}

bool DesktopFileTypes::SetRegExt(const QString &extension)
{
    const QString mimeType = mimeTypeOf(extension);
    std::optional<KeyFileLines> defaults = readKeyFile(mimeAppsPath());
    if (mimeType.isEmpty() || !defaults || !programCanBeStarted())
        return false;
    // Each line's handler is kept for that line; a line already naming us
    // has none to give back.
    QList<QByteArray> previous = defaults->values(DefaultsGroup, mimeType);
    for (QByteArray &value : previous)
        if (namesIdentifierFirst(value))
            value.clear();
    if (std::any_of(previous.cbegin(), previous.cend(),
                    [](const QByteArray &value) { return !value.isEmpty(); })) {
        std::optional<KeyFileLines> replaced = readKeyFile(replacedHandlersPath());
        if (!replaced)
            return false;
        replaced->setValues(ReplacedGroup, mimeType, previous);
        if (!writeUserFile(replacedHandlersPath(), replaced->bytes()))
            return false;
    }
    defaults->setValue(DefaultsGroup, mimeType, IdentifierId.toLatin1() + ';');
    writeUserFile(mimeAppsPath(), defaults->bytes());
    return GetRegExt(extension);
}

bool DesktopFileTypes::RemRegExt(const QString &extension)
{
    const QString mimeType = mimeTypeOf(extension);
    std::optional<KeyFileLines> defaults = readKeyFile(mimeAppsPath());
    std::optional<KeyFileLines> replaced = readKeyFile(replacedHandlersPath());
    if (mimeType.isEmpty() || !defaults || !replaced)
        return false;
    const QList<QByteArray> saved = replaced->values(ReplacedGroup, mimeType);
    // Every line gets its own handler back while the lines are those that
    // were taken; else every line the one a desktop read. The key stays,
    // empty when no handler was replaced.
    if (!saved.isEmpty() && saved.size() == defaults->values(DefaultsGroup, mimeType).size())
        defaults->setValues(DefaultsGroup, mimeType, saved);
    else
        defaults->setValue(DefaultsGroup, mimeType, saved.isEmpty() ? QByteArray() : saved.last());
    if (!writeUserFile(mimeAppsPath(), defaults->bytes()))
        return false;
    if (!saved.isEmpty()) {
        replaced->remove(ReplacedGroup, mimeType);
        writeUserFile(replacedHandlersPath(), replaced->bytes());
    }
    return !GetRegExt(extension);
}

bool DesktopFileTypes::associationsReadable()
{
    return readKeyFile(mimeAppsPath()) && readKeyFile(replacedHandlersPath());
}

bool DesktopFileTypes::programCanBeStarted() const
{
    // The desktops look the program up by its Exec path before undoing the
    // "%%" that a "%" needs there, so such a path is never found.
    return !m_programPath.contains(u'%');
}

QString DesktopFileTypes::execLine() const
{
    return escapedValue(execArgument(m_programPath)) + QStringLiteral(" %f");
}

bool DesktopFileTypes::writeIcon() const
{
    const QByteArray icon(TolvaneIconSvg);
    if (readUserFile(iconPath()).value_or(QByteArray()) == icon)
        return true;
    return writeUserFile(iconPath(), icon);
}

bool DesktopFileTypes::refreshOwnEntries(const QStringList &checkedExtensions)
{
    const QString entryPath = identifierEntryPath();
    if (!checkedExtensions.isEmpty() && !programCanBeStarted())
        return false;
    if (checkedExtensions.isEmpty()) {
        const bool existed = QFileInfo(entryPath).exists() || QFileInfo(entryPath).isSymLink();
        const bool removed = removeUserFile(entryPath);
        if (existed && removed)
            refreshDesktopDatabase();
        return removed;
    }
    QString mimeTypes;
    for (const QString &extension : checkedExtensions)
        mimeTypes += mimeTypeOf(extension) + u';';
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Tolvane\n"
                                         "NoDisplay=true\n"
                                         "Exec=%1\n"
                                         "Icon=%2\n"
                                         "MimeType=%3\n"
                                         "Terminal=false\n")
                              .arg(execLine(), escapedValue(iconPath()), mimeTypes);
    const bool iconWritten = writeIcon();
    const QByteArray bytes = entry.toUtf8();
    // The program's place is written again only when it moved.
    if (readUserFile(entryPath) == bytes)
        return iconWritten;
    const bool written = writeUserFile(entryPath, bytes);
    if (written)
        refreshDesktopDatabase();
    return written && iconWritten;
}

bool DesktopFileTypes::installApplication()
{
    if (!programCanBeStarted())
        return false;
    // The menu entry claims no file type: a type an entry of the user's own
    // folders claims becomes its default wherever none is set, and the
    // associations are made by the options' types alone.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Tolvane\n"
                                         "GenericName=Subtitle Editor\n"
                                         "Comment=Edit, verify and retime film subtitles\n"
                                         "Exec=%1\n"
                                         "Icon=%2\n"
                                         "Terminal=false\n"
                                         "Categories=AudioVideo;Video;Qt;\n")
                              .arg(execLine(), escapedValue(iconPath()));
    const bool iconWritten = writeIcon();
    const bool written = writeUserFile(menuEntryPath(), entry.toUtf8());
    if (written)
        refreshDesktopDatabase();
    return iconWritten && written;
}

void DesktopFileTypes::refreshDesktopDatabase() const
{
    // Only when the desktop has the tool, and never through a shell.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (tool.isEmpty())
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(tool, {m_folders.dataHome + QStringLiteral("/applications")});
    process.waitForFinished(10000);
}

} // namespace tolvane
