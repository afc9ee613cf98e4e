/*
 * Checks how WebVTT text is recognised and turned into SubRip text. Most tests put lines straight
 * into a fixture's store and call isWebVttText or readWebVtt, then compare the converted text, the
 * two kinds and the count of what was left out. Faulty time lines, texts without a usable cue and
 * input cut off in the middle of a tag have tests of their own. The last test goes through
 * OpenFile with a real file, checks the records, saves as SubRip and makes sure that the source
 * file has not changed.
 */
#include "commands/OpenFile.h"
#include "document/WebVttReader.h"
#include "document/WebVttWriter.h"

#include "support/EngineFixture.h"
#include "support/RecordChecks.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

using namespace tolvane;
using namespace tolvane::test;

namespace {

// The lines of text (LF between them) in the store, as a file gives them.
void putText(EngineFixture &f, const QString &text)
{
    // split keeps empty parts, so the blank lines that separate blocks reach the store as empty
    // lines.
    f.setLines(text.split(u'\n'));
}

// The converted text with LF line breaks, easier to read in a table.
QString converted(const SubtitleReading &reading)
{
    // replace changes the string it is called on, so it works on a copy of the const reading's
    // text.
    return QString(reading.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// One conversion with its expected result. dropped counts things left out, not lines: a header
// with anything beyond "WEBVTT" is one however many lines it has, and so is each STYLE, REGION or
// NOTE block, the settings of one cue, a cue without text, and an opening tag or timestamp that
// SubRip form does not carry. Identifiers and closing tags add nothing.
struct ReadCase {
    const char *name;
    QString file;     // after "WEBVTT\n\n" unless it starts with "WEBVTT"
    QString expected; // the SubRip form, LF line breaks
    int dropped;
};

QString fileText(const ReadCase &c)
{
    // A case that tests the header brings its own; the others get a bare "WEBVTT", which adds
    // nothing to dropped.
    return c.file.startsWith(QLatin1String("WEBVTT")) ? c.file : QStringLiteral("WEBVTT\n\n") + c.file;
}

} // namespace

TEST(WebVttReader, ToldByTheFirstLine)
{
    const struct {
        QString first;
        bool taken;
    } cases[] = {
        {"WEBVTT", true},   {"WEBVTT - Film title", true}, {"WEBVTT\tx", true},
        {"WEBVTTdddd", true}, // malformed, but read: its cues point at their faults
        {"webvtt", false},  {" WEBVTT", false},            {"WEBVT", false},
        {"1", false},       {"", false},
    };
    // The cue below the first line is valid each time, so the answer can depend on the first line
    // alone. The match is on case and from the first character, but what follows "WEBVTT" does not
    // matter.
    for (const auto &c : cases) {
        EngineFixture f;
        f.setLines({c.first, QString(), QStringLiteral("00:01.000 --> 00:02.000"), QStringLiteral("x")});
        EXPECT_EQ(isWebVttText(f.store), c.taken) << c.first.toStdString();
    }
    // A store that was given no lines must answer false too.
    EngineFixture none;
    EXPECT_FALSE(isWebVttText(none.store));
}

TEST(WebVttReader, ConvertsCuesIntoTheSubRipForm)
{
    const ReadCase cases[] = {
        {"hours and several lines", "00:00:01.000 --> 00:00:02.500\nHello\nthere",
         "1\n00:00:01,000 --> 00:00:02,500\nHello\nthere", 0},
        {"minutes only, and long hours", "01:02.003 --> 59:59.999\nA\n\n123:00:00.000 --> 123:00:01.000\nB",
         "1\n00:01:02,003 --> 00:59:59,999\nA\n\n2\n123:00:00,000 --> 123:00:01,000\nB", 0},
        {"identifier left out", "intro\n00:01.000 --> 00:02.000\nHi\n\n2\n00:03.000 --> 00:04.000\nHo",
         "1\n00:00:01,000 --> 00:00:02,000\nHi\n\n2\n00:00:03,000 --> 00:00:04,000\nHo", 0},
        {"settings of a cue count one", "00:01.000 --> 00:02.000 align:start position:10% line:0\nHi",
         "1\n00:00:01,000 --> 00:00:02,000\nHi", 1},
        {"no blanks around the arrow", "00:22.000-->00:24.000\nat the museum",
         "1\n00:00:22,000 --> 00:00:24,000\nat the museum", 0},
        {"header, style, region and notes",
         "WEBVTT - title\nKind: captions\n\nSTYLE\n::cue { color: red }\n\nREGION\nid:fred\n\n"
         "NOTE a comment\nover two lines\n\n00:01.000 --> 00:02.000\nHi\n\nNOTE\nend",
         "1\n00:00:01,000 --> 00:00:02,000\nHi", 5},
        {"header lines end at the first time line", "WEBVTT\nKind: captions\n00:01.000 --> 00:02.000\nHi",
         "1\n00:00:01,000 --> 00:00:02,000\nHi", 1},
        {"NOTE right before a time line is an identifier", "NOTE\n00:01.000 --> 00:02.000\nHi",
         "1\n00:00:01,000 --> 00:00:02,000\nHi", 0},
        {"a time line starts a cue without a blank line", "00:01.000 --> 00:02.000\nA\n00:03.000 --> 00:04.000\nB",
         "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB", 0},
        {"text after a stray blank line stays with its cue", "00:01.000 --> 00:02.000\n<v Neil d\n\neGrasse Tyson>Hi",
         "1\n00:00:01,000 --> 00:00:02,000\nHi", 1},
        {"text before any cue", "stray\n\n00:01.000 --> 00:02.000\nA", "1\n00:00:01,000 --> 00:00:02,000\nA", 1},
        {"a cue without text", "00:01.000 --> 00:02.000\n\n00:03.000 --> 00:04.000\n<v Bob></v>\n\n"
                               "00:05.000 --> 00:06.000\nC",
         "1\n00:00:05,000 --> 00:00:06,000\nC", 3},
        {"style tags carried, classes and spans not",
         "00:01.000 --> 00:02.000\n<i>it</i> <B>bo</B> <u.x>un</u> <c.yellow>c</c> <lang en>l</lang>",
         "1\n00:00:01,000 --> 00:00:02,000\n<i>it</i> <b>bo</b> <u>un</u> c l", 3},
        {"voice and timestamps", "00:01.000 --> 00:04.000\n<v.loud Fred>Hi <00:00:01.500>there</v>\n<v Bill>Ho",
         "1\n00:00:01,000 --> 00:00:04,000\nHi there\nHo", 3},
        {"ruby text in parentheses", "00:01.000 --> 00:02.000\n<ruby>漢<rt>kan</rt></ruby>字 <ruby>字<rt>ji</ruby>",
         "1\n00:00:01,000 --> 00:00:02,000\n漢(kan)字 字(ji)", 2},
        {"entities", "00:01.000 --> 00:02.000\na &amp; b &lt;3 &gt; &nbsp;x&lrm;&#233;&#xE9;&rlm;\n&bogus; &#0; & alone",
         "1\n00:00:01,000 --> 00:00:02,000\na & b <3 > \u00A0x\u200E\u00E9\u00E9\u200F\n&bogus; &#0; & alone", 0},
        {"a \"<\" that opens no tag stays", "00:01.000 --> 00:02.000\n1 < 2, <3 and a<b",
         "1\n00:00:01,000 --> 00:00:02,000\n1 < 2, <3 and a<b", 0},
        {"a malformed header still reads", "WEBVTTdddd\n00:01.000 --> 00:02.000\nA",
         "1\n00:00:01,000 --> 00:00:02,000\nA", 1},
    };
    // Two counts traced: "header, style, region and notes" gives 1 for the title and Kind lines
    // together, 1 for STYLE, 1 for REGION and 2 for the notes, so 5. "a cue without text" gives 1
    // for the first cue, then 1 for the voice tag and 1 for the cue it leaves empty, so 3, and the
    // remaining cue is numbered 1.
    for (const ReadCase &c : cases) {
        EngineFixture f;
        putText(f, fileText(c));
        const SubtitleReading reading = readWebVtt(f.store);
        // kind names the form of the converted text, fileKind the form it was read from.
        EXPECT_EQ(reading.kind, SubtitleKind::SubRip) << c.name;
        EXPECT_EQ(reading.fileKind, SubtitleKind::WebVtt) << c.name;
        EXPECT_TRUE(reading.converted) << c.name;
        EXPECT_EQ(converted(reading), c.expected) << c.name;
        EXPECT_EQ(reading.dropped, c.dropped) << c.name;
    }
}

// A time line that cannot be read goes into the SubRip form as it stands,
// so that the verification points at it; its cue and the next are kept.
TEST(WebVttReader, UnreadableTimeLinesAreWrittenAsTheyStand)
{
    // Each line contains "-->", so it still counts as a time line, but one part breaks the form: a
    // wrong separator, a letter, 60 seconds, one digit of minutes, a fourth millisecond digit,
    // trailing characters, a wrong arrow or ten digits of hours. 00:60.000 is not carried over
    // into a minute.
    for (const QString &line : {QStringLiteral("00:11:000 --> 00:13.000"), QStringLiteral("0a:13.000 --> 00:16.000"),
                                QStringLiteral("00:18.sss --> 00:20.000"), QStringLiteral("00:60.000 --> 01:00.000"),
                                QStringLiteral("1:02.000 --> 1:03.000"), QStringLiteral("00:01.000 --> 00:02.0001"),
                                QStringLiteral("00:01.000 --> 00:02.000x"), QStringLiteral("00:01.000 -> 00:02.000 -->"),
                                QStringLiteral("0000000000:00:01.000 --> 00:02.000")}) {
        EngineFixture f;
        putText(f, QStringLiteral("WEBVTT\n\n") + line + QStringLiteral("\nBad\n\n00:14.000 --> 00:15.000\nGood"));
        const SubtitleReading reading = readWebVtt(f.store);
        // The bad cue keeps its number and text, so the good one after it is number 2 and has its
        // times converted.
        EXPECT_EQ(converted(reading), QStringLiteral("1\n") + line
                                          + QStringLiteral("\nBad\n\n2\n00:00:14,000 --> 00:00:15,000\nGood"))
            << line.toStdString();
    }
}

TEST(WebVttReader, NoCueIsNoSubtitle)
{
    // The third text has two time lines, but the first cue is empty and the second holds only a
    // voice tag, so no cue is left to write.
    for (const QString &text : {QStringLiteral("WEBVTT"), QStringLiteral("WEBVTT - title\n\nNOTE only a note"),
                                QStringLiteral("WEBVTT\n\n00:01.000 --> 00:02.000\n\n00:03.000 --> 00:04.000\n<v Bob>")}) {
        EngineFixture f;
        putText(f, text);
        const SubtitleReading reading = readWebVtt(f.store);
        EXPECT_EQ(reading.kind, SubtitleKind::Unknown) << text.toStdString();
        EXPECT_FALSE(reading.converted) << text.toStdString();
        EXPECT_TRUE(reading.text.isEmpty());
    }
}

// Cut-off tags, entities and times at the very end of a line or text.
TEST(WebVttReader, TakesTextsCutOffAnywhere)
{
    // The runs of 5000 characters open a tag or an entity again and again without ever closing
    // one.
    for (const QString &last : {QStringLiteral("<"), QStringLiteral("</"), QStringLiteral("<i"), QStringLiteral("&"),
                                QStringLiteral("&#"), QStringLiteral("&#x"), QStringLiteral("&amp"),
                                QStringLiteral("<00:01"), QStringLiteral("x<ruby>a<rt>b"), QString(5000, u'<'),
                                QString(5000, u'&')}) {
        EngineFixture f;
        f.setLines({QStringLiteral("WEBVTT"), QString(), QStringLiteral("00:01.000 --> 00:02.000"), last});
        const SubtitleReading reading = readWebVtt(f.store);
        // Some of these endings may leave the cue without text, so an empty result is accepted as
        // well; otherwise the number and time line must be intact.
        EXPECT_TRUE(reading.text.startsWith(QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000")) || reading.text.isEmpty())
            << last.left(20).toStdString();
    }
    // None of these gives a cue: "00:01.000 -->" and "-->" have the arrow but no text after them,
    // and the others have no time line.
    for (const QString &cut : {QStringLiteral("00:"), QStringLiteral("00:01.000 -->"), QStringLiteral("-->"),
                               QStringLiteral("NOTE"), QStringLiteral("id")}) {
        EngineFixture f;
        f.setLines({QStringLiteral("WEBVTT"), QString(), cut});
        EXPECT_EQ(readWebVtt(f.store).kind, SubtitleKind::Unknown) << cut.toStdString();
    }
}

// Opened as the editor opens it, saved in SubRip form and opened again:
// every text line and time is kept.
TEST(WebVttReader, OpensAndSavesThroughTheEngine)
{
    TempFolder dir;
    // Kept in a variable because the bytes on disk are compared with it at the end.
    const QByteArray vtt = "WEBVTT - test\r\nKind: captions\r\n\r\nNOTE made by hand\r\n\r\n"
                           "1\r\n00:00:01.000 --> 00:00:02.500 align:start\r\n<v Ann>Hello &amp; <i>welcome</i>\r\n"
                           "second line\r\n\r\n"
                           "00:03.000 --> 00:04.250\r\n<b>Bold</b> &lt;tag&gt;\r\n\r\n"
                           "01:00:05.000 --> 01:00:07.000\r\nLast\r\n";
    EngineFixture f;
    f.store.OpenFileName = dir.write("film.vtt", vtt);
    ASSERT_TRUE(OpenFile(f.engine));
    ASSERT_TRUE(f.store.Verified);
    EXPECT_EQ(f.store.Kind, SubtitleKind::SubRip);
    EXPECT_EQ(f.store.OpenFileName, dir.path("film.srt")) << "Save never writes over the .vtt";
    // The "|" stands for a line break inside a record. Entities are decoded, so &lt;tag&gt;
    // becomes a literal <tag>, while the real style tags stay. 01:00:05.000 is 3600000 + 5000 =
    // 3605000 ms.
    const std::vector<ExpectedRecord> records = {
        {1000, 2500, "Hello & <i>welcome</i>|second line"},
        {3000, 4250, "<b>Bold</b> <tag>"},
        {3605000, 3607000, "Last"},
    };
    expectRecords(f.store, records);
    // Header, note, settings and voice.
    ASSERT_FALSE(f.dialogs.shown.isEmpty());
    // The blank before the 4 matters: without it a count such as 14 would pass too.
    EXPECT_TRUE(f.dialogs.shown.first().text.endsWith(QStringLiteral(" 4"))) << f.dialogs.shown.first().text.toStdString();

    expectSubRipRoundTrip(f, dir.path("saved.srt"), records);
    // This comes after the save, so it covers both the opening and the writing of saved.srt.
    EXPECT_EQ(TempFolder::read(dir.path("film.vtt")), vtt) << "the WebVTT file is left alone";
}
