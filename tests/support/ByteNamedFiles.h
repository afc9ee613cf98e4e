#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane::test {

// Files named by raw bytes, for names that are not valid UTF-8: Qt's own file
// calls cannot reach them.

inline bool writeByteNamed(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

// The content, or a null array when the file cannot be read.
inline QByteArray readByteNamed(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray bytes("");
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

// The permission bits, or -1 when the name is missing.
inline int modeOfByteNamed(const QByteArray &path)
{
    struct stat info { };
    return ::stat(path.constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The names in a folder, sorted, without . and ..
inline QList<QByteArray> byteNamedEntries(const QByteArray &folder)
{
    QList<QByteArray> names;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// Removes everything inside the folder, which Qt's own removal cannot reach
// by such names.
inline void removeByteNamedContents(const QByteArray &folder)
{
    for (const QByteArray &name : byteNamedEntries(folder)) {
        const QByteArray path = folder + '/' + name;
        struct stat info { };
        if (::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
            removeByteNamedContents(path);
            ::rmdir(path.constData());
        } else {
            ::unlink(path.constData());
        }
    }
}

} // namespace tolvane::test
