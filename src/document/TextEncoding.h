#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tolvane {

// The encoding a subtitle file was read in; it is written back the same way.
struct TextEncoding {
    enum Kind { Windows1250, Utf8, Utf16LE, Utf16BE };
    Kind kind = Windows1250;
    bool byteOrderMark = false;

    bool operator==(const TextEncoding &) const = default;
};

struct DecodedText {
    QString text;
    TextEncoding encoding;
    // Where in text the first bytes stand that the encoding could not read
    // (each such run became U+FFFD); -1 when every byte was read.
    qsizetype firstInvalid = -1;
};

// UTF-8, UTF-16LE or UTF-16BE when the bytes start with that byte-order
// mark; UTF-8 when they are valid UTF-8 holding non-ASCII bytes; otherwise
// Windows-1250, one character per byte. Only a byte-order mark can declare
// an encoding the bytes then do not follow.
DecodedText decodeText(const QByteArray &bytes);

// The text in the given encoding, with its byte-order mark; nothing when
// the encoding cannot hold a character. badPosition, when given, receives
// the 0-based position of the first such character.
std::optional<QByteArray> encodeText(const QString &text, TextEncoding encoding,
                                     int *badPosition = nullptr);

} // namespace tolvane
