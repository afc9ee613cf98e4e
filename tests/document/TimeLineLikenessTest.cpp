/*
 * Compares IsSubRipTimeLine with a plain version of the same score on 20000 generated lines, half
 * of them edited from a perfect time line and half random. The seed is fixed, so a failure comes
 * back with the same line.
 */
#include "document/KindDetection.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

using namespace tolvane;

namespace {

// The likeness score written out as the rule states it.
bool literalTimeLine(const QString &line)
{
    const qsizetype len = line.size();
    // This also keeps len from being zero in the division below.
    if (len < 7)
        return false;
    int d = 0, c = 0, p = 0, s = 0, h = 0, g = 0, o = 0;
    for (QChar ch : line) {
        if (ch >= u'0' && ch <= u'9')
            ++d;
        else if (ch == u':')
            ++c;
        else if (ch == u',' || ch == u'.')
            ++p;
        else if (ch == u' ')
            ++s;
        else if (ch == u'-')
            ++h;
        else if (ch == u'>')
            ++g;
        else
            ++o;
    }
    // The perfect line of 29 characters scores 29 here, thus 75 points, and 25 more for its arrow
    // at position 14: 100 in all. A letter appended makes len 30 and takes off 75 / 30 = 2.5.
    const int shape = 29 - std::abs(d - 18) - std::abs(c - 4) - std::abs(p - 2) - std::abs(s - 2)
        - std::abs(h - 2) - std::abs(g - 1);
    // Without an arrow indexOf gives -1 and position 0, which earns no points for place; past
    // position 28 the points turn negative.
    const int position = int(line.indexOf(QStringLiteral("-->"))) + 1;
    const double score = shape * 75.0 / 29.0 - o * 75.0 / len + (14.0 - std::abs(position - 14)) * 25.0 / 14.0;
    return score >= 50.0;
}

} // namespace

// Random lines near the shape of a time line, with text characters mixed
// in, so that both outcomes and the part-way give-up on text lines occur.
TEST(KindDetection, TimeLineLikenessMatchesTheRule)
{
    std::mt19937 random(7);
    const QString alphabet = QStringLiteral("0123456789:,. ->abcXYZ|{}");
    const QString perfect = QStringLiteral("00:00:01,000 --> 00:00:04,000");
    int timeLines = 0;
    for (int round = 0; round < 20000; ++round) {
        QString line;
        if (round % 2 == 0) {
            line = perfect;
            for (int edits = int(random() % 12); edits > 0; --edits) {
                // at may equal the length, where there is nothing to overwrite, so such an edit
                // always appends.
                const int at = int(random() % (line.size() + 1));
                const QChar ch = alphabet[int(random() % alphabet.size())];
                if (random() % 2 && at < line.size())
                    line[at] = ch;
                else
                    line.insert(at, ch);
            }
        } else {
            for (int n = int(random() % 40); n > 0; --n)
                line += alphabet[int(random() % alphabet.size())];
        }
        const bool expected = literalTimeLine(line);
        timeLines += expected;
        ASSERT_EQ(IsSubRipTimeLine(line), expected) << line.toStdString();
    }
    EXPECT_GT(timeLines, 1000);
    EXPECT_LT(timeLines, 19000);
}
