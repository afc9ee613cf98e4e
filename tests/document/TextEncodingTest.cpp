#include "document/TextEncoding.h"
#include "document/CharacterClasses.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace tolvane;

TEST(TextEncoding, Windows1250TableMatchesTheSystemDecoder)
{
    QStringDecoder reference("windows-1250");
    ASSERT_TRUE(reference.isValid());
    for (int b = 0; b < 256; ++b) {
        // The five bytes the code page leaves undefined are kept as C1
        // controls so that they survive a save.
        if (b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98) {
            EXPECT_EQ(windows1250Char(uchar(b)).unicode(), b);
            continue;
        }
        const char byte = char(b);
        const QString expected = reference.decode(QByteArrayView(&byte, 1));
        // ASSERT rather than EXPECT: the next lines read expected[0], which an empty result does
        // not have.
        ASSERT_EQ(expected.size(), 1);
        EXPECT_EQ(windows1250Char(uchar(b)), expected[0]) << b;
        EXPECT_EQ(windows1250Byte(expected[0]), b) << b;
    }
    EXPECT_EQ(windows1250Byte(QChar(0x0416)), -1); // Cyrillic Zhe is not in the code page
}

TEST(TextEncoding, DetectsTheEncodingOfTheBytes)
{
    // The flag beside the encoding tells whether the bytes begin with a byte order mark. Plain
    // ASCII is valid in both UTF-8 and Windows-1250 and is reported as the latter. The UTF-16
    // samples hold zero bytes, so their length of 6 is given; without it QByteArray would stop at
    // the first zero.
    struct Case {
        QByteArray bytes;
        TextEncoding encoding;
        QString text;
    } cases[] = {
        {QByteArray("plain"), {TextEncoding::Windows1250, false}, QStringLiteral("plain")},
        {QByteArray("\xEF\xBB\xBFz\xC5\xBE"), {TextEncoding::Utf8, true}, QString::fromUtf8("zž")},
        {QByteArray("z\xC5\xBE"), {TextEncoding::Utf8, false}, QString::fromUtf8("zž")},
        // Not valid UTF-8: one character per byte in Windows-1250.
        {QByteArray("z\x9E\xE8"), {TextEncoding::Windows1250, false}, QString::fromUtf8("zžč")},
        {QByteArray("\xFF\xFE" "a\0b\0", 6), {TextEncoding::Utf16LE, true}, QStringLiteral("ab")},
        {QByteArray("\xFE\xFF\0a\0b", 6), {TextEncoding::Utf16BE, true}, QStringLiteral("ab")},
    };
    for (const Case &c : cases) {
        const DecodedText decoded = decodeText(c.bytes);
        EXPECT_EQ(decoded.encoding, c.encoding) << c.bytes.toHex().constData();
        EXPECT_EQ(decoded.text, c.text) << c.bytes.toHex().constData();
        const auto back = encodeText(decoded.text, decoded.encoding);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.bytes) << "written back byte for byte";
    }
}

TEST(TextEncoding, RefusesCharactersTheEncodingCannotHold)
{
    int bad = -1;
    EXPECT_FALSE(encodeText(QString::fromUtf8("ab\u0416"), {TextEncoding::Windows1250, false}, &bad));
    EXPECT_EQ(bad, 2);
    const QString loneSurrogate = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    // bad still holds 2 from the call above, so the 1 shows that this call set it.
    EXPECT_FALSE(encodeText(loneSurrogate, {TextEncoding::Utf8, false}, &bad));
    EXPECT_EQ(bad, 1);
    // U+1F600 is two surrogates in UTF-16; as a proper pair they are accepted.
    EXPECT_TRUE(encodeText(QString::fromUtf8("ž\U0001F600"), {TextEncoding::Utf8, false}));
}

// A UTF-16 file of an odd number of bytes: its last byte is no character,
// and stands in the text as U+FFFD where the first bytes not read point.
TEST(TextEncoding, AnOddLastByteOfUtf16IsAReplacementCharacter)
{
    const QString replacement(QChar::ReplacementCharacter);
    struct Case {
        QByteArray bytes;
        TextEncoding encoding;
        QString text;
        qsizetype firstInvalid;
    };
    const Case cases[] = {
        {QByteArray("s"), {TextEncoding::Utf16LE, true}, replacement, 0},
        {QByteArray("s"), {TextEncoding::Utf16BE, true}, replacement, 0},
        {QByteArray("\xFF\xFE" "A\0" "B", 5), {TextEncoding::Utf16LE, true}, QStringLiteral("A") + replacement, 1},
        {QByteArray("\xFE\xFF" "\0A" "\0", 5), {TextEncoding::Utf16BE, true}, QStringLiteral("A") + replacement, 1},
    };
    for (const Case &c : cases) {
        const DecodedText asChosen = decodeTextAs(c.bytes, c.encoding);
        EXPECT_EQ(asChosen.text, c.text) << c.bytes.toHex(' ').constData();
        EXPECT_EQ(asChosen.firstInvalid, c.firstInvalid) << c.bytes.toHex(' ').constData();
        if (c.bytes.size() > 1) {
            const DecodedText detected = decodeText(c.bytes);
            EXPECT_EQ(detected.text, c.text) << c.bytes.toHex(' ').constData();
            EXPECT_EQ(detected.firstInvalid, c.firstInvalid) << c.bytes.toHex(' ').constData();
        }
    }
}

// After the file's own mark, a second one is the character U+FEFF of the
// text: it is kept, and so written back.
TEST(TextEncoding, ASecondByteOrderMarkIsTheTextsOwnCharacter)
{
    const QString text = QString(QChar(0xFEFF)) + QStringLiteral("A");
    struct Case {
        QByteArray bytes;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "A"), {TextEncoding::Utf8, true}},
        {QByteArray("\xFF\xFE\xFF\xFE" "A\0", 6), {TextEncoding::Utf16LE, true}},
        {QByteArray("\xFE\xFF\xFE\xFF" "\0A", 6), {TextEncoding::Utf16BE, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.toHex(' ').constData());
        const DecodedText detected = decodeText(c.bytes);
        EXPECT_EQ(detected.text, text);
        EXPECT_EQ(detected.encoding, c.encoding);
        EXPECT_EQ(decodeTextAs(c.bytes, c.encoding).text, text);
        EXPECT_EQ(encodeText(detected.text, detected.encoding), std::optional<QByteArray>(c.bytes));
    }
    // The place of a bad byte after it counts that character too.
    const DecodedText bad = decodeText(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a\xF7" "b"));
    EXPECT_EQ(bad.text, QString(QChar(0xFEFF)) + u'a' + QChar::ReplacementCharacter + u'b');
    EXPECT_EQ(bad.firstInvalid, 2);
}

TEST(CharacterClasses, TextCharacters)
{
    // Being a letter is not enough: ß is out, while the space and the tilde are in.
    struct Case {
        char16_t ch;
        bool text;
    } cases[] = {
        {u'a', true},   {u' ', true},    {u'~', true},   {u'+', false},  {u'=', false},
        {u'\t', false}, {0x7F, false},   {0x0160, true}, // Š, byte 138
        {0x00DF, false},                                 // ß, byte 223 is left out
        {0x20AC, false},                                 // €, byte 128
        {0x017E, true},                                  // ž, byte 158
        {0x00D7, false},                                 // ×, byte 215
        {0x0416, true},                                  // Cyrillic letter, outside the code page
        {0x4E2D, true},                                  // CJK ideograph
        {0x2605, false},                                 // a star symbol
    };
    for (const Case &c : cases)
        EXPECT_EQ(isTextCharacter(QChar(c.ch)), c.text) << int(c.ch);
}

// Whatever encoding a file is read in, a file whose bytes were all read is
// written back as those bytes (UTF-16 with its mark put in front).
TEST(TextEncoding, EveryEncodingWritesBackTheBytesItReadWhole)
{
    for (const QByteArray &bytes : {QByteArray("\xEF\xBB\xBF"), QByteArray("\xEF\xBB\xBF" "a"),
                                    QByteArray("\xFF\xFE"), QByteArray("\xFE\xFF")}) {
        for (const TextEncoding &encoding : knownEncodings()) {
            SCOPED_TRACE((bytes.toHex(' ') + " as " + encodingName(encoding).toUtf8()).constData());
            const DecodedText decoded = decodeTextAs(bytes, encoding);
            if (decoded.firstInvalid >= 0)
                continue;
            const std::optional<QByteArray> written = encodeText(decoded.text, decoded.encoding);
            ASSERT_TRUE(written.has_value());
            const QByteArray mark = decoded.encoding.kind == TextEncoding::Utf16LE ? QByteArray("\xFF\xFE")
                : decoded.encoding.kind == TextEncoding::Utf16BE                   ? QByteArray("\xFE\xFF")
                                                                                   : QByteArray();
            EXPECT_TRUE(*written == bytes || (!bytes.startsWith(mark) && *written == mark + bytes))
                << written->toHex(' ').constData();
        }
    }
}
