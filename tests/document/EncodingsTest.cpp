// The encodings a file can be read and written in, the names they go by,
// and the automatic guess of an 8-bit one.
#include "document/TextEncoding.h"

#include "support/EncodingSamples.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace tolvane;
using tolvane::test::EncodingSample;
using tolvane::test::encodingSamples;

// Checks each sample both ways, bytes to text and text back to bytes, first with the encoding
// named outright and then with it as the fallback.
TEST(Encodings, EachCodePageReadsItsLettersAndWritesTheSameBytes)
{
    for (const EncodingSample &sample : encodingSamples()) {
        SCOPED_TRACE(sample.language);
        const TextEncoding encoding{sample.kind, false};
        const DecodedText chosen = decodeTextAs(sample.bytes, encoding);
        EXPECT_EQ(chosen.text, sample.text);
        EXPECT_EQ(chosen.encoding, encoding);
        // -1 means that no invalid byte was met; otherwise this is a position counted from 0.
        EXPECT_EQ(chosen.firstInvalid, -1);
        EXPECT_EQ(encodeText(chosen.text, encoding), sample.bytes);

        // Not valid UTF-8 and without a mark: the fallback decides, and by
        // default that is Windows-1250.
        EXPECT_EQ(decodeText(sample.bytes).encoding, (TextEncoding{TextEncoding::Windows1250, false}));
        // The false turns the automatic guess off, so the given code page is used without looking
        // at the letters.
        EXPECT_EQ(decodeText(sample.bytes, {false, sample.kind}).text, sample.text);
    }
}

TEST(Encodings, EveryByteOfEveryCodePageSurvivesASave)
{
    QByteArray allBytes(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        allBytes[b] = char(b);
    for (const TextEncoding &encoding : knownEncodings()) {
        if (!encoding.isEightBit())
            continue;
        SCOPED_TRACE(encodingName(encoding).toStdString());
        const DecodedText decoded = decodeTextAs(allBytes, encoding);
        // The loop below takes the character at index b as the reading of byte b, which holds only
        // while no byte vanishes or becomes two characters.
        ASSERT_EQ(decoded.text.size(), 256) << "one character per byte";
        for (int b = 0; b < 256; ++b) {
            const QChar ch = decoded.text[b];
            if (b < 0x80)
                EXPECT_EQ(ch.unicode(), b) << "ASCII as it is";
            // A byte the code page leaves undefined above the controls is
            // reported; the ones among the controls read as those controls.
            if (ch.unicode() == 0xFFFD) {
                // Windows-1252 leaves 81 undefined, for one, but that byte lies among the
                // controls, reads as U+0081 and can be written back. A replacement character is
                // therefore accepted from A0 upwards only.
                EXPECT_GE(b, 0xA0);
                // U+FFFD no longer tells which byte it came from, so there is no way back to
                // check.
                continue;
            }
            EXPECT_EQ(encodeText(QString(ch), encoding), QByteArray(1, char(b))) << b;
        }
    }
    // Windows-1253 has no letter at D2: the reader says where it met it.
    EXPECT_EQ(decodeTextAs(QByteArray("ab\xD2", 3), {TextEncoding::Windows1253, false}).firstInvalid, 2);
}

TEST(Encodings, Windows1250AgreesWithTheSystemConverter)
{
    // The code page of the character classes and of the default fallback
    // are one: every byte the system converter reads, it reads the same.
    QStringDecoder reference("windows-1250");
    for (int b = 0x80; b < 256; ++b) {
        // The view passed to the decoder points at this variable and copies nothing, so the byte
        // needs a name and a lifetime of its own.
        const char byte = char(b);
        // The empty braces are a default TextEncoding, which this comparison requires to read as
        // Windows-1250.
        EXPECT_EQ(decodeTextAs(QByteArray(1, byte), {}).text, reference.decode(QByteArrayView(&byte, 1))) << b;
    }
}

TEST(Encodings, NamesAreTakenBackWithoutRegardToCase)
{
    // Each name must lead back to the very encoding it was made from, the mark included, so two
    // encodings that differ in the mark alone need different names.
    for (const TextEncoding &encoding : knownEncodings()) {
        const QString name = encodingName(encoding);
        EXPECT_EQ(encodingNamed(name), encoding) << name.toStdString();
        EXPECT_EQ(encodingNamed(name.toLower()), encoding) << name.toStdString();
    }
    // Other spellings that are accepted, and two that are not: an unknown name and an empty one
    // give no value rather than some default.
    struct Alias {
        const char *name;
        std::optional<TextEncoding> encoding;
    } aliases[] = {
        {"utf8", TextEncoding{TextEncoding::Utf8, false}},
        {"utf-8-bom", TextEncoding{TextEncoding::Utf8, true}},
        {"cp1251", TextEncoding{TextEncoding::Windows1251, false}},
        {"windows1252", TextEncoding{TextEncoding::Windows1252, false}},
        {"iso-8859-15", TextEncoding{TextEncoding::Iso8859_15, false}},
        {"koi8-r", TextEncoding{TextEncoding::Koi8R, false}},
        {"latin1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Alias &alias : aliases)
        EXPECT_EQ(encodingNamed(QString::fromLatin1(alias.name)), alias.encoding) << alias.name;

    // The automatic choice still carries a code page, Windows-1250 here, beside its flag.
    EXPECT_EQ(fallbackEncodingNamed(u"Automatic"), (FallbackEncoding{true, TextEncoding::Windows1250}));
    EXPECT_EQ(fallbackEncodingNamed(u"windows-1251"), (FallbackEncoding{false, TextEncoding::Windows1251}));
    EXPECT_EQ(fallbackEncodingNamed(u"UTF-8"), std::nullopt) << "a fallback is an 8-bit encoding";
    EXPECT_EQ(fallbackEncodingName({true, TextEncoding::Windows1250}), QStringLiteral("automatic"));
    // A default fallback is the fixed Windows-1250 and not the automatic guess.
    EXPECT_EQ(fallbackEncodingName({}), QStringLiteral("Windows-1250"));
}

TEST(Encodings, ChosenUnicodeEncodingTakesItsOwnMarkOnly)
{
    // The encoding is chosen without a mark but the bytes have one. The mark is left out of the
    // text and remembered in the encoding that comes back.
    const DecodedText marked = decodeTextAs(QByteArray("\xEF\xBB\xBFz\xC5\xBE"), {TextEncoding::Utf8, false});
    EXPECT_EQ(marked.text, QString::fromUtf8("zž"));
    EXPECT_EQ(marked.encoding, (TextEncoding{TextEncoding::Utf8, true})) << "written back with its mark";
    // The length is given because the text has zero bytes, at the first of which a plain C string
    // would end. Here the mark is asked for but absent, and the first letter must not be lost in
    // its place.
    const DecodedText bare = decodeTextAs(QByteArray("a\0b\0", 4), {TextEncoding::Utf16LE, true});
    EXPECT_EQ(bare.text, QStringLiteral("ab"));
    // A UTF-8 mark read as a code page is three letters.
    EXPECT_EQ(decodeTextAs(QByteArray("\xEF\xBB\xBF" "a"), {TextEncoding::Windows1252, false}).text,
              QString::fromUtf8("ï»¿a"));
}

TEST(Encodings, AutomaticGuessPicksTheCodePageOfTheLanguage)
{
    // The guess is switched on by the flag; the code page beside it is also the one the plain
    // ASCII check further down ends with.
    const FallbackEncoding automatic{true, TextEncoding::Windows1250};
    struct Case {
        const char *language;
        TextEncoding::Kind kind;
    } cases[] = {
        {"Spanish", TextEncoding::Windows1252},
        {"Russian", TextEncoding::Windows1251},
        {"Czech", TextEncoding::Windows1250},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        // A guess needs enough letters to go by, hence the long samples.
        const EncodingSample &sample = test::longSample(c.language);
        const DecodedText decoded = decodeText(sample.bytes, automatic);
        EXPECT_EQ(decoded.encoding, (TextEncoding{c.kind, false}));
        EXPECT_EQ(decoded.text, sample.text);
    }
}

TEST(Encodings, AutomaticGuessNeverOverridesAMarkOrValidUtf8)
{
    const FallbackEncoding automatic{true, TextEncoding::Windows1250};
    const QString russian = test::longSample("Russian").text;
    const QByteArray utf8 = russian.toUtf8();
    // The Cyrillic letters could also be read as bytes of a code page, but bytes that form valid
    // UTF-8 must be settled before any guess is made.
    EXPECT_EQ(decodeText(utf8, automatic).encoding, (TextEncoding{TextEncoding::Utf8, false}));
    EXPECT_EQ(decodeText(utf8, automatic).text, russian);
    // A UTF-8 mark in front of Windows-1252 bytes: the two disagree, and the mark has to win.
    const QByteArray marked = QByteArray("\xEF\xBB\xBF") + test::longSample("Spanish").bytes;
    const DecodedText decoded = decodeText(marked, automatic);
    EXPECT_EQ(decoded.encoding, (TextEncoding{TextEncoding::Utf8, true}));
    EXPECT_GE(decoded.firstInvalid, 0) << "the mark declares UTF-8; the bytes that are not are reported";
    // Plain ASCII is valid UTF-8 as well, yet it is given the 8-bit encoding and not UTF-8.
    EXPECT_EQ(decodeText(QByteArray("plain ASCII"), automatic).encoding.kind, TextEncoding::Windows1250);
}

TEST(Encodings, UnpairedSurrogatesOfUtf16ReadAsReplacementCharacters)
{
    // A UTF-16 text cut inside an emoji, a low half alone, two high halves:
    // each half without its partner becomes U+FFFD, a pair stays one
    // character, and the text can be written in any Unicode encoding.
    const QString emoji = QString::fromUtf16(u"\U0001F600");
    // In the second case DE00 has no high half before it, and the first D83D is followed by
    // another high half, so both are replaced. The second D83D pairs with the DE00 after it and
    // stays an emoji. The first replaced unit is at 0.
    const struct {
        const char16_t *units;
        QString text;
        qsizetype firstInvalid;
    } cases[] = {
        {u"Hi \xD83D", QStringLiteral("Hi \uFFFD"), 3},
        {u"\xDE00x\xD83D\xD83D\xDE00", QStringLiteral("\uFFFDx\uFFFD") + emoji, 0},
        {u"a\xD83D\xDE00" u"b", QStringLiteral("a") + emoji + QStringLiteral("b"), -1},
    };
    for (const auto &c : cases) {
        const QString units = QString::fromUtf16(c.units);
        for (const bool little : {true, false}) {
            SCOPED_TRACE(c.text.toStdString() + (little ? " LE" : " BE"));
            // The mark is what leads decodeText to UTF-16 and tells the byte order: FF FE for
            // little-endian, FE FF for big-endian.
            QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
            for (const QChar unit : units) {
                // The units are split by hand, since an encoder might itself replace a lone half
                // before the reader sees it. D83D becomes 3D D8 in little-endian order and D8 3D
                // in big-endian.
                const char low = char(unit.unicode() & 0xFF);
                const char high = char(unit.unicode() >> 8);
                bytes.append(little ? low : high).append(little ? high : low);
            }
            const DecodedText decoded = decodeText(bytes);
            EXPECT_EQ(decoded.text, c.text);
            // The position counts characters of the text and not bytes: the cut emoji after "Hi "
            // is reported at 3, though it starts at byte 8 with the mark counted.
            EXPECT_EQ(decoded.firstInvalid, c.firstInvalid);
            for (const TextEncoding &encoding : knownEncodings()) {
                if (!encoding.isEightBit())
                    EXPECT_TRUE(encodeText(decoded.text, encoding)) << encodingName(encoding).toStdString();
            }
        }
    }
}
