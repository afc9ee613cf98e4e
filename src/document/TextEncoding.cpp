#include "document/TextEncoding.h"

#include "document/CharacterClasses.h"
#include "document/EncodingGuess.h"
#include "document/TextScan.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <vector>

namespace tolvane {

namespace {

// False for input shorter than the mark, so after a match the callers can slice the mark off
// without a length check.
bool startsWith(const QByteArray &bytes, std::initializer_list<unsigned char> mark)
{
    if (bytes.size() < qsizetype(mark.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char b : mark) {
        // A plain char may be signed, in which case 0xEF would compare as a negative number and
        // never match.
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
    // The file's own mark is taken off before: a mark the bytes still
    // start with is the text's character U+FEFF, which Qt would drop.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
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
        // 0xC0 and 0xC1 could begin nothing but overlong forms, so they fall through to the
        // invalid case with the stray continuation bytes. The bounds low and high apply to the
        // second byte alone: E0 80 80 fails because 0x80 is below 0xA0.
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
        // A sequence cut by the end is reported at its lead byte; checking here also keeps the
        // loop below inside the bytes.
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
    // Bytes are put together by hand, so the result does not depend on the machine's byte order:
    // 3D D8 read as little endian gives 0xD83D.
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
    // With 3 bytes there is 1 whole unit, and the odd byte is reported as index 1, just after it.
    return bytes.size() % 2 ? units : -1;
}

struct EncodingInfo {
    TextEncoding encoding;
    QStringView name;
    const char *libraryName; // for the 8-bit ones, as the converter knows it
};

// Order matters: infoOf takes the first entry of a kind, so plain UTF-8 must precede the one with
// a mark, and its last resort is index 4, which must stay Windows-1250. A null library name marks
// the encodings that get no code page table.
constexpr EncodingInfo Encodings[] = {
    {{TextEncoding::Utf8, false}, u"UTF-8", nullptr},
    {{TextEncoding::Utf8, true}, u"UTF-8 BOM", nullptr},
    {{TextEncoding::Utf16LE, true}, u"UTF-16LE", nullptr},
    {{TextEncoding::Utf16BE, true}, u"UTF-16BE", nullptr},
    {{TextEncoding::Windows1250, false}, u"Windows-1250", "windows-1250"},
    {{TextEncoding::Windows1251, false}, u"Windows-1251", "windows-1251"},
    {{TextEncoding::Windows1252, false}, u"Windows-1252", "windows-1252"},
    {{TextEncoding::Windows1253, false}, u"Windows-1253", "windows-1253"},
    {{TextEncoding::Windows1254, false}, u"Windows-1254", "windows-1254"},
    {{TextEncoding::Windows1257, false}, u"Windows-1257", "windows-1257"},
    {{TextEncoding::Iso8859_2, false}, u"ISO-8859-2", "ISO-8859-2"},
    {{TextEncoding::Iso8859_15, false}, u"ISO-8859-15", "ISO-8859-15"},
    {{TextEncoding::Koi8R, false}, u"KOI8-R", "KOI8-R"},
};

const EncodingInfo &infoOf(TextEncoding::Kind kind)
{
    for (const EncodingInfo &info : Encodings) {
        if (info.encoding.kind == kind)
            return info;
    }
    return Encodings[4];
}

// Sizes an array indexed by kind, so Koi8R has to remain the highest kind value.
constexpr int KindCount = TextEncoding::Koi8R + 1;

// An 8-bit code page as two tables, taken once from the system's converter:
// decoding and encoding are then a look-up per character, and what a byte
// reads as always writes back as that byte.
struct CodePage {
    char16_t toUnicode[256] = {}; // U+FFFD where the code page has no character
    // The byte of each UTF-16 unit from U+0080 on; 0 where the code page
    // has none (byte 0 is U+0000, below the table's use).
    std::vector<uchar> fromUnicode;
};

// For 8-bit kinds only: the other slots keep an empty fromUnicode, which encodeEightBit would
// index out of range. All pages are built together at the first call, and later calls just index
// the array.
const CodePage &codePage(TextEncoding::Kind kind)
{
    static const std::array<CodePage, KindCount> pages = [] {
        std::array<CodePage, KindCount> built;
        for (const EncodingInfo &info : Encodings) {
            if (!info.libraryName)
                continue;
            CodePage &page = built[info.encoding.kind];
            // One entry for each possible UTF-16 unit, so the encoder can index with any character
            // without a range check.
            page.fromUnicode.assign(0x10000, 0);
            for (int b = 0; b < 256; ++b) {
                QStringDecoder decoder(info.libraryName, QStringConverter::Flag::Stateless);
                const char byte = char(b);
                const QString one = decoder.decode(QByteArrayView(&byte, 1));
                // A byte counts as read only if it gives exactly one unit other than U+FFFD.
                // U+FFFD therefore never gets an entry in fromUnicode, and a text holding it is
                // refused on encoding.
                bool read = decoder.isValid() && !decoder.hasError() && one.size() == 1
                    && one[0].unicode() != 0xFFFD;
                page.toUnicode[b] = read ? one[0].unicode() : char16_t(0xFFFD);
                // A Qt built without ICU knows no code page by name; the
                // default one, which the character classes hold anyway, must
                // still read every file.
                if (!decoder.isValid() && info.encoding.kind == TextEncoding::Windows1250) {
                    page.toUnicode[b] = windows1250Char(uchar(b)).unicode();
                    read = true;
                }
                // ASCII is left out because encodeEightBit copies it directly. For Windows-1252,
                // byte 0x80 reads as the euro sign, so fromUnicode[0x20AC] becomes 0x80.
                if (read && b >= 0x80)
                    page.fromUnicode[page.toUnicode[b]] = uchar(b);
            }
        }
        return built;
    }();
    return pages[kind];
}

// Each byte gives exactly one UTF-16 unit, so the text is as long as the input and a byte offset
// is also a character position.
DecodedText decodeEightBit(QByteArrayView bytes, TextEncoding encoding)
{
    const CodePage &page = codePage(encoding.kind);
    DecodedText decoded{QString(bytes.size(), Qt::Uninitialized), encoding};
    QChar *out = decoded.text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char16_t c = page.toUnicode[static_cast<unsigned char>(bytes[i])];
        if (c == 0xFFFD && decoded.firstInvalid < 0)
            decoded.firstInvalid = i;
        out[i] = QChar(c);
    }
    return decoded;
}

// One byte per unit, or nothing at all. A character beyond U+FFFF is refused at its high
// surrogate, since no code page has an entry for it. badPosition is written only on failure.
std::optional<QByteArray> encodeEightBit(const QString &text, TextEncoding::Kind kind, int *badPosition)
{
    const CodePage &page = codePage(kind);
    QByteArray out(text.size(), Qt::Uninitialized);
    char *p = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            *p++ = char(c);
            continue;
        }
        const uchar byte = page.fromUnicode[c];
        if (byte == 0) {
            if (badPosition)
                *badPosition = int(i);
            return std::nullopt;
        }
        *p++ = char(byte);
    }
    return out;
}

DecodedText decodeUtf8(QByteArrayView body, bool mark)
{
    bool error = false;
    DecodedText decoded{decodeWith(QStringConverter::Utf8, body, &error), {TextEncoding::Utf8, mark}};
    if (error) {
        // Everything before the first bad byte decodes one to one.
        const qsizetype bad = firstInvalidUtf8(body);
        decoded.firstInvalid = bad < 0 ? 0 : decodeWith(QStringConverter::Utf8, body.first(bad), nullptr).size();
    }
    return decoded;
}

// The converter passes a half of a surrogate pair through as it is; no
// encoding can write it back, so it becomes U+FFFD as other bad bytes do.
void replaceUnpairedSurrogates(QString &text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (ch.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
}

DecodedText decodeUtf16(QByteArrayView body, bool little)
{
    DecodedText decoded{decodeWith(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, body, nullptr),
                        {little ? TextEncoding::Utf16LE : TextEncoding::Utf16BE, true}};
    // Every unit before the first bad one is one character.
    decoded.firstInvalid = firstInvalidUtf16(body, little);
    if (decoded.firstInvalid >= 0)
        replaceUnpairedSurrogates(decoded.text);
    // The decoder gives nothing for a single odd byte; it stands for bytes
    // not read as every other run does.
    if (body.size() % 2 && decoded.text.size() == body.size() / 2)
        decoded.text += QChar::ReplacementCharacter;
    return decoded;
}

// The decoders slice off these marks with the literal lengths 3 and 2, which must agree with these
// lists.
const std::initializer_list<unsigned char> Utf8Mark = {0xEF, 0xBB, 0xBF};
const std::initializer_list<unsigned char> Utf16LEMark = {0xFF, 0xFE};
const std::initializer_list<unsigned char> Utf16BEMark = {0xFE, 0xFF};

} // namespace

const QList<TextEncoding> &knownEncodings()
{
    static const QList<TextEncoding> list = [] {
        QList<TextEncoding> all;
        for (const EncodingInfo &info : Encodings)
            all.append(info.encoding);
        return all;
    }();
    return list;
}

QString encodingName(TextEncoding encoding)
{
    for (const EncodingInfo &info : Encodings) {
        if (info.encoding == encoding)
            return info.name.toString();
    }
    // UTF-16 is only ever written with its mark; an 8-bit one never has one.
    return infoOf(encoding.kind).name.toString();
}

// Accepts loose spellings by bringing the name to the lower-case, hyphenated form of the table's
// names. Each name encodingName returns is found again.
std::optional<TextEncoding> encodingNamed(QStringView name)
{
    QString key = name.trimmed().toString().toLower();
    key.replace(u'_', u'-');
    key.replace(u' ', u'-');
    // These tests expect the hyphens already in place: "UTF8 BOM" has become "utf8-bom" and turns
    // into "utf-8-bom"; "CP1250" has become "cp1250" and turns into "windows-1250". An unlisted
    // number such as cp1259 simply matches nothing below.
    if (key == u"utf8")
        key = QStringLiteral("utf-8");
    else if (key == u"utf8-bom")
        key = QStringLiteral("utf-8-bom");
    else if (key.startsWith(u"cp125"))
        key = QStringLiteral("windows-") + key.mid(2);
    else if (key.startsWith(u"windows125"))
        key = QStringLiteral("windows-") + key.mid(7);
    for (const EncodingInfo &info : Encodings) {
        QString own = info.name.toString().toLower();
        own.replace(u' ', u'-');
        if (own == key)
            return info.encoding;
    }
    return std::nullopt;
}

QString fallbackEncodingName(FallbackEncoding fallback)
{
    return fallback.automatic ? QStringLiteral("automatic") : infoOf(fallback.kind).name.toString();
}

std::optional<FallbackEncoding> fallbackEncodingNamed(QStringView name)
{
    // The kind given here is a filler: decodeText does not read it while automatic is set.
    if (name.trimmed().compare(u"automatic", Qt::CaseInsensitive) == 0)
        return FallbackEncoding{true, TextEncoding::Windows1250};
    const auto encoding = encodingNamed(name);
    // A fallback is used for bytes that failed as UTF-8, so a Unicode encoding is no valid choice.
    if (!encoding || !encoding->isEightBit())
        return std::nullopt;
    return FallbackEncoding{false, encoding->kind};
}

DecodedText decodeText(const QByteArray &bytes, FallbackEncoding fallback)
{
    if (startsWith(bytes, Utf8Mark))
        return decodeUtf8(QByteArrayView(bytes).sliced(3), true);
    if (startsWith(bytes, Utf16LEMark))
        return decodeUtf16(QByteArrayView(bytes).sliced(2), true);
    if (startsWith(bytes, Utf16BEMark))
        return decodeUtf16(QByteArrayView(bytes).sliced(2), false);
    // A pure ASCII file skips the UTF-8 test, which it would always pass, and so takes the
    // fallback's encoding. That decides which characters can be added before a save is refused.
    if (hasNonAscii(bytes)) {
        bool error = false;
        QString text = decodeWith(QStringConverter::Utf8, bytes, &error);
        // One malformed sequence anywhere rejects UTF-8 for the whole file, and the text decoded
        // so far is dropped.
        if (!error)
            return {text, {TextEncoding::Utf8, false}};
    }
    TextEncoding::Kind kind = fallback.kind;
    if (fallback.automatic)
        kind = guessEightBitEncoding(bytes).value_or(TextEncoding::Windows1250);
    return decodeEightBit(bytes, {kind, false});
}

// The caller's encoding is used without any guessing. Its byteOrderMark is ignored: for UTF-8 the
// bytes themselves decide whether a mark is recorded.
DecodedText decodeTextAs(const QByteArray &bytes, TextEncoding encoding)
{
    switch (encoding.kind) {
    case TextEncoding::Utf8: {
        const bool mark = startsWith(bytes, Utf8Mark);
        return decodeUtf8(QByteArrayView(bytes).sliced(mark ? 3 : 0), mark);
    }
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool little = encoding.kind == TextEncoding::Utf16LE;
        const bool mark = startsWith(bytes, little ? Utf16LEMark : Utf16BEMark);
        return decodeUtf16(QByteArrayView(bytes).sliced(mark ? 2 : 0), little);
    }
    default:
        return decodeEightBit(bytes, {encoding.kind, false});
    }
}

std::optional<QByteArray> encodeText(const QString &text, TextEncoding encoding, int *badPosition)
{
    QByteArray out;
    switch (encoding.kind) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        // A lone surrogate cannot be written in any Unicode encoding.
        const qsizetype first = firstSurrogate(text);
        for (qsizetype i = first < 0 ? text.size() : first; i < text.size(); ++i) {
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
        // The mark is put in front by hand: Qt writes none for an empty
        // text, which would then read back in another encoding.
        if (encoding.byteOrderMark) {
            const std::initializer_list<unsigned char> &mark = encoding.kind == TextEncoding::Utf8 ? Utf8Mark
                : encoding.kind == TextEncoding::Utf16LE                                           ? Utf16LEMark
                                                                                                   : Utf16BEMark;
            for (const unsigned char b : mark)
                out.append(char(b));
        }
        QStringEncoder encoder(kind, QStringConverter::Flag::Stateless);
        out += encoder.encode(text);
        return out;
    }
    default:
        return encodeEightBit(text, encoding.kind, badPosition);
    }
}

// Lists up to max different characters, separated by spaces, by encoding the remainder again after
// each refusal. Each round copies and encodes the rest, so the cost grows with the number of
// refused characters, repeats included.
QString charactersNotHeld(const QString &text, TextEncoding encoding, int max)
{
    QStringList found;
    qsizetype from = 0;
    while (found.size() < max && from < text.size()) {
        int bad = -1;
        const QString rest = text.mid(from);
        // Every refusal in encodeText must set the position; with bad left at -1 the loop would
        // not move forward.
        if (encodeText(rest, encoding, &bad))
            break;
        // A pair of surrogates is one character.
        const qsizetype at = from + bad;
        // The position is relative to rest. For "a→b→" in Windows-1250 the first round gives 1;
        // the second starts at 2, again gives 1, and so means index 3, a repeat that is not added.
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
        const QString character = text.mid(at, length);
        if (!found.contains(character))
            found.append(character);
        // Stepping over both halves of a pair keeps the next round from meeting a lone low
        // surrogate.
        from = at + length;
    }
    return found.join(u' ');
}

} // namespace tolvane
