#pragma once

#include <QByteArray>
#include <QString>

namespace tolvane {

// A text kept small while it waits in the history: Latin-1 bytes when every
// character fits one (a subtitle's times and most of its lines), UTF-16
// otherwise, compressed when it is long enough to gain by it. Unpacking
// gives back exactly the characters packed, lone surrogates included.
class PackedText {
public:
    PackedText() = default;
    explicit PackedText(QStringView text);

    QString unpack() const;
    qsizetype length() const { return m_length; }
    // The memory the packed text takes.
    qsizetype bytes() const { return m_bytes.capacity(); }

private:
    QByteArray m_bytes;
    qsizetype m_length = 0;
    bool m_latin1 = false;
    bool m_compressed = false;
};

} // namespace tolvane
