#include "document/TextScan.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <random>

namespace tolvane {
namespace {

// The scans work in runs (65535 units for the count, 1024 for the surrogate
// test): the cases put what they look for on both sides of a run's end and
// more often than a 16-bit sum holds.
TEST(TextScan, CountsEveryOccurrenceAcrossRuns)
{
    struct Case {
        qsizetype size;
        qsizetype every; // a CR at every every-th position
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{65535, 1}, Case{65536, 1}, Case{200001, 1}, Case{200001, 3},
                         Case{131072, 65535}}) {
        QString text(c.size, u'x');
        qsizetype expected = 0;
        for (qsizetype k = 0; k < c.size; k += c.every) {
            text[k] = u'\r';
            ++expected;
        }
        EXPECT_EQ(countOf(text, u'\r'), expected) << c.size << " every " << c.every;
        EXPECT_EQ(countOf(text, u'y'), 0);
    }
}

TEST(TextScan, FindsTheFirstSurrogateOfEitherHalf)
{
    struct Case {
        qsizetype size;
        qsizetype at; // -1: none
        char16_t unit;
    };
    for (const Case c : {Case{0, -1, 0}, Case{5000, -1, 0}, Case{5000, 0, 0xD800}, Case{5000, 1023, 0xDFFF},
                         Case{5000, 1024, 0xDC00}, Case{5000, 4999, 0xDBFF}, Case{2048, 2047, 0xD83D}}) {
        // Units just outside the surrogate range must not count.
        QString text(c.size, QChar(0xD7FF));
        for (qsizetype k = 1; k < c.size; k += 2)
            text[k] = QChar(0xE000);
        if (c.at >= 0) {
            text[c.at] = QChar(c.unit);
            // A later one does not move the answer.
            if (c.at + 1 < c.size)
                text[c.size - 1] = QChar(0xDC00);
        }
        EXPECT_EQ(firstSurrogate(text), c.at) << c.size << " at " << c.at;
    }
}

// Eight units are compared at a time: the cases put the first hit at
// either end of a block, in the tail after the last whole block, behind a
// later hit of another of the three, and nowhere.
TEST(TextScan, FindsTheFirstOfThreeUnits)
{
    struct Case {
        qsizetype size;
        qsizetype at; // -1: none
        char16_t unit;
    };
    for (const Case c : {Case{0, -1, 0}, Case{7, -1, 0}, Case{7, 6, u'\n'}, Case{8, 0, u'\r'}, Case{16, 7, 0x1A},
                         Case{16, 8, u'\n'}, Case{21, 20, u'\r'}, Case{64, 40, 0x1A}}) {
        QString text(c.size, u'a');
        // Neighbours of the three must not count.
        for (qsizetype k = 0; k < c.size; k += 3)
            text[k] = QChar(k % 2 == 0 ? u'\x0b' : u'\x1b');
        if (c.at >= 0) {
            text[c.at] = QChar(c.unit);
            if (c.at + 1 < c.size)
                text[c.size - 1] = u'\n';
        }
        const char16_t *units = QStringView(text).utf16();
        const qsizetype found = firstOfThree(units, units + c.size, u'\n', u'\r', 0x1A) - units;
        EXPECT_EQ(found, c.at < 0 ? c.size : c.at) << c.size << " at " << c.at;
    }
}

// The short search answers as Qt's own search does, for every start.
TEST(TextScan, FindsShortNeedlesAsTheGeneralSearchDoes)
{
    std::mt19937 random(11);
    const QString alphabet = QStringLiteral("<>/bi|a");
    const QStringList needles{"<b>", "</b>", "<", "b>", "bi", "<i><i>", ""};
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int n = int(random() % 24); n > 0; --n)
            text += alphabet[int(random() % alphabet.size())];
        for (const QString &needle : needles) {
            for (qsizetype from = 0; from <= text.size() + 1; ++from)
                ASSERT_EQ(indexOfShort(text, needle, from), QStringView(text).indexOf(needle, from))
                    << text.toStdString() << " / " << needle.toStdString() << " from " << from;
        }
    }
}

} // namespace
} // namespace tolvane
