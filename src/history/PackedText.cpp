#include "history/PackedText.h"

#include <cstring>

namespace tolvane {

namespace {

// Below this many bytes a compressed text would not be much smaller.
constexpr qsizetype CompressFrom = 512;

bool fitsLatin1(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

} // namespace

PackedText::PackedText(QStringView text)
    : m_length(text.size())
    , m_latin1(fitsLatin1(text))
{
    QByteArray raw;
    if (m_latin1) {
        raw = text.toLatin1();
    } else {
        raw.resize(text.size() * qsizetype(sizeof(char16_t)));
        std::memcpy(raw.data(), text.utf16(), raw.size());
    }
    m_compressed = raw.size() >= CompressFrom;
    // The fastest level: a large text is packed as a command runs, and
    // subtitle text shrinks to a third or less at any level.
    m_bytes = m_compressed ? qCompress(raw, 1) : raw;
    m_bytes.squeeze();
}

QString PackedText::unpack() const
{
    const QByteArray raw = m_compressed ? qUncompress(m_bytes) : m_bytes;
    if (m_latin1)
        return QString::fromLatin1(raw);
    return QString(reinterpret_cast<const QChar *>(raw.constData()), raw.size() / qsizetype(sizeof(char16_t)));
}

} // namespace tolvane
