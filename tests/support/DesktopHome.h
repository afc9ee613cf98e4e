/*
 * Redirects this process's environment into a fresh temporary folder and undoes that on
 * destruction. The constructor sends the variables through set(), which notes the old value before
 * each change, and the destructor replays those notes. Tests can redirect further variables with
 * the same set(), and write() and read() handle files by full path.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace tolvane::test {

// A user's home in a temporary folder: HOME, XDG_DATA_HOME and
// XDG_CONFIG_HOME lead into it for the life of the object.
class DesktopHome {
public:
    DesktopHome()
    {
        set("HOME", m_dir.path());
        set("XDG_DATA_HOME", dataHome());
        set("XDG_CONFIG_HOME", configHome());
    }
    ~DesktopHome()
    {
        // Newest first, so a variable set twice ends at its oldest value: with HOME going a, b, c,
        // this restores b and then a.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second.isNull())
                qunsetenv(it->first);
            else
                qputenv(it->first, it->second);
        }
    }
    DesktopHome(const DesktopHome &) = delete;
    DesktopHome &operator=(const DesktopHome &) = delete;

    QString home() const { return m_dir.path(); }
    QString dataHome() const { return m_dir.path() + QStringLiteral("/.local/share"); }
    QString configHome() const { return m_dir.path() + QStringLiteral("/.config"); }
    QString mimeApps() const { return configHome() + QStringLiteral("/mimeapps.list"); }
    QString identifierEntry() const { return dataHome() + QStringLiteral("/applications/tolvane-file.desktop"); }

    // Points a variable elsewhere (or unsets it: an empty value) until the
    // end of the object.
    void set(const char *variable, const QString &value)
    {
        // A null array marks a variable that was not set, so the destructor unsets it instead of
        // leaving it empty.
        m_saved.emplace_back(variable, qEnvironmentVariableIsSet(variable) ? qgetenv(variable) : QByteArray());
        if (value.isEmpty())
            qunsetenv(variable);
        else
            qputenv(variable, QFile::encodeName(value));
    }

    static QString write(const QString &path, const QByteArray &bytes)
    {
        // All but the last part of the path: "/a/b/c.list" creates "/a/b".
        QDir().mkpath(path.section(u'/', 0, -2));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    // Only the pointer to the name is kept, so the name must outlive the object, as a string
    // literal does.
    std::vector<std::pair<const char *, QByteArray>> m_saved;
};

} // namespace tolvane::test
