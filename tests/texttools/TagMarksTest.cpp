/*
 * Checks that tags can be lifted out of a text and put back without loss. ExtractTags shortens the
 * text and returns marks, and InsertTags takes both to rebuild the original. A table fixes the
 * exact marks for known texts. Two random tests then compare each function with a slow, literal
 * model of the same rule, so a change to either function has to keep agreeing with its model.
 */
#include "texttools/TagMarks.h"

#include "support/QtPrinters.h"
#include "texttools/TextToolsPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace tolvane;

namespace {

constexpr TagDelimiters Braces{u'{', u'}'};
constexpr TagDelimiters Angles{u'<', u'>'};

// The removal as written: scan from the start, take the first opener whose
// next opener or closer is a closer, remove that tag, scan again.
TagMarks literalExtractTags(QString &text, TagDelimiters d)
{
    // Slot 0 holds a default mark that stands for no tag; the lifted tags follow from slot 1 in
    // the order of their removal.
    TagMarks marks{TagMark{}};
    qsizetype p = 0;
    // An opener in the last place has no room for a closer after it, so the scan can stop one
    // character early.
    while (p + 1 < text.size()) {
        if (text[p] == d.opener) {
            qsizetype q = p + 1;
            while (q < text.size() && text[q] != d.closer && text[q] != d.opener)
                ++q;
            if (q < text.size() && text[q] == d.closer) {
                // The position is 1-based and counts in the text as it is at this moment, with the
                // earlier tags gone and later ones still there.
                marks.push_back({int(p + 1), text.mid(p, q - p + 1)});
                text.remove(p, q - p + 1);
                // Taking out a tag can complete one that began before it, so the scan starts over.
                // In "x{a{b}c}y" the opener at 2 is passed over because another opener comes next;
                // {b} goes first, with position 4, and only then is {ac} found at 2.
                p = 0;
                continue;
            }
        }
        ++p;
    }
    return marks;
}

// Putting back as written: from the last tag to the first, each inserted at
// its position, clamped to the text as it then is.
void literalInsertTags(QString &text, const TagMarks &marks)
{
    // The test comes before the decrement, so k runs from the last slot down to 1 and slot 0 is
    // never inserted. Going backwards undoes the removals: "xy" gets "{ac}" at 2, then "{b}" at 4,
    // which gives "x{a{b}c}y" again.
    for (std::size_t k = marks.size(); k-- > 1;)
        text.insert(std::clamp<qsizetype>(marks[k].position - 1, 0, text.size()), marks[k].text);
}

TEST(TagMarks, LiftsTagsOfTheFormsDelimiters)
{
    struct Case {
        const char *name;
        QString text;
        TagDelimiters delimiters;
        QString tagFree;
        TagMarks marks;
    };
    // Each position counts in the text without the tags lifted before it: in "{y:i}Hello
    // {y:b}there" the second tag stands at 7, right after the six characters of "Hello ".
    const Case cases[] = {
        {"brace tag", "{y:i}Hello there", Braces, "Hello there", {{1, {}}, {1, "{y:i}"}}},
        {"two brace tags", "{y:i}Hello {y:b}there", Braces, "Hello there",
         {{1, {}}, {1, "{y:i}"}, {7, "{y:b}"}}},
        {"angle tags in MicroDVD form are text", "<i>Hi</i>", Braces, "<i>Hi</i>", {{1, {}}}},
        {"angle tags", "<i>Hi</i> you", Angles, "Hi you", {{1, {}}, {1, "<i>"}, {3, "</i>"}}},
        {"braces in SubRip form are text", "{y:i}Hi", Angles, "{y:i}Hi", {{1, {}}}},
        {"opener followed by text only", "a{b", Braces, "a{b", {{1, {}}}},
        {"opener before another opener", "a{b{c}d", Braces, "a{bd", {{1, {}}, {4, "{c}"}}},
        {"lone closer", "a}b{c}", Braces, "a}b", {{1, {}}, {4, "{c}"}}},
        {"inner tag first", "x{a{b}c}y", Braces, "xy", {{1, {}}, {4, "{b}"}, {2, "{ac}"}}},
        {"opener last", "ab{", Braces, "ab{", {{1, {}}}},
        {"empty tag at the end", "ab{}", Braces, "ab", {{1, {}}, {3, "{}"}}},
        {"empty", "", Braces, "", {{1, {}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString text = c.text;
        const TagMarks marks = ExtractTags(text, c.delimiters);
        EXPECT_EQ(text, c.tagFree);
        EXPECT_EQ(marks, c.marks);
        InsertTags(text, marks);
        EXPECT_EQ(text, c.text);
    }
}

TEST(TagMarks, OnePassMatchesRemovingAndScanningAgain)
{
    std::mt19937 random(7);
    // Four of the seven characters are braces, so nested, empty and unclosed tags turn up often in
    // texts of 0 to 13 characters. The fixed seed repeats the same texts on each run.
    const QString alphabet = QStringLiteral("{}{}ab ");
    for (int n = 0; n < 20000; ++n) {
        QString text;
        const int length = int(random() % 14);
        for (int i = 0; i < length; ++i)
            text += alphabet[int(random() % alphabet.size())];
        SCOPED_TRACE(text.toStdString());
        QString fast = text;
        QString slow = text;
        const TagMarks fastMarks = ExtractTags(fast, Braces);
        const TagMarks slowMarks = literalExtractTags(slow, Braces);
        ASSERT_EQ(fast, slow);
        ASSERT_EQ(fastMarks, slowMarks);
        InsertTags(fast, fastMarks);
        ASSERT_EQ(fast, text);
    }
}

// After a wrap the positions are anything: tags enclosing others, positions
// past the end or before the start, ties. Putting back in one pass gives
// what inserting one at a time gives.
TEST(TagMarks, OnePassPuttingBackMatchesInsertingOneAtATime)
{
    std::mt19937 random(11);
    const QString alphabet = QStringLiteral("ab |");
    for (int n = 0; n < 20000; ++n) {
        QString text;
        const int length = int(random() % 10);
        for (int i = 0; i < length; ++i)
            text += alphabet[int(random() % alphabet.size())];
        TagMarks marks{TagMark{}};
        for (int t = int(random() % 6); t > 0; --t) {
            QString tag = QStringLiteral("{");
            for (int c = int(random() % 3); c > 0; --c)
                tag += QChar(u'0' + int(random() % 10));
            tag += u'}';
            // Positions run from -2 to length + 9, so both ends of the clamp are reached. For a
            // text of 4 characters that is -2 to 13, while its end is at 5. The random digits in
            // the tags let a wrong order at equal positions show.
            marks.push_back({int(random() % (length + 12)) - 2, tag});
        }
        QString fast = text;
        QString slow = text;
        InsertTags(fast, marks);
        literalInsertTags(slow, marks);
        ASSERT_EQ(fast, slow) << text.toStdString();
    }
}

} // namespace
