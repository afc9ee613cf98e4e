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

// Offset of the first byte that does not start a valid UTF-8 sequence (an
// overlong form, a surrogate, a value past U+10FFFF, a cut sequence), or -1.
qsizetype firstInvalidUtf8(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0)
                low = 0xA0; // overlong
            else if (b == 0xED)
                high = 0x9F; // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0)
                low = 0x90; // overlong
            else if (b == 0xF4)
                high = 0x8F; // past U+10FFFF
        } else {
            return i;
        }
        if (i + length > n)
            return i;
        for (int k = 1; k < length; ++k) {
            const unsigned char c = static_cast<unsigned char>(bytes[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
                return i;
        }
        i += length;
    }
    return -1;
}

// Index of the first UTF-16 code unit that is a lone surrogate, or of the
// odd byte at the end; -1 when every unit is well paired.
qsizetype firstInvalidUtf16(QByteArrayView bytes, bool littleEndian)
{
    const qsizetype units = bytes.size() / 2;
    const auto unit = [&](qsizetype k) {
        const unsigned a = static_cast<unsigned char>(bytes[2 * k]);
        const unsigned b = static_cast<unsigned char>(bytes[2 * k + 1]);
        return char16_t(littleEndian ? (b << 8 | a) : (a << 8 | b));
    };
    for (qsizetype k = 0; k < units; ++k) {
        const char16_t u = unit(k);
        if (QChar::isHighSurrogate(u)) {
            if (k + 1 < units && QChar::isLowSurrogate(unit(k + 1))) {
                ++k;
                continue;
            }
            return k;
        }
        if (QChar::isLowSurrogate(u))
            return k;
    }
    return bytes.size() % 2 ? units : -1;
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
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF})) {
        const QByteArrayView body = QByteArrayView(bytes).sliced(3);
        bool error = false;
        DecodedText decoded{decodeWith(QStringConverter::Utf8, body, &error), {TextEncoding::Utf8, true}};
        if (error) {
            // Everything before the first bad byte decodes one to one.
            const qsizetype bad = firstInvalidUtf8(body);
            decoded.firstInvalid = bad < 0 ? 0 : QString::fromUtf8(body.first(bad)).size();
        }
        return decoded;
    }
    for (const bool little : {true, false}) {
        if (!startsWith(bytes, little ? std::initializer_list<unsigned char>{0xFF, 0xFE}
                                      : std::initializer_list<unsigned char>{0xFE, 0xFF}))
            continue;
        const QByteArrayView body = QByteArrayView(bytes).sliced(2);
        DecodedText decoded{decodeWith(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, body,
                                       nullptr),
                            {little ? TextEncoding::Utf16LE : TextEncoding::Utf16BE, true}};
        // Every unit before the first bad one is one character.
        decoded.firstInvalid = firstInvalidUtf16(body, little);
        return decoded;
    }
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
