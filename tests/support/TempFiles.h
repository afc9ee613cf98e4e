/*
 * Gives a test its own folder, which QTemporaryDir removes together with the object, so the paths
 * it hands out are good only while the TempFolder lives.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace tolvane::test {

// A temporary folder that test files are written into.
class TempFolder {
public:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString p = path(name);
        QFile file(p);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return p;
    }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads like an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

} // namespace tolvane::test
