#include "document/TextBuilder.h"

#include <gtest/gtest.h>

#include <QString>

namespace tolvane {
namespace {

// A guess that is far too small still gives the whole text: the room grows
// as the pieces come, whatever their sizes.
TEST(TextBuilder, GrowsPastAShortGuess)
{
    for (const qsizetype guess : {0, 1, 17, 100000}) {
        TextBuilder builder(guess);
        QString expected;
        for (int i = 0; i < 2000; ++i) {
            const QString piece = QString(i % 37, QChar(u'a' + i % 26));
            builder.append(piece);
            builder.append(u'|');
            builder.appendLineBreak();
            expected += piece + QStringLiteral("|\r\n");
        }
        EXPECT_EQ(builder.size(), expected.size());
        EXPECT_EQ(builder.take(), expected) << "guess " << guess;
    }
}

// Given the text it is likely to rewrite, the builder gives the same text as
// without it, and hands back that very text (no copy) only when every piece
// agreed with all of it, and only when that text holds its characters.
TEST(TextBuilder, KeepsTheLikelyTextOnlyWhenTheRewriteEqualsIt)
{
    const QStringList pieces = {QStringLiteral("1"), QStringLiteral("00:00:01,000 --> 00:00:02,000"),
                                QStringLiteral("Hello|there"), QString(), QStringLiteral("2")};
    const auto write = [&pieces](TextBuilder &builder) {
        for (const QString &piece : pieces) {
            builder.append(piece);
            builder.append(u'.');
            builder.appendLineBreak();
        }
    };
    TextBuilder plain(0);
    write(plain);
    const QString written = plain.take();

    struct Case {
        const char *name;
        QString likely;
        bool shared;
    };
    QString changedInTheMiddle = written;
    changedInTheMiddle[40] = u'X';
    QString changedInTheLastUnit = written;
    changedInTheLastUnit.back() = u'\r';
    const Case cases[] = {
        {"equal", written, true},
        // A view would be lost with the text it views: never handed on.
        {"a view of an equal text", QString::fromRawData(written.constData(), written.size()), false},
        {"one unit differs in the middle", changedInTheMiddle, false},
        {"the last unit differs", changedInTheLastUnit, false},
        {"longer", written + QStringLiteral("3\r\n"), false},
        {"shorter", written.first(written.size() - 3), false},
        {"empty", QString(), false},
        {"another text", QStringLiteral("{1}{2}Hello"), false},
    };
    for (const Case &c : cases) {
        for (const qsizetype guess : {0, 10000}) {
            TextBuilder builder(guess, c.likely);
            write(builder);
            EXPECT_EQ(builder.size(), written.size()) << c.name;
            const QString result = builder.take();
            EXPECT_EQ(result, written) << c.name << ", guess " << guess;
            EXPECT_EQ(result.constData() == c.likely.constData(), c.shared) << c.name;
        }
    }
}

} // namespace
} // namespace tolvane
