#pragma once

#include <QByteArray>
#include <QString>

namespace tolvane {

// The content of a file about to be replaced, kept beside it under a free
// name until the replacement is known to stay: restore() puts it back in
// place, and otherwise it is removed when this object goes. The file is
// named by its final name (no link; see finalLinkTarget).
class FileKeptAside {
public:
    explicit FileKeptAside(const QString &path);
    ~FileKeptAside();
    FileKeptAside(const FileKeptAside &) = delete;
    FileKeptAside &operator=(const FileKeptAside &) = delete;

    // Whether the content could be kept.
    bool kept() const { return !m_aside.isEmpty(); }
    // Puts the kept content back under the file's name.
    bool restore();

private:
    QByteArray m_path;
    QByteArray m_aside;
};

} // namespace tolvane
