/*
 * Checks the two in-place translations between SubRip tags in angle brackets and MicroDVD codes in
 * braces, with | as the line break. Tables pin the exact results, one test chains both directions
 * to show what is lost, and the last feeds random strings to both. Unknown tags and codes are
 * dropped, while an unfinished bracket stays as text.
 */
#include "document/FormattingTags.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QString>

namespace tolvane {
namespace {

struct TagCase {
    const char16_t *input;
    const char16_t *expected;
};

// An unclosed tag at the start gives one capital Y code for the whole subtitle. A closed tag, or
// one opened after some text, gives a lower-case y code, which holds for one line and so is
// repeated on later lines the span reaches.
TEST(FormattingTagsTest, SubRipTagsBecomeMicroDvdCodes)
{
    const TagCase cases[] = {
        {u"<i>Hello</i>", u"{y:i}Hello"},
        {u"<i>A|B</i>", u"{y:i}A|{y:i}B"},
        {u"<i>A|<i>B</i>", u"{y:i}A|{y:i}B"},
        {u"<i>A|B|C</i>", u"{y:i}A|{y:i}B|{y:i}C"},
        {u"A|<i>B</i>|C", u"A|{y:i}B|C"},
        {u"<i>Hello", u"{Y:i}Hello"},
        {u"Hi <i>there", u"Hi {y:i}there"},
        {u"Hi <i>there|you", u"Hi {y:i}there|{y:i}you"},
        {u"<b><i>X</i></b>", u"{y:bi}X"},
        {u"<i><b>X</b></i>", u"{y:bi}X"},
        {u"<i><i>X</i></i>", u"{y:i}X"},
        {u"<b><i><u>X</u></i></b>", u"{y:bi}{y:u}X"}, // pairs only, from the first code
        {u"<b>A</b> <i>B</i>", u"{y:b}A {y:i}B"},
        {u"<u><s>X", u"{Y:su}X"},
        {u"{c:$0000FF}<i>Red", u"{c:$0000FF}{Y:i}Red"}, // after a leading code: whole subtitle
        {u"{c:$0000FF}x<i>Red", u"{c:$0000FF}x{y:i}Red"},
        {u"<i>|A</i>", u"|{y:i}A"}, // a code in front of a break moves behind it
        {u"A<i>|B", u"A|{y:i}B"},
        {u"<font color=red>Hi</font>", u"Hi"},
        {u"<I>Caps</I>", u"Caps"},
        {u"<bi>X</bi>", u"X"},
        {u"Plain|text", u"Plain|text"},
        {u"{y:i}A|B", u"{y:i}A|B"},
        {u"{y:b}{y:i}X", u"{y:bi}X"},
        {u"{Y:i}{Y:i}X", u"{Y:i}X"},
        {u"", u""},
        {u"<>", u""},
        {u"<<<>", u""},
        {u"a>b<c", u"a>b<c"},
        {u"<i", u"<i"},
        {u"x<i>", u"x{y:i}"},
        {u"|<i>", u"|{y:i}"},
        {u"<i>|", u"{Y:i}|"},
    };
    for (const TagCase &c : cases) {
        QString text = QString::fromUtf16(c.input);
        SubRipTagsToMicroDvd(text);
        EXPECT_EQ(text, QString::fromUtf16(c.expected)) << "input: " << QString::fromUtf16(c.input).toStdString();
    }
}

// No closing tag is added, so a style stays open across breaks and a repeated code adds nothing:
// in {y:b}A|{y:i}B|{y:b}C the first bold still holds at C. Letters come out in the order b, i, u,
// s, whatever their order or case in the code.
TEST(FormattingTagsTest, MicroDvdCodesBecomeSubRipOpeningTags)
{
    const TagCase cases[] = {
        {u"{y:i}Hello|{y:i}World", u"<i>Hello|World"},
        {u"{Y:b}Hi", u"<b>Hi"},
        {u"{c:$0000FF}Red", u"Red"},
        {u"{y:bi}X", u"<b><i>X"},
        {u"{y:ib}X", u"<b><i>X"},
        {u"{Y:SUIB}X", u"<b><i><u><s>X"},
        {u"A{Y:i}B", u"<i>AB"},
        {u"A|{y:u}B", u"A|<u>B"},
        {u"{y:b}A|{y:i}B|{y:b}C", u"<b>A|<i>B|C"},
        {u"{y:i}{y:i}A", u"<i>A"},
        {u"<i>A</i>|{y:i}B", u"<i>A</i>|<i>B"}, // a closed span lets the tag open again
        {u"<i>A<i>B</i>", u"<i>AB</i>"},
        {u"{y:x}A", u"A"},
        {u"{y:}A", u"A"},
        {u"{Y}A", u"A"},
        {u"", u""},
        {u"{}", u""},
        {u"{{}", u""},
        {u"}{", u"}{"},
        {u"{", u"{"},
        {u"Plain|text", u"Plain|text"},
    };
    for (const TagCase &c : cases) {
        QString text = QString::fromUtf16(c.input);
        MicroDvdCodesToSubRip(text);
        EXPECT_EQ(text, QString::fromUtf16(c.expected)) << "input: " << QString::fromUtf16(c.input).toStdString();
    }
}

TEST(FormattingTagsTest, SwitchingFormsTwiceDropsClosingTags)
{
    // The closer keeps the italics to the first line, so only that line gets a code. The way back
    // writes just an opener, which then runs on over World.
    QString text = QStringLiteral("<i>Hello</i>|World");
    SubRipTagsToMicroDvd(text);
    EXPECT_EQ(text, QStringLiteral("{y:i}Hello|World"));
    MicroDvdCodesToSubRip(text);
    EXPECT_EQ(text, QStringLiteral("<i>Hello|World"));
}

// Both translations end on any text, and leave no mark of the form they
// translate from: afterwards the first closer (if any) comes before the
// first opener.
TEST(FormattingTagsTest, RandomTextsTerminateWithoutMarksLeft)
{
    const QString alphabet = QStringLiteral("<>{}|/ibsuyY:A ");
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int length = random.bounded(0, 24);
        for (int k = 0; k < length; ++k)
            text += alphabet.at(random.bounded(alphabet.size()));

        QString toMicroDvd = text;
        SubRipTagsToMicroDvd(toMicroDvd);
        const qsizetype lt = toMicroDvd.indexOf(u'<');
        const qsizetype gt = toMicroDvd.indexOf(u'>');
        // A missing character has index -1, so an opener without a closer passes too: "<i" gives
        // lt 0 and gt -1.
        EXPECT_TRUE(lt < 0 || gt < lt) << text.toStdString();

        QString toSubRip = text;
        MicroDvdCodesToSubRip(toSubRip);
        const qsizetype open = toSubRip.indexOf(u'{');
        const qsizetype close = toSubRip.indexOf(u'}');
        EXPECT_TRUE(open < 0 || close < open) << text.toStdString();
    }
}

} // namespace
} // namespace tolvane
