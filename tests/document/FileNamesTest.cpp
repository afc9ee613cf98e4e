// File names as bytes: undecodable bytes are held as U+DC00 + byte and go
// back to the same bytes; valid UTF-8 is the string Qt itself makes.

#include "document/FileNames.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// Byte E9 becomes U+DCE9, spelled out here so that the expected names don't come from the code
// under test.
QChar held(char16_t byte)
{
    return QChar(char16_t(0xDC00 + byte));
}

} // namespace

TEST(FileNames, ValidUtf8IsWhatQtMakesOfIt)
{
    // The last name is the replacement character U+FFFD itself, properly encoded. It must pass as
    // an ordinary letter and not be taken for a sign of failed decoding.
    for (const QByteArray &bytes :
         {QByteArray(""), QByteArray("/tmp/film.sub"), QByteArray("caf\xC3\xA9.srt"),
          QByteArray("\xE2\x82\xAC \xF0\x9F\x8E\xAC.sub"), QByteArray("\xEF\xBF\xBD")}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_EQ(decodedFileName(bytes), QFile::decodeName(bytes));
        EXPECT_EQ(encodedFileName(QFile::decodeName(bytes)), bytes);
    }
}

TEST(FileNames, UndecodableBytesAreHeldAndGoBack)
{
    // A bad sequence is held byte by byte, never as one unit: ED A0 80 gives three. C0 AF must not
    // be read as the slash it spells in overlong form, which would split the name into folders. In
    // the last case the film sign is the pair D83C DFAC, whose low half must stay with its partner
    // while the DCE9 behind it goes back to a single byte.
    struct Case {
        const char *label;
        QByteArray bytes;
        QString name;
    } cases[] = {
        {"Latin-1 letter", "caf\xE9", QStringLiteral("caf") + held(0xE9)},
        {"lead byte without its follower", "\xC3(", QString(held(0xC3)) + u'('},
        {"lone follower", "a\x80", QStringLiteral("a") + held(0x80)},
        {"overlong slash", "\xC0\xAF", QString(held(0xC0)) + held(0xAF)},
        {"encoded surrogate", "\xED\xA0\x80", QString(held(0xED)) + held(0xA0) + held(0x80)},
        {"above U+10FFFF", "\xF4\x90\x80\x80", QString(held(0xF4)) + held(0x90) + held(0x80) + held(0x80)},
        {"cut off at the end", "x\xE2\x82", QStringLiteral("x") + held(0xE2) + held(0x82)},
        {"beside valid letters", "\xFF\xC3\xA9\xFE", QString(held(0xFF)) + u'\u00E9' + held(0xFE)},
        {"beside a pair", "\xF0\x9F\x8E\xAC\xE9", QStringLiteral("\U0001F3AC") + held(0xE9)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(decodedFileName(c.bytes), c.name);
        EXPECT_EQ(encodedFileName(c.name), c.bytes);
    }
}

TEST(FileNames, AbsoluteNamesAreCleanedAsStrings)
{
    // The "." part is dropped and "b/.." cancels out, which leaves "/a/", the held byte and
    // "/c.sub". None of these folders needs to exist, as the name is worked out without the disk.
    const QString name = QStringLiteral("/a/") + held(0xE9) + QStringLiteral("/./b/../c.sub");
    EXPECT_EQ(absoluteFileName(name), QStringLiteral("/a/") + held(0xE9) + QStringLiteral("/c.sub"));
    // An empty name stays empty; it must not turn into the current folder.
    EXPECT_EQ(absoluteFileName(QString()), QString());
    EXPECT_EQ(absoluteFileName(QStringLiteral("x.sub")), currentFolder() + QStringLiteral("/x.sub"));
}

TEST(FileNames, LocalFileOfAUrlKeepsPercentEncodedBytes)
{
    // For these the answer must be the same as Qt's own. A literal percent sign, written as %25 in
    // the URL, comes back as one sign, and a web address gives no local name.
    for (const QUrl &url :
         {QUrl::fromLocalFile(QStringLiteral("/tmp/caf\u00E9 100%.sub")),
          QUrl::fromLocalFile(QStringLiteral("/tmp/\U0001F3AC.srt")), QUrl(QStringLiteral("https://x/y")),
          QUrl(QStringLiteral("file://host/share/a.sub"))}) {
        SCOPED_TRACE(url.toString().toStdString());
        EXPECT_EQ(fileNameOfUrl(url), url.toLocalFile());
    }
    // E9 followed by a space is not valid UTF-8, so the byte is held, while %20 in the same name
    // is decoded to a plain space.
    EXPECT_EQ(fileNameOfUrl(QUrl::fromEncoded("file:///tmp/caf%E9%20x.sub")),
              QStringLiteral("/tmp/caf") + held(0xE9) + QStringLiteral(" x.sub"));
}
