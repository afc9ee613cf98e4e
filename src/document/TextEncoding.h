#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

// The encoding a subtitle file was read in; it is written back the same way.
struct TextEncoding {
    enum Kind {
        Windows1250,
        Utf8,
        Utf16LE,
        Utf16BE,
        Windows1251,
        Windows1252,
        Windows1253,
        Windows1254,
        Windows1257,
        Iso8859_2,
        Iso8859_15,
        Koi8R,
    };
    Kind kind = Windows1250;
    bool byteOrderMark = false;

    bool operator==(const TextEncoding &) const = default;

    // One byte per character.
    bool isEightBit() const { return kind != Utf8 && kind != Utf16LE && kind != Utf16BE; }
};

// Every encoding a file may be read and written in, in the order they are
// offered: the Unicode ones first, then the 8-bit code pages.
const QList<TextEncoding> &knownEncodings();

// The name shown to the user and taken on the command line: "UTF-8",
// "UTF-8 BOM", "UTF-16LE", "UTF-16BE", "Windows-1250", "ISO-8859-2", "KOI8-R".
QString encodingName(TextEncoding encoding);

// The encoding of that name, compared without regard to case; "utf8-bom",
// "cp1251" and "windows1251" are taken too. UTF-16 is always with its mark.
std::optional<TextEncoding> encodingNamed(QStringView name);

// Which 8-bit encoding a file without byte-order mark that is not valid
// UTF-8 is read in: a fixed one, or a guess from the bytes.
struct FallbackEncoding {
    bool automatic = false;
    TextEncoding::Kind kind = TextEncoding::Windows1250;

    bool operator==(const FallbackEncoding &) const = default;
};

// "automatic" or the name of an 8-bit encoding; as the configuration file
// keeps it.
QString fallbackEncodingName(FallbackEncoding fallback);
std::optional<FallbackEncoding> fallbackEncodingNamed(QStringView name);

struct DecodedText {
    QString text;
    TextEncoding encoding;
    // Where in text the first bytes stand that the encoding could not read
    // (each such run became U+FFFD); -1 when every byte was read.
    qsizetype firstInvalid = -1;
};

// UTF-8, UTF-16LE or UTF-16BE when the bytes start with that byte-order
// mark; UTF-8 when they are valid UTF-8 holding non-ASCII bytes; otherwise
// the fallback encoding, one character per byte. Only a byte-order mark can
// declare an encoding the bytes then do not follow.
DecodedText decodeText(const QByteArray &bytes, FallbackEncoding fallback = {});

// The bytes read in the given encoding, whatever they look like. A
// byte-order mark of that encoding at the start is taken as its mark and
// kept for writing.
DecodedText decodeTextAs(const QByteArray &bytes, TextEncoding encoding);

// The text in the given encoding, with its byte-order mark; nothing when
// the encoding cannot hold a character. badPosition, when given, receives
// the 0-based position of the first such character.
std::optional<QByteArray> encodeText(const QString &text, TextEncoding encoding,
                                     int *badPosition = nullptr);

// Up to max different characters of text that the encoding cannot hold, in
// the order they first occur, one blank between them.
QString charactersNotHeld(const QString &text, TextEncoding encoding, int max = 5);

} // namespace tolvane
