#include "document/TextEncoding.h"

#include "document/CharacterClasses.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tolvane {

namespace {

bool startsWith(const QByteArray &bytes, std::initializer_list<unsigned char> mark)
{
    if (bytes.size() < qsizetype(mark.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char b : mark) {
        if (static_cast<unsigned char>(bytes[i++]) != b)
            return false;
    }
    return true;
}

bool hasNonAscii(const QByteArray &bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes, bool *error)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (error)
        *error = decoder.hasError();
    return text;
}

QString decodeWindows1250(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char c : bytes)
        *out++ = windows1250Char(static_cast<unsigned char>(c));
    return text;
}

} // namespace

DecodedText decodeText(const QByteArray &bytes)
{
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return {decodeWith(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3), nullptr),
                {TextEncoding::Utf8, true}};
    if (startsWith(bytes, {0xFF, 0xFE}))
        return {decodeWith(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2), nullptr),
                {TextEncoding::Utf16LE, true}};
    if (startsWith(bytes, {0xFE, 0xFF}))
        return {decodeWith(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2), nullptr),
                {TextEncoding::Utf16BE, true}};
    if (hasNonAscii(bytes)) {
        bool error = false;
        QString text = decodeWith(QStringConverter::Utf8, bytes, &error);
        if (!error)
            return {text, {TextEncoding::Utf8, false}};
    }
    return {decodeWindows1250(bytes), {TextEncoding::Windows1250, false}};
}

std::optional<QByteArray> encodeText(const QString &text, TextEncoding encoding, int *badPosition)
{
    QByteArray out;
    switch (encoding.kind) {
    case TextEncoding::Windows1250: {
        out.resize(text.size());
        char *p = out.data();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const int b = windows1250Byte(text[i]);
            if (b < 0) {
                if (badPosition)
                    *badPosition = int(i);
                return std::nullopt;
            }
            *p++ = static_cast<char>(b);
        }
        return out;
    }
    case TextEncoding::Utf8:
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        // A lone surrogate cannot be written in any Unicode encoding.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar ch = text[i];
            const bool paired = ch.isHighSurrogate()
                ? (i + 1 < text.size() && text[i + 1].isLowSurrogate())
                : !ch.isLowSurrogate() || (i > 0 && text[i - 1].isHighSurrogate());
            if (!paired) {
                if (badPosition)
                    *badPosition = int(i);
                return std::nullopt;
            }
        }
        const auto kind = encoding.kind == TextEncoding::Utf8 ? QStringConverter::Utf8
            : encoding.kind == TextEncoding::Utf16LE          ? QStringConverter::Utf16LE
                                                              : QStringConverter::Utf16BE;
        QStringEncoder encoder(kind, encoding.byteOrderMark ? QStringConverter::Flag::WriteBom
                                                            : QStringConverter::Flag::Stateless);
        out = encoder.encode(text);
        return out;
    }
    }
    return std::nullopt;
}

} // namespace tolvane
