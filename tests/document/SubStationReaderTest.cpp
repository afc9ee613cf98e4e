/*
 * Checks the way from SubStation text to SubRip text at three levels. convertSubStationText is
 * tried on single event texts, with their override codes, breaks and drawings; readSubStation on
 * whole texts held in a store, for the source version, the order of cues, the written times and
 * the count of dropped pieces; and OpenFile on real files, up to saving as SubRip and reading
 * back. The header and format constants, read() and cue() build the input and the expected output
 * of the reader's cases. Because the headers hold Style lines that count as dropped, changing a
 * header changes the expected counts of the cases built on it.
 */
#include "document/SubStationReader.h"
#include "commands/OpenFile.h"
#include "document/SubStationText.h"

#include "support/EngineFixture.h"
#include "support/RecordChecks.h"
#include "support/TempFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tolvane;
using namespace tolvane::test;

namespace {

// Ends inside an open [Events] section, so a case only appends its Format and event lines. The one
// Style line adds 1 to the dropped count of each case that starts with it.
const QString V4Header = QStringLiteral("[Script Info]\nTitle: t\nScriptType: v4.00\n\n[V4 Styles]\n"
                                        "Format: Name, Fontname\nStyle: Default,Arial\n\n[Events]\n");
// The two Style lines add 2 to the dropped count; the note line and PlayResX add nothing. The last
// ten characters are a blank line and the [Events] line, which one case cuts off with chopped(10)
// to go on inside the styles section.
const QString V4PlusHeader = QStringLiteral("[Script Info]\n; note\nScriptType: v4.00+\nPlayResX: 640\n\n"
                                            "[V4+ Styles]\nFormat: Name, Fontname\nStyle: Default,Arial\n"
                                            "Style: Sign,Arial\n\n[Events]\n");
const QString V4Format
    = QStringLiteral("Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n");
// Differs from V4Format in its first field only. Text comes last in both, so an event is cut at
// its first nine commas and later ones belong to the text, as in "Hi, you".
const QString V4PlusFormat
    = QStringLiteral("Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n");

// Splits at \n alone, so the texts passed in must not use \r\n. The fixture is gone when this
// returns, so the reading has to stand without the store it was made from.
std::optional<SubtitleReading> read(const QString &text)
{
    EngineFixture f;
    f.setLines(text.split(u'\n'));
    return readSubStation(f.store);
}

// Expected form of one cue, with "|" in text standing for a line break. There is no break at the
// end, so cases join two cues with "\r\n\r\n": one break ends the text, the other makes the blank
// line.
QString cue(int number, const char *times, const char *text)
{
    return QString::number(number) + QStringLiteral("\r\n") + QLatin1String(times) + QStringLiteral("\r\n")
        + QString::fromUtf8(text).replace(u'|', QStringLiteral("\r\n"));
}

} // namespace

TEST(SubStationText, OverrideCodesAndBreaks)
{
    struct Case {
        // Codes may overlap where tags must nest: when italic ends while bold is still open, both
        // are closed and bold is opened again. Colours are written blue, green, red, so &H0000FF&
        // becomes #FF0000, and in the eight-digit &H80FF0000& the leading 80 is left out, giving
        // #0000FF.
        const char *text;
        const char *lines; // "|" between display lines
        // Codes that SubRip cannot show count one each. The long case has twelve, from \pos to \t;
        // the \fs40 and \i1 inside the brackets of \t belong to it and neither count nor make the
        // text italic. A note in braces counts 1, an empty pair of braces 0.
        int dropped;
    } cases[] = {
        {"a\\Nb\\nc", "a|b|c", 0},
        {" a \\N b ", "a|b", 0},
        {"x\\hy", "x\u00A0y", 0},
        {"a\\b", "a\\b", 0},
        {"{\\i1}a{\\i0} b", "<i>a</i> b", 0},
        {"{\\b1}a{\\b0}b{\\b700}c{\\b}d", "<b>a</b>b<b>c</b>d", 0},
        {"{\\u1}a{\\u0}{\\s1}b", "<u>a</u><s>b</s>", 0},
        {"{\\i1}a{\\b1}b{\\i0}c{\\b0}", "<i>a<b>b</b></i><b>c</b>", 0},
        {"{\\i1}a\\Nb", "<i>a|b</i>", 0},
        {"{\\i1}a\\N{\\i0}\\N", "<i>a</i>", 0},
        {"{\\i1}{\\i0}a{\\b1}", "a", 0},
        {"{\\c&H0000FF&}red{\\c&HFF0000&}blue",
         "<font color=\"#FF0000\">red</font><font color=\"#0000FF\">blue</font>", 0},
        {"{\\1c&H00ff00&}g{\\c}n", "<font color=\"#00FF00\">g</font>n", 0},
        {"{\\i1\\c&H80FF0000&}a{\\r}b", "<i><font color=\"#0000FF\">a</font></i>b", 0},
        {"{\\c&Hxyz&}a", "a", 1},
        {"{\\rAlt}a", "a", 1},
        {"{\\pos(1,2)\\fad(0,100)\\an8\\k20\\kf10\\fnArial Bold\\fs30\\bord2\\3c&H0&\\alpha&H80&"
         "\\clip(0,0,1,1)\\t(0,100,\\fs40\\i1)}x",
         "x", 12},
        {"{\\a10}x", "x", 1},
        {"{a note}x{}", "x", 1},
        {"{\\p1}m 0 0 l 9 0{\\p0}text", "text", 2},
        // A "{" with no "}" after it is text, and the rest is still read.
        {"a {b\\Nc", "a {b|c", 0},
        {"{\\i1}a{", "<i>a{</i>", 0},
        // A block runs to the first "}" after its "{".
        {"a{b{\\i1}c", "a<i>c</i>", 1},
        {"a}b", "a}b", 0},
    };
    for (const Case &c : cases) {
        const SubStationText text = convertSubStationText(QString::fromUtf8(c.text));
        EXPECT_EQ(text.lines.join(u'|'), QString::fromUtf8(c.lines)) << c.text;
        EXPECT_EQ(text.dropped, c.dropped) << c.text;
        EXPECT_TRUE(text.visible) << c.text;
    }
    // Spaces, hard spaces, breaks, codes and drawings leave nothing to see, even when they occur
    // together. The reader's case with empty texts and drawings expects such events not to be
    // written as cues.
    for (const char *nothing : {"", "{\\i1}  \\N{\\i0}", "\\h\\N", "{\\p1}m 0 0 l 9 0", "{\\an8}"})
        EXPECT_FALSE(convertSubStationText(QString::fromUtf8(nothing)).visible) << nothing;
}

TEST(SubStationReader, ConvertsEventsIntoTheSubRipForm)
{
    struct Case {
        const char *name;
        QString text;
        // The kind of the source text, not of the result, which is in SubRip form either way.
        SubtitleKind fileKind;
        // Cues are numbered after sorting by start, and equal starts keep their order in the file.
        // Fractions are decimal, so .5 is 500 ms and .04 is 40 ms. If either time of an event
        // cannot be read, both are written raw: 0:00:02.00 keeps its dot beside 0:00:0x.00. An end
        // before its start passes through unchanged.
        QString converted;
        // Written as a sum where several things add up. In the second case 2 is the header's
        // styles, 3 the Comment, Picture and Sound events, and 1 the \pos code. An event that is
        // not written counts once, whatever codes it holds: the drawing with \p1 and \pos adds 1.
        // Fonts and graphics count by file, not by line of data.
        int dropped;
    } cases[] = {
        {"v4",
         V4Header + V4Format + "Dialogue: Marked=0,0:00:01.00,0:00:02.50,Default,,0,0,0,,Hi, you\\Nthere",
         SubtitleKind::Ssa, cue(1, "00:00:01,000 --> 00:00:02,500", "Hi, you|there"), 1},
        {"v4+ with comment events",
         V4PlusHeader + V4PlusFormat
             + "Comment: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,note\n"
               "Dialogue: 0,0:00:01.00,0:00:02.00,Sign,,0,0,0,,{\\pos(1,2)\\i1}One{\\i0}\n"
               "Picture: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a.bmp\n"
               "Sound: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a.wav\n"
               "; a note\n\n"
               "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,Two",
         SubtitleKind::AdvancedSsa,
         cue(1, "00:00:01,000 --> 00:00:02,000", "<i>One</i>") + "\r\n\r\n"
             + cue(2, "00:00:03,000 --> 00:00:04,000", "Two"),
         2 + 3 + 1},
        {"another order, names in any case, the text last",
         V4PlusHeader + " format:End ,START,style,  TEXT \n"
             + "Dialogue: 0:00:05.00,0:00:04.00,Default,a, b,{\\b1}c",
         SubtitleKind::AdvancedSsa, cue(1, "00:00:04,000 --> 00:00:05,000", "a, b,<b>c</b>"), 2},
        {"a second Format line replaces the first",
         V4Header + "Format: Start, End, Text\nDialogue: 0:00:01.00,0:00:02.00,A\n"
             + "Format: Text, Start, End\nDialogue: B,0:00:03.00,0:00:04.00",
         SubtitleKind::Ssa,
         cue(1, "00:00:01,000 --> 00:00:02,000", "A") + "\r\n\r\n"
             + cue(2, "00:00:03,000 --> 00:00:04,000", "B"),
         1},
        {"no Format line: the standard order",
         "[V4+ Styles]\n[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Text, with commas",
         SubtitleKind::AdvancedSsa, cue(1, "00:00:01,000 --> 00:00:02,000", "Text, with commas"), 0},
        {"times: long hours, tenths, milliseconds, spaces",
         "[Events]\nDialogue: Marked=0, 123:04:05.5 ,0:00:02.766,D,,0,0,0,,A\n"
         "Dialogue: Marked=0,1:2:3.04,01:02:03.05,D,,0,0,0,,B",
         SubtitleKind::Ssa,
         cue(1, "01:02:03,040 --> 01:02:03,050", "B") + "\r\n\r\n"
             + cue(2, "123:04:05,500 --> 00:00:02,766", "A"),
         0},
        // Signs and dialogue are often kept apart in the file; shown, they
        // follow the film. An event whose start cannot be read stays after
        // the one before it.
        {"events in the order of their starts",
         V4PlusHeader + V4PlusFormat
             + "Dialogue: 0,0:00:05.00,0:00:06.00,D,,0,0,0,,Third\n"
               "Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,First\n"
               "Dialogue: 0,0:00:0x.00,0:00:02.00,D,,0,0,0,,After first\n"
               "Dialogue: 0,0:00:03.00,0:00:04.00,D,,0,0,0,,Second\n"
               "Dialogue: 1,0:00:01.00,0:00:09.00,Sign,,0,0,0,,Same start as first",
         SubtitleKind::AdvancedSsa,
         cue(1, "00:00:01,000 --> 00:00:02,000", "First") + "\r\n\r\n"
             + cue(2, "0:00:0x.00 --> 0:00:02.00", "After first") + "\r\n\r\n"
             + cue(3, "00:00:01,000 --> 00:00:09,000", "Same start as first") + "\r\n\r\n"
             + cue(4, "00:00:03,000 --> 00:00:04,000", "Second") + "\r\n\r\n"
             + cue(5, "00:00:05,000 --> 00:00:06,000", "Third"),
         2},
        {"a time that cannot be read is written as it stands",
         V4PlusHeader + V4PlusFormat
             + "Dialogue: 0,0:00:0x.00,0:00:02.00,D,,0,0,0,,A\nDialogue: "
               "0,0:61:00.00,0:00:02.0000,D,,0,0,0,,B\n"
               "Dialogue: 0,0:00:03.00",
         SubtitleKind::AdvancedSsa,
         cue(1, "0:00:0x.00 --> 0:00:02.00", "A") + "\r\n\r\n" + cue(2, "0:61:00.00 --> 0:00:02.0000", "B"),
         2 + 1},
        {"empty texts and drawings are not written",
         V4PlusHeader + V4PlusFormat
             + "Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,\n"
               "Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,{\\p1\\pos(1,1)}m 0 0 l 9 9\n"
               "Dialogue: 0,0:00:03.00,0:00:04.00,D,,0,0,0,,\\N{\\fad(1,1)}C",
         SubtitleKind::AdvancedSsa, cue(1, "00:00:03,000 --> 00:00:04,000", "C"), 2 + 2 + 1},
        {"a style line that ran into an event",
         V4PlusHeader.chopped(10) + "Style: Pro,Arial,1Dialogue: 0,0:00:01.00,0:00:02.00,Pro,,0,0,0,,Lost\n\n"
             + "[Events]\nFormat: Layer, Start, End, Style, Actor, MarginL, MarginR, MarginV, Effect, Text\n"
             + "Dialogue: 0,0:00:03.00,0:00:04.00,Pro,,0,0,0,,Kept",
         SubtitleKind::AdvancedSsa,
         cue(1, "00:00:01,000 --> 00:00:02,000", "Lost") + "\r\n\r\n"
             + cue(2, "00:00:03,000 --> 00:00:04,000", "Kept"),
         3},
        {"fonts, graphics and other sections",
         "\xEF\xBB\xBF[script info]\nScriptType: V4.00+\n[Aegisub Project Garbage]\nActive Line: 3\n"
         "[EVENTS]\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,A\n"
         "[Fonts]\nfontname: a.ttf\nM)A\"#\nfontname: b.ttf\n[Graphics]\nfilename: c.png\n!!!",
         SubtitleKind::AdvancedSsa, cue(1, "00:00:01,000 --> 00:00:02,000", "A"), 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectConverted(read(c.text), c.fileKind, c.converted, c.dropped);
    }
}

TEST(SubStationReader, TellsTheVersionByScriptTypeThenStylesThenFormatThenEvent)
{
    // The first three texts set a stronger sign against a weaker one: ScriptType v4.00+ wins over
    // [V4 Styles], [V4 Styles] over a Format line with Layer, and a Format line with Marked over
    // an event that starts with a plain 0. The last two have only the event to go by, where
    // "Marked=0" means the older version and "0" the advanced one.
    struct Case {
        const char *text;
        SubtitleKind fileKind;
    } cases[] = {
        {"[Script Info]\nScriptType: v4.00+\n[V4 Styles]\n[Events]\nFormat: Marked, Start, End, Text\n"
         "Dialogue: Marked=0,0:00:01.00,0:00:02.00,A",
         SubtitleKind::AdvancedSsa},
        {"[V4 Styles]\n[Events]\nFormat: Layer, Start, End, Text\nDialogue: 0,0:00:01.00,0:00:02.00,A",
         SubtitleKind::Ssa},
        {"[Events]\nFormat: Marked, Start, End, Text\nDialogue: 0,0:00:01.00,0:00:02.00,A",
         SubtitleKind::Ssa},
        {"[Events]\nDialogue: Marked=0,0:00:01.00,0:00:02.00,D,,0,0,0,,A", SubtitleKind::Ssa},
        {"[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,A", SubtitleKind::AdvancedSsa},
    };
    for (const Case &c : cases) {
        const std::optional<SubtitleReading> reading = read(QString::fromUtf8(c.text));
        ASSERT_TRUE(reading.has_value()) << c.text;
        EXPECT_EQ(reading->fileKind, c.fileKind) << c.text;
    }
}

TEST(SubStationReader, LeavesOtherTextsToOtherReaders)
{
    // What these have in common is that no Dialogue line stands inside an [Events] section. It is
    // missing, comes before the section, is part of a Style line, or follows "Events" without its
    // brackets. A Comment event alone is not enough either.
    for (const char *text : {
             "",
             "1\n00:00:01,000 --> 00:00:02,000\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,A",
             "[Script Info]\nScriptType: v4.00+\n\n[Events]\nFormat: Layer, Start, End, Text\n"
             "Comment: 0,0:00:01.00,0:00:02.00,A",
             "[Script Info]\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,A\n[Events]\n",
             "[V4+ Styles]\nStyle: X,Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,A\n[Events]",
             "[INFORMATION]\n[TITLE]x\n00:00:01.00,00:00:02.00\nDialogue: A",
             "Events\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,A",
         })
        EXPECT_FALSE(read(QString::fromUtf8(text)).has_value()) << text;
}

TEST(SubStationReader, ReadsHugeLinesOfBracesAndJunkInOnePass)
{
    EngineFixture f;
    // No "}" follows, so each brace is plain text. A reader that searched to the end of the line
    // again for every brace would take time growing with the square of the length.
    const QString braces(200000, u'{');
    f.setLines({QStringLiteral("[Events]"),
                QStringLiteral("Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,") + braces,
                QString(100000, QChar(0x1)), QStringLiteral("Dialogue:") + QString(100000, u','),
                QStringLiteral("Dialogue: 0,0:00:03.00,0:00:04.00,D,,0,0,0,,") + QString(100000, u'\\')});
    const std::optional<SubtitleReading> reading = readSubStation(f.store);
    ASSERT_TRUE(reading.has_value());
    const QStringList lines = reading->text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 11);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on a failure, 200000
    // characters each.
    EXPECT_TRUE(lines[2] == braces);
    // No times, and the commas after the ninth for text: shown for the
    // verification to name.
    EXPECT_EQ(lines[5], QStringLiteral(" --> "));
    // Nine commas part the ten fields, and the remaining 99991 are the text.
    EXPECT_TRUE(lines[6] == QString(100000 - 9, u','));
    EXPECT_TRUE(lines[10] == QString(100000, u'\\'));
    EXPECT_EQ(reading->dropped, 1); // the junk line
}

// Opened, saved as SubRip and opened again: every subtitle keeps its times
// and its text lines.
TEST(SubStationReader, OpensAnAdvancedSubStationFileThatSurvivesSavingAsSubRip)
{
    TempFolder dir;
    EngineFixture f;
    f.store.OpenFileName
        = dir.write("film.ass",
                    (V4PlusHeader + V4PlusFormat
                     + "Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,{\\an8}First, with a comma\\Nand "
                       "{\\i1}two{\\i0} lines\n"
                       "Comment: 0,0:00:02.00,0:00:03.00,Default,,0,0,0,,not shown\n"
                       "Dialogue: 0,0:00:03.00,0:00:04.25,Default,,0,0,0,,{\\c&H0000FF&}Red\n"
                       "Dialogue: 0,1:00:00.00,1:00:01.00,Default,,0,0,0,,Last")
                        .toUtf8());
    ASSERT_TRUE(OpenFile(f.engine));
    EXPECT_TRUE(f.store.VerificationPassed);
    EXPECT_EQ(f.store.Base, TimingBase::Times);
    EXPECT_EQ(f.store.OpenFileName, dir.path("film.srt"));
    // Looked at before the round trip below, so that only messages from opening are counted. The
    // \an8 code, the Comment event and the two styles are reported together in one message.
    EXPECT_EQ(f.dialogs.texts().size(), 1) << "the information about the pieces left out";

    const std::vector<ExpectedRecord> records = {{1000, 2500, "First, with a comma|and <i>two</i> lines"},
                                                 {3000, 4250, "<font color=\"#FF0000\">Red</font>"},
                                                 {3600000, 3601000, "Last"}};
    expectRecords(f.store, records);
    expectSubRipRoundTrip(f, dir.path("saved.srt"), records);
}

// The files of other programs in Advanced SubStation, when they are at hand.
TEST(SubStationReader, OpensRealAdvancedSubStationFiles)
{
    const QDir folder(QStringLiteral(TOLVANE_CORPUS_MORE "/ssa"));
    const QStringList files = folder.entryList({QStringLiteral("*.ass")}, QDir::Files);
    // A folder that does not exist also gives an empty list, so the test is skipped, not failed,
    // on a machine without these files.
    if (files.isEmpty())
        GTEST_SKIP() << "no Advanced SubStation files at " << folder.path().toStdString();
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        EngineFixture f;
        f.store.OpenFileName = folder.filePath(name);
        ASSERT_TRUE(OpenFile(f.engine));
        EXPECT_TRUE(f.store.VerificationPassed);
        EXPECT_GT(f.store.RecordCount, 0);
    }
}
