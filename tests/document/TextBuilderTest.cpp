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

} // namespace
} // namespace tolvane
