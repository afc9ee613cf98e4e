// Arbitrary bytes through the encoding guess and every encoding the
// program offers. Checked: the bytes read back from their text unchanged
// wherever every byte was read; a byte an encoding cannot read is refused
// when writing, at its place; a text written in an 8-bit encoding reads
// back the same, and one it cannot hold is refused at the first character
// it cannot hold instead of having it replaced.
//
// Input layout: byte 0 chooses the fallback of the detection rule (bit 7
// the guess, else the 8-bit encoding its low bits pick), the rest is the
// file; the same rest read as UTF-16 code units is the text to write.

#include "FuzzCheck.h"
#include "document/EncodingGuess.h"
#include "document/TextEncoding.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace tolvane::fuzz {

namespace {

QList<TextEncoding> eightBitEncodings()
{
    QList<TextEncoding> result;
    for (const TextEncoding &encoding : knownEncodings())
        if (encoding.isEightBit())
            result.append(encoding);
    return result;
}

// The bytes written from their own decoding: the same bytes when all were
// read, else refused where the first unread ones stood.
void checkWrittenBack(const QByteArray &bytes, const DecodedText &decoded)
{
    check(decoded.firstInvalid >= -1 && decoded.firstInvalid < decoded.text.size());
    int bad = -1;
    const std::optional<QByteArray> written = encodeText(decoded.text, decoded.encoding, &bad);
    if (decoded.firstInvalid < 0) {
        check(written.has_value());
        // UTF-16 is always written with its byte-order mark.
        const QByteArray mark = decoded.encoding.kind == TextEncoding::Utf16LE ? QByteArray("\xFF\xFE")
            : decoded.encoding.kind == TextEncoding::Utf16BE                   ? QByteArray("\xFE\xFF")
                                                                               : QByteArray();
        check(*written == bytes || (!bytes.startsWith(mark) && *written == mark + bytes));
        return;
    }
    check(decoded.text[decoded.firstInvalid] == QChar::ReplacementCharacter);
    if (decoded.encoding.isEightBit()) {
        check(!written);
        check(bad == decoded.firstInvalid);
    }
}

void checkEightBitWriting(const QString &text, TextEncoding encoding)
{
    int bad = -1;
    const std::optional<QByteArray> written = encodeText(text, encoding, &bad);
    if (written) {
        check(written->size() == text.size());
        const DecodedText back = decodeTextAs(*written, encoding);
        check(back.firstInvalid < 0);
        check(back.text == text);
        check(charactersNotHeld(text, encoding).isEmpty());
        return;
    }
    check(bad >= 0 && bad < text.size());
    check(encodeText(text.left(bad), encoding).has_value());
    check(!encodeText(text.mid(bad, 1), encoding).has_value());
    check(!charactersNotHeld(text, encoding).isEmpty());
}

void checkUnicodeWriting(const QString &text)
{
    for (const TextEncoding::Kind kind : {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        const TextEncoding encoding{kind, kind != TextEncoding::Utf8};
        int bad = -1;
        const std::optional<QByteArray> written = encodeText(text, encoding, &bad);
        if (!written) {
            check(bad >= 0 && bad < text.size());
            check(text[bad].isSurrogate());
            continue;
        }
        // A text that starts with U+FEFF reads back with it taken for the
        // byte-order mark.
        const DecodedText back = decodeTextAs(*written, encoding);
        check(back.firstInvalid < 0);
        check(back.text == text || (text.startsWith(QChar(0xFEFF)) && back.text == text.mid(1)));
    }
}

} // namespace

} // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tolvane;
    using namespace tolvane::fuzz;
    if (size < 1)
        return 0;
    static const QList<TextEncoding> eightBit = eightBitEncodings();
    FallbackEncoding fallback;
    fallback.automatic = data[0] & 0x80;
    fallback.kind = eightBit[(data[0] & 0x7f) % eightBit.size()].kind;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const std::optional<TextEncoding::Kind> guess = guessEightBitEncoding(bytes);
    check(!guess || TextEncoding{*guess, false}.isEightBit());
    checkWrittenBack(bytes, decodeText(bytes, fallback));
    for (const TextEncoding &encoding : knownEncodings())
        checkWrittenBack(bytes, decodeTextAs(bytes, encoding));

    const QString text(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
    for (const TextEncoding &encoding : eightBit)
        checkEightBitWriting(text, encoding);
    checkUnicodeWriting(text);
    return 0;
}
