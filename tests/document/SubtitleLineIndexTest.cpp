#include "document/SubtitleLineIndex.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

#include <vector>

using namespace tolvane;

namespace {

// The subtitle of every line 1..lines.
std::vector<int> subtitlesOfLines(const SubtitleLineIndex &index, int lines)
{
    std::vector<int> result;
    for (int line = 1; line <= lines; ++line)
        result.push_back(index.subtitleOfLine(line));
    return result;
}

std::vector<int> timeLines(const SubtitleLineIndex &index)
{
    std::vector<int> result;
    for (int k = 1; k <= index.count(); ++k)
        result.push_back(index.timeLine(k));
    return result;
}

} // namespace

TEST(SubtitleLineIndex, EachLineBelongsToTheSubtitleItsFormGivesIt)
{
    struct Case {
        const char *name;
        const char16_t *text;
        TimingBase base;
        std::vector<int> timeLines;
        std::vector<int> subtitles; // of lines 1.. in order
    };
    const Case cases[] = {
        // The number line opens its subtitle, the blank line after it ends it.
        {"SubRip", u"1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nTwo\r\nlines\r\n\r\n"
                   u"3\r\n00:00:05,000 --> 00:00:06,500\r\nBye",
         TimingBase::Times, {2, 6, 11}, {1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3}},
        // Lines before the first number line belong to none; a time line
        // without a number opens its subtitle itself.
        {"SubRip, lines before", u"\r\nnote\r\n1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n00:00:03,000 --> 00:00:04,000\r\nB",
         TimingBase::Times, {4, 7}, {0, 0, 1, 1, 1, 2, 2, 2}},
        // A line with a dot or a short millisecond field is still a time line.
        {"SubRip, time lines as typed", u"1\r\n00:00:01.000 --> 00:00:02.000\r\nA\r\n\r\n2\r\n0:0:3,5 --> 0:0:4,5\r\nB",
         TimingBase::Times, {2, 6}, {1, 1, 1, 1, 2, 2, 2}},
        // In MicroDVD form a line is a subtitle when it opens with "{".
        {"MicroDVD", u"{1}{25}First\r\n{30}{50}Second|line\r\n\r\nnot one\r\n{60}{80}Third", TimingBase::Frames,
         {1, 2, 5}, {1, 2, 0, 0, 3}},
        // A lone CR ends a line too, and an empty last line counts.
        {"MicroDVD, CR ends", u"{1}{2}a\r{3}{4}b\r\n", TimingBase::Frames, {1, 2}, {1, 2, 0}},
        {"no form", u"{1}{2}a\r\n{3}{4}b", TimingBase::None, {}, {0, 0}},
    };
    for (const Case &c : cases) {
        SubtitleLineIndex index;
        const QString text = QString::fromUtf16(c.text);
        index.rebuild(text, c.base);
        EXPECT_EQ(index.base(), c.base) << c.name;
        EXPECT_EQ(timeLines(index), c.timeLines) << c.name;
        EXPECT_EQ(subtitlesOfLines(index, int(c.subtitles.size())), c.subtitles) << c.name;
    }
}

TEST(SubtitleLineIndex, PastTheLastLineTheLastSubtitleHoldsInSubRipFormOnly)
{
    SubtitleLineIndex subRip;
    subRip.rebuild(u"1\r\n00:00:01,000 --> 00:00:02,000\r\nA", TimingBase::Times);
    EXPECT_EQ(subRip.subtitleOfLine(50), 1);
    SubtitleLineIndex microDvd;
    microDvd.rebuild(u"{1}{2}a", TimingBase::Frames);
    EXPECT_EQ(microDvd.subtitleOfLine(2), 0);
    microDvd.clear();
    EXPECT_EQ(microDvd.count(), 0);
    EXPECT_EQ(microDvd.base(), TimingBase::None);
}

// Random edits of random lines kept by replaceLines give what reading the
// edited text again gives.
TEST(SubtitleLineIndex, EditsKeptLineByLineMatchTheTextReadAgain)
{
    const QStringList subRipPieces{QStringLiteral("7"), QStringLiteral("00:00:01,000 --> 00:00:02,000"),
                                   QStringLiteral("text"), QString(), QStringLiteral("00:01:00,5 --> 00:01:02,0"),
                                   QStringLiteral("a --> b")};
    const QStringList microDvdPieces{QStringLiteral("{1}{2}a"), QStringLiteral("{}{5}"), QStringLiteral("plain"),
                                     QString(), QStringLiteral(" {3}{4}")};
    QRandomGenerator random(37);
    for (const TimingBase base : {TimingBase::Times, TimingBase::Frames}) {
        const QStringList &pieces = base == TimingBase::Times ? subRipPieces : microDvdPieces;
        const auto randomLine = [&] { return pieces[int(random.bounded(qint64(pieces.size())))]; };
        QStringList lines;
        for (int k = 0; k < 60; ++k)
            lines.append(randomLine());
        SubtitleLineIndex kept;
        kept.rebuild(lines.join(QStringLiteral("\r\n")), base);
        for (int edit = 0; edit < 400; ++edit) {
            const int first = 1 + int(random.bounded(lines.size()));
            const int removed = int(random.bounded(std::min<qsizetype>(4, lines.size() - first + 2)));
            const int added = int(random.bounded(4));
            if (lines.size() - removed + added < 1)
                continue;
            lines.remove(first - 1, std::min<qsizetype>(removed, lines.size() - first + 1));
            QStringList fresh;
            for (int k = 0; k < added; ++k)
                fresh.append(randomLine());
            for (int k = 0; k < added; ++k)
                lines.insert(first - 1 + k, fresh[k]);
            kept.replaceLines(first, removed, added, [&](int line) { return lines[line - 1]; });

            SubtitleLineIndex read;
            read.rebuild(lines.join(QStringLiteral("\r\n")), base);
            ASSERT_EQ(timeLines(kept), timeLines(read)) << "edit " << edit;
        }
    }
}
