#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

#include <sys/types.h>

namespace tolvane {

// Replaces a file without ever leaving it half written, by a name that may
// hold undecodable bytes (see FileNames.h): the content goes to a new file
// beside it, is flushed to the disk, and only then is renamed over the
// file. Until commit() the file is untouched; a write that is never
// committed leaves nothing behind. Links are followed: the file a link leads
// to is replaced and the link stays. A file its owner may not write, and
// anything but a regular file (a folder, a pipe, a device), is refused.
class SafeFileWrite {
public:
    explicit SafeFileWrite(const QString &name);
    ~SafeFileWrite();
    SafeFileWrite(const SafeFileWrite &) = delete;
    SafeFileWrite &operator=(const SafeFileWrite &) = delete;

    // Writes the whole content aside. The new file gets the given
    // permission bits, or else those of the file it will replace (a new
    // name: the usual ones of a new file).
    bool write(const QByteArray &bytes, std::optional<QFileDevice::Permissions> permissions = std::nullopt);
    // Puts what write() wrote in place of the file.
    bool commit();

private:
    bool openNamed(mode_t mode);
    void discard();

    QByteArray m_target;
    // The new file between write() and commit(): open and still without a
    // name where the file system allows it (a crash then leaves nothing
    // behind); otherwise written, closed and named m_written.
    int m_fd = -1;
    QByteArray m_written;
};

} // namespace tolvane
