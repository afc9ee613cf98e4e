/*
 * Checks how a text whose tags were lifted out is cut into runs of one style, and where hard
 * breaks go before dialogue dashes. Most style cases start from tagged text: segmentsOf lifts the
 * tags with ExtractTags and hands the tag-free text and the marks to StyledSegments, and
 * expectSegments compares the outcome with a table row. One test builds its marks by hand instead,
 * to get positions that are out of order and past the end. MarkDialogueDashes is tested apart from
 * the segments, as it takes only a string and edits it in place.
 */
#include "texttools/StyledSegments.h"

#include "support/QtPrinters.h"
#include "texttools/TagMarks.h"

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

using F = StyleFlag;

struct Expected {
    QString text;
    StyleFlag bold;
    StyleFlag italic;
    QString fontName;
    // Not the number in the tag, which is in points: the tables expect four thirds of it, so
    // {s:12} gives 16, {s:9} gives 12 and {S:24} gives 32.
    int fontSize;
};

// The segments of a record text with its tags, in the form its tags show.
std::vector<StyledSegment> segmentsOf(const QString &tagged, const PlayerFont &font = {})
{
    // One opening brace anywhere puts the whole text in brace form, so angle tags in the same case
    // would stay as text. A text with neither kind of tag, such as "a", goes the angle-bracket way
    // and yields a single segment.
    const bool braces = tagged.contains(u'{');
    const TimingBase base = braces ? TimingBase::Frames : TimingBase::Times;
    QString text = tagged;
    // ExtractTags edits the string it gets, so it works on the copy and has to run before
    // StyledSegments: the positions in the marks count in the tag-free text, not in the tagged
    // one.
    const TagMarks marks = ExtractTags(text, braces ? TagDelimiters{u'{', u'}'} : TagDelimiters{u'<', u'>'});
    return StyledSegments(text, marks, base, font);
}

void expectSegments(const std::vector<StyledSegment> &segments, const std::vector<Expected> &expected)
{
    // A wrong count leaves this function at once, which keeps expected[k] in range below. The
    // caller's loop still goes on to its next case.
    ASSERT_EQ(segments.size(), expected.size());
    for (std::size_t k = 0; k < segments.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(segments[k].text, expected[k].text);
        EXPECT_EQ(segments[k].bold, expected[k].bold);
        EXPECT_EQ(segments[k].italic, expected[k].italic);
        EXPECT_EQ(segments[k].fontName, expected[k].fontName);
        EXPECT_EQ(segments[k].fontSize, expected[k].fontSize);
    }
}

TEST(StyledSegments, TagsSetTheStyleOfTheTextAfterThem)
{
    PlayerFont boldFont;
    boldFont.bold = true;
    PlayerFont underlinedBold = boldFont;
    underlinedBold.underline = true;
    PlayerFont boldItalic = boldFont;
    boldItalic.italic = true;
    struct Case {
        const char *name;
        QString tagged;
        PlayerFont font;
        std::vector<Expected> segments;
    };
    // Each row expects one segment for the text before the first tag and one more per tag, empty
    // ones included. "One <i>two</b> three" has two tags and so three segments: the first is bold
    // from the player font alone, <i> adds italic to "two", and </b> ends the bold while italic
    // stays on, as nothing closed it. A tag with a capital letter, such as {Y:b}, also reaches the
    // segments before it, so {Y:i} at the end clears the bold that an earlier {y:b} set.
    const Case cases[] = {
        {"a bold player font, then </b>", "One <i>two</b> three", boldFont,
         {{"One ", F::On, F::Off, "Arial", 35}, {"two", F::On, F::On, "Arial", 35}, {" three", F::Off, F::On, "Arial", 35}}},
        {"underlined bold counts as neither", "a", underlinedBold, {{"a", F::Off, F::Off, "Arial", 35}}},
        {"bold and italic", "a", boldItalic, {{"a", F::On, F::On, "Arial", 35}}},
        {"{y:b} in the middle: only the text after it", "One {y:b}two", {},
         {{"One ", F::Off, F::Off, "Arial", 35}, {"two", F::On, F::Off, "Arial", 35}}},
        {"{Y:b} at the end: the whole subtitle", "One two{Y:b}", {},
         {{"One two", F::On, F::Off, "Arial", 35}, {"", F::On, F::Off, "Arial", 35}}},
        {"{Y:i} overrides other tags", "{y:b}One {y:b}two{Y:i}", {},
         {{"", F::Off, F::On, "Arial", 35}, {"One ", F::Off, F::On, "Arial", 35}, {"two", F::Off, F::On, "Arial", 35},
          {"", F::Off, F::On, "Arial", 35}}},
        {"only the first letter is lowered", "a{y:B}b{Y:I}c", {},
         {{"a", F::Off, F::Off, "Arial", 35}, {"b", F::Off, F::Off, "Arial", 35}, {"c", F::Off, F::Off, "Arial", 35}}},
        {"a SubRip tag holding b anywhere is bold", "x<font color=\"blue\">y", {},
         {{"x", F::Off, F::Off, "Arial", 35}, {"y", F::On, F::Off, "Arial", 35}}},
        {"SubRip tags are case-sensitive", "x<B>y<I>z", {},
         {{"x", F::Off, F::Off, "Arial", 35}, {"y", F::Off, F::Off, "Arial", 35}, {"z", F::Off, F::Off, "Arial", 35}}},
        {"font and size tags, sizes in points", "a{f:Liberation Serif}b{s:12}c", {},
         {{"a", F::Off, F::Off, "Arial", 35}, {"b", F::Off, F::Off, "Liberation Serif", 35},
          {"c", F::Off, F::Off, "Liberation Serif", 16}}},
        {"a size after a font name", "a{f:s:9}b", {}, {{"a", F::Off, F::Off, "Arial", 35}, {"b", F::Off, F::Off, "s:9", 12}}},
        {"a size that is not a number", "a{s:1x}b", {}, {{"a", F::Off, F::Off, "Arial", 35}, {"b", F::Off, F::Off, "Arial", 35}}},
        {"whole-subtitle font and size", "a{F:Serif}b{S:24}", {},
         {{"a", F::Off, F::Off, "Serif", 32}, {"b", F::Off, F::Off, "Serif", 32}, {"", F::Off, F::Off, "Serif", 32}}},
        {"other brace tags set nothing", "a{c:$0000FF}b", {}, {{"a", F::Off, F::Off, "Arial", 35}, {"b", F::Off, F::Off, "Arial", 35}}},
        {"an opener that is text stays in its segment", "a{b{y:i}c", {},
         {{"a{b", F::Off, F::Off, "Arial", 35}, {"c", F::Off, F::On, "Arial", 35}}},
        // The inner tag is taken out first; its position lies inside the
        // outer tag's text, which is gone: both open at the end.
        {"a tag enclosing another", "x{a{y:b}c}y", {},
         {{"xy", F::Off, F::Off, "Arial", 35}, {"", F::On, F::Off, "Arial", 35}, {"", F::On, F::Off, "Arial", 35}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectSegments(segmentsOf(c.tagged, c.font), c.segments);
    }
}

TEST(StyledSegments, SegmentsAlwaysJoinToTheText)
{
    // Positions out of order or beyond the text still cut the text into
    // pieces that join to it.
    const QString text = QStringLiteral("abcdef");
    // The second mark starts at 4, so segment 0 is "abc". The third asks for 2, which is already
    // behind, so its segment starts at 4 too and leaves segment 1 empty. The fourth lies past the
    // end, so segment 2 runs on to it and takes "def". Nothing is left for the last two segments,
    // although the last mark points back to 5.
    const TagMarks marks{{1, {}}, {4, "{1}"}, {2, "{2}"}, {9, "{3}"}, {5, "{4}"}};
    const std::vector<StyledSegment> segments = StyledSegments(text, marks, TimingBase::Frames, {});
    QString joined;
    for (const StyledSegment &s : segments)
        joined += s.text;
    EXPECT_EQ(joined, text);
    EXPECT_EQ(segments[0].text, "abc");
    EXPECT_EQ(segments[2].text, "def");
}

// Hyphens stay as they are (the layout ends no line at one); a dialogue
// dash gets a hard break before it.
TEST(StyledSegments, DialogueDashesStartALine)
{
    struct Case {
        QString text;
        QString marked;
    };
    // The break goes in right before the dash and nothing is taken out, so a space in front of the
    // dash stays at the end of the upper line: "Where? - Here." grows from 14 to 16 characters.
    // The last row has a character with code 1 where the space after the dash would be, so it is
    // no dialogue dash and the text must come back unchanged.
    const Case cases[] = {
        {"Where? - Here.", "Where? \r\n- Here."},
        {"well-known", "well-known"},
        {"- Hello", "- Hello"},            // at the start: no break
        {"a - b", "a - b"},                // a small letter after it
        {"yes - 'tis", "yes \r\n- 'tis"},
        {"No.- go", "No.\r\n- go"},        // after a full stop
        {"Go.- ", "Go.- "},                // the last but one: no break
        {"A.- B.- C", "A.\r\n- B.\r\n- C"},
        {QStringLiteral("A\u0001B -\u0001C"), QStringLiteral("A\u0001B -\u0001C")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString text = c.text;
        MarkDialogueDashes(text);
        EXPECT_EQ(text, c.marked);
    }
}

} // namespace
