// The display lines of a record over the film: formatting groups removed in
// the document's form, lines broken at "|".

#include "document/DocumentStore.h"
#include "preview/OverlayLines.h"

#include <gtest/gtest.h>

#include <random>

using namespace tolvane;

namespace {

// The removal as the program first described it, one group at a time:
// scan j = 1, 2, ... while j is less than the length; at an open character
// look on: at the first close delete the group from j to it and scan again
// from position 1; if another open comes first or the text ends, go on
// with j + 1.
QString removeGroupsOneAtATime(QString text, QChar open, QChar close)
{
    qsizetype j = 1;
    while (j < text.size()) {
        if (text[j - 1] == open) {
            qsizetype k = j + 1;
            while (k <= text.size() && text[k - 1] != close && text[k - 1] != open)
                ++k;
            if (k <= text.size() && text[k - 1] == close) {
                text.remove(j - 1, k - j + 1);
                j = 1;
                continue;
            }
        }
        ++j;
    }
    return text;
}

} // namespace

TEST(OverlayLines, LinesOfOneRecord)
{
    struct Case {
        TimingBase base;
        QString text;
        QStringList lines;
    } cases[] = {
        {TimingBase::Frames, "First line|second line", {"First line", "second line"}},
        {TimingBase::Times, "First line|second line", {"First line", "second line"}},
        // A braced group before the words is not drawn in MicroDVD form.
        {TimingBase::Frames, "{y:i}In italics", {"In italics"}},
        {TimingBase::Frames, "{Y:b}Bold|{y:i}and italics", {"Bold", "and italics"}},
        // An unclosed brace stays, the complete group after it goes.
        {TimingBase::Frames, "a { b {y:i}c", {"a { b c"}},
        // Groups of the other form stay.
        {TimingBase::Frames, "<i>Tag</i>", {"<i>Tag</i>"}},
        {TimingBase::Times, "<i>In</i> <b>tags</b>|{y:i}kept", {"In tags", "{y:i}kept"}},
        // A group holding "|" goes with its break.
        {TimingBase::Times, "a<b|c>d", {"ad"}},
        // A group inside a group: the inner goes first, then the outer.
        {TimingBase::Frames, "x{a{b}c}y", {"xy"}},
        {TimingBase::Frames, "x}y{", {"x}y{"}},
        {TimingBase::Frames, "", {""}},
        {TimingBase::Frames, "|", {"", ""}},
        {TimingBase::Frames, "{}", {""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OverlayLinesOf(c.text, c.base), c.lines) << c.text.toStdString();
}

TEST(OverlayLines, OnePassRemovesWhatGroupByGroupRemoves)
{
    // Short texts over a small alphabet rich in open and close characters
    // reach every arrangement of nested, unclosed and stray groups.
    const QString alphabet = QStringLiteral("{}{}<>a|");
    std::mt19937 random(20261214);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        const int length = int(random() % 14);
        for (int i = 0; i < length; ++i)
            text.append(alphabet[qsizetype(random() % quint32(alphabet.size()))]);
        ASSERT_EQ(removeTagGroups(text, u'{', u'}'), removeGroupsOneAtATime(text, u'{', u'}')) << text.toStdString();
        ASSERT_EQ(removeTagGroups(text, u'<', u'>'), removeGroupsOneAtATime(text, u'<', u'>')) << text.toStdString();
    }
}

TEST(OverlayLines, LinesOfAllRecordsIndexedFromOne)
{
    DocumentStore store;
    store.Base = TimingBase::Frames;
    store.RecordCount = 2;
    store.RecordText[1] = QStringLiteral("{y:i}One");
    store.RecordText[2] = QStringLiteral("Two|lines");
    const std::vector<QStringList> lines = OverlayLines(store);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].isEmpty());
    EXPECT_EQ(lines[1], QStringList{"One"});
    EXPECT_EQ(lines[2], (QStringList{"Two", "lines"}));
}
