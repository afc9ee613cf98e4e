/*
 * Checks the splitting of a subtitle into two files, from the small helpers up to the whole
 * command. A moment in milliseconds comes from a field's text, a default or a video length;
 * splitTexts makes two texts from the records and that moment, and SplitSubtitle adds the range
 * check, the questions and the writing. It answers the two file names, or nothing when it is
 * refused or fails. The command tests share a document named in a temporary folder, and the new
 * files go beside it. Dialog answers have to be set before the call that asks.
 */
#include "texttools/SplitSubtitle.h"

#include "document/FileNames.h"
#include "support/TempFiles.h"
#include "texttools/RecordsFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace tolvane;
using tolvane::test::TempFolder;
using tolvane::test::TestRecord;

namespace {

// At 25 fps these are the frames 25 to 50, 75 to 125 and 150 to 175. The moment 4000 falls inside
// the second record and 2500 into the gap before it, so the tests pick one or the other to get a
// divided record or none.
const std::vector<TestRecord> threeRecords{{1000, 2000, "A"}, {3000, 5000, "B|b"}, {6000, 7000, "<i>C</i>"}};

TEST(SplitFileNamesTest, TheSegmentGoesBeforeTheExtensionOfTheFileName)
{
    struct Case {
        QString path;
        QString segment;
        QString first;
        QString second;
    };
    // Only the last dot of the file name starts an extension. A dot in a folder name does not
    // count, nor does one that begins the file name, so "/subs/.hidden" gets its segment at the
    // end.
    const Case cases[] = {
        {"/subs/movie.sub", "Disc", "/subs/movie Disc1.sub", "/subs/movie Disc2.sub"},
        {"/subs/movie", "Disc", "/subs/movie Disc1", "/subs/movie Disc2"},
        {"/subs.old/movie", "CD", "/subs.old/movie CD1", "/subs.old/movie CD2"},
        {"/subs.old/movie.srt", "CD", "/subs.old/movie CD1.srt", "/subs.old/movie CD2.srt"},
        {"/subs/a.b.srt", "CD", "/subs/a.b CD1.srt", "/subs/a.b CD2.srt"},
        {"/subs/.hidden", "CD", "/subs/.hidden CD1", "/subs/.hidden CD2"},
        {"/subs/.hidden.srt", "CD", "/subs/.hidden CD1.srt", "/subs/.hidden CD2.srt"},
        {"movie.srt", "CD", "movie CD1.srt", "movie CD2.srt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const SplitFileNames names = splitFileNames(c.path, c.segment);
        EXPECT_EQ(names.first, c.first);
        EXPECT_EQ(names.second, c.second);
    }
}

TEST(SplitFieldsTest, TimeTextsOfTwelveCharactersWithValidMinutesAndSeconds)
{
    struct Case {
        const char16_t *text;
        std::optional<qint64> moment;
    };
    // 12 hours, 34 minutes, 56 seconds and 789 ms give 43200000 + 2040000 + 56000 + 789 =
    // 45296789. Hours may go up to 99, while 60 seconds or 64 minutes are refused. The last
    // separator may be a comma or a dot; the first two have to be colons.
    const Case cases[] = {
        {u"12:34:56,789", 45296789},
        {u"12:34:56.789", 45296789},
        {u"00:00:00,000", 0},
        {u"99:59:59,999", 359999999},
        {u"12:64:00,000", std::nullopt},
        {u"12:34:60,000", std::nullopt},
        {u"1:34:56,789", std::nullopt},
        {u"12:34:56,7890", std::nullopt},
        {u"12:34:56;789", std::nullopt},
        {u"12.34:56,789", std::nullopt},
        {u"ab:34:56,789", std::nullopt},
        {u"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(splitMomentFromTimeText(c.text), c.moment);
    }
}

TEST(SplitFieldsTest, FrameTextsDigitLimitAndDefaultMoment)
{
    test::EngineFixture fixture;
    test::loadRecords(fixture, threeRecords, TimingBase::Frames);
    const DocumentStore &store = fixture.store;
    // 250 frames at 25 fps are 10 seconds. An empty text gives no moment, which differs from "0",
    // the valid moment 0.
    EXPECT_EQ(splitMomentFromFrameText(store, u"250"), 10000);
    EXPECT_EQ(splitMomentFromFrameText(store, u"0"), 0);
    EXPECT_EQ(splitMomentFromFrameText(store, u""), std::nullopt);
    EXPECT_EQ(splitMomentFromFrameText(store, u"12a"), std::nullopt);
    EXPECT_EQ(splitFrameText(store, 4000), "100");
    EXPECT_EQ(splitTimeText(store, 4000, true), "00:00:04,000");
    EXPECT_EQ(splitTimeText(store, 4000, false), "00:00:04.000");
    // The last end is frame 175.
    EXPECT_EQ(splitFrameDigits(store), 3);

    // Without a length (0) the default is the middle between the first start and the last end,
    // (1000 + 7000) / 2 = 4000. With a length it is half of that, and 5001 gives 2500 because the
    // half is cut off.
    EXPECT_EQ(defaultSplitMoment(store, 0), 4000);
    EXPECT_EQ(defaultSplitMoment(store, 5001), 2500);
    // store refers to the fixture's store, so this change is seen by the checks below. It makes
    // the sum odd, and the middle is still 4000.
    fixture.store.RecordEnd[3] = 7001;
    EXPECT_EQ(defaultSplitMoment(store, 0), 4000);

    // A moment must lie strictly between the first start, 1000, and the last end, now 7001; on
    // either limit one of the two files would have no record.
    EXPECT_FALSE(splitMomentInside(store, 1000));
    EXPECT_TRUE(splitMomentInside(store, 1001));
    EXPECT_TRUE(splitMomentInside(store, 7000));
    EXPECT_FALSE(splitMomentInside(store, 7001));
}

TEST(SplitFieldsTest, KeyFiltersAndSegmentText)
{
    // Both fields take the digits and the same four control codes. Only the time field also takes
    // the separators of a time text.
    for (char16_t c : std::u16string_view(u"0123456789\x03\x08\x16\x18")) {
        EXPECT_TRUE(frameFieldAccepts(c)) << int(c);
        EXPECT_TRUE(splitTimeFieldAccepts(c)) << int(c);
    }
    for (char16_t c : std::u16string_view(u":,.")) {
        EXPECT_FALSE(frameFieldAccepts(c)) << int(c);
        EXPECT_TRUE(splitTimeFieldAccepts(c)) << int(c);
    }
    for (char16_t c : std::u16string_view(u"a -\x1b\x0d")) {
        EXPECT_FALSE(frameFieldAccepts(c)) << int(c);
        EXPECT_FALSE(splitTimeFieldAccepts(c)) << int(c);
    }
    // A segment becomes part of a file name, so path separators and a dot are refused, while
    // blanks, "-", "_" and ":" pass.
    for (char16_t c : std::u16string_view(u"./<>?\\|"))
        EXPECT_FALSE(segmentFieldAccepts(c)) << int(c);
    for (char16_t c : std::u16string_view(u"aZ0 -_:"))
        EXPECT_TRUE(segmentFieldAccepts(c)) << int(c);

    EXPECT_EQ(segmentTextOrDefault(QString()), "CD");
    EXPECT_EQ(segmentTextOrDefault("Disc"), "Disc");
    // Pasted, not typed: what the field refuses is left out.
    EXPECT_EQ(segmentTextOrDefault("../x/y"), "xy");
    // Refused characters are removed before the text is tested for being empty, so "/" ends as the
    // default.
    EXPECT_EQ(segmentTextOrDefault("/"), "CD");
    // Thirteen characters are cut to twelve.
    EXPECT_EQ(segmentTextOrDefault("1234567890abc"), "1234567890ab");
    // A pasted line break or other control character is no part of a name.
    EXPECT_EQ(segmentTextOrDefault(QStringLiteral("a\nb\tc\u0085d\u2028")), "abcd");
}

TEST(SplitTextsTest, BothFormsWithADividedRecord)
{
    test::EngineFixture fixture;
    test::loadRecords(fixture, threeRecords, TimingBase::Frames);
    // The moment 4000 is frame 100. The second record ends there in the first text and begins at 0
    // in the second, with its whole text in both. The third moves from 150 to 50, since the second
    // text counts from the moment.
    SplitTexts texts = splitTexts(fixture.store, 4000, true);
    EXPECT_EQ(texts.first, "{25}{50}A\r\n{75}{100}B|b\r\n");
    EXPECT_EQ(texts.second, "{0}{25}B|b\r\n{50}{75}<i>C</i>\r\n");

    test::loadRecords(fixture, threeRecords, TimingBase::Times);
    // In SubRip form the numbers start again at 1 in the second text, and "|" is written as a line
    // break. The last argument chooses the comma or the dot before the milliseconds.
    texts = splitTexts(fixture.store, 4000, true);
    EXPECT_EQ(texts.first, "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
                           "2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\nb\r\n\r\n");
    EXPECT_EQ(texts.second, "1\r\n00:00:00,000 --> 00:00:01,000\r\nB\r\nb\r\n\r\n"
                            "2\r\n00:00:02,000 --> 00:00:03,000\r\n<i>C</i>\r\n\r\n");
    texts = splitTexts(fixture.store, 4000, false);
    EXPECT_TRUE(texts.second.startsWith("1\r\n00:00:00.000 --> 00:00:01.000\r\n"));
}

TEST(SplitTextsTest, TenRecordsDividedInsideTheSixth)
{
    test::EngineFixture fixture;
    std::vector<TestRecord> ten;
    // Record i starts at i * 10 seconds and lasts 4, so the sixth runs from 60000 to 64000 and
    // 62000 is its middle.
    for (int i = 1; i <= 10; ++i)
        ten.push_back({i * 10000, i * 10000 + 4000, QStringLiteral("Line %1").arg(i)});
    test::loadRecords(fixture, ten, TimingBase::Times);
    const SplitTexts texts = splitTexts(fixture.store, 62000, true);
    // Each record ends with an empty line, so the last part of the split is empty and has to be
    // skipped.
    const QStringList first = texts.first.split(QStringLiteral("\r\n\r\n"), Qt::SkipEmptyParts);
    const QStringList second = texts.second.split(QStringLiteral("\r\n\r\n"), Qt::SkipEmptyParts);
    // The divided sixth record is in both texts, which makes 6 + 5 out of 10.
    ASSERT_EQ(first.size(), 6);
    ASSERT_EQ(second.size(), 5);
    EXPECT_EQ(first[4], "5\r\n00:00:50,000 --> 00:00:54,000\r\nLine 5");
    EXPECT_EQ(first[5], "6\r\n00:01:00,000 --> 00:01:02,000\r\nLine 6");
    EXPECT_EQ(second[0], "1\r\n00:00:00,000 --> 00:00:02,000\r\nLine 6");
    // Record 7 starts at 70000, and 70000 - 62000 = 8000.
    EXPECT_EQ(second[1], "2\r\n00:00:08,000 --> 00:00:12,000\r\nLine 7");
    EXPECT_EQ(second[4], "5\r\n00:00:38,000 --> 00:00:42,000\r\nLine 10");
}

TEST(SplitTextsTest, AMomentOnABoundaryDividesNothing)
{
    test::EngineFixture fixture;
    test::loadRecords(fixture, {{1000, 2000, "A"}, {2000, 3000, "B"}, {3500, 4000, "C"}}, TimingBase::Times);
    // A ends and B starts exactly at 2000. Neither spans the moment, so each stays whole on its
    // own side.
    SplitTexts texts = splitTexts(fixture.store, 2000, true);
    EXPECT_EQ(texts.first, "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n");
    EXPECT_EQ(texts.second, "1\r\n00:00:00,000 --> 00:00:01,000\r\nB\r\n\r\n"
                            "2\r\n00:00:01,500 --> 00:00:02,000\r\nC\r\n\r\n");
    // In a gap: the record before goes wholly into the first file.
    test::loadRecords(fixture, {{1000, 2000, "A"}, {2000, 3000, "B"}, {3500, 4000, "C"}}, TimingBase::Frames);
    texts = splitTexts(fixture.store, 3200, true);
    EXPECT_EQ(texts.first, "{25}{50}A\r\n{50}{75}B\r\n");
    // C starts 300 ms behind the moment, which is 7.5 frames and is written as 8; its end, 800 ms
    // behind it, is frame 20.
    EXPECT_EQ(texts.second, "{8}{20}C\r\n");
}

// Gives the command a loaded document whose name lies in a folder of the test's own. No answers
// are prepared here, so a question counts as declined unless a test sets one.
class SplitSubtitleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::loadRecords(fixture, threeRecords, TimingBase::Frames);
        fixture.store.OpenFileName = folder.path("movie.sub");
    }
    QString path(const QString &name) const { return folder.path(name); }
    static bool exists(const QString &path) { return QFileInfo::exists(path); }

    test::EngineFixture fixture;
    TempFolder folder;
};

TEST_F(SplitSubtitleTest, AMomentOutsideTheSubtitleNamesTheRangeInTheSelectedUnit)
{
    struct Case {
        qint64 moment;
        SplitUnit unit;
        QString message;
    };
    // The limits 1000 and 7000 are themselves outside, so the range in the message begins one step
    // later and ends one step earlier: frames 26 to 174, or 1001 to 6999 ms. The unit passed in
    // decides the form of the message, not the base of the document, which is frames here.
    const Case cases[] = {
        {1000, SplitUnit::Frame, "Please choose a value in [26..174]"},
        {7000, SplitUnit::Frame, "Please choose a value in [26..174]"},
        {0, SplitUnit::Time, "Please choose a value in\r\n[00:00:01,001..00:00:06,999]"},
    };
    for (const Case &c : cases) {
        fixture.dialogs.shown.clear();
        EXPECT_EQ(SplitSubtitle(fixture.engine, c.moment, c.unit, "CD"), std::nullopt);
        ASSERT_EQ(fixture.dialogs.shown.size(), 1);
        EXPECT_EQ(fixture.dialogs.shown[0].icon, MessageIcon::Error);
        EXPECT_EQ(fixture.dialogs.shown[0].text, c.message);
    }
    // The range is checked before anything is written, so the folder stays empty.
    EXPECT_EQ(QDir(folder.path(".")).entryList(QDir::Files), QStringList{});
}

TEST_F(SplitSubtitleTest, TheDivideQuestionGuardsTheRecordThatSpansTheMoment)
{
    // Nothing has been answered, so the command stops and writes no file.
    EXPECT_EQ(SplitSubtitle(fixture.engine, 4000, SplitUnit::Frame, "CD"), std::nullopt);
    ASSERT_EQ(fixture.dialogs.shown.size(), 1);
    EXPECT_EQ(fixture.dialogs.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(fixture.dialogs.shown[0].text, "The divide point is in a line (75..125)\r\nShould I divide this line?");
    EXPECT_FALSE(exists(path("movie CD1.sub")));

    fixture.dialogs.shown.clear();
    EXPECT_EQ(SplitSubtitle(fixture.engine, 4000, SplitUnit::Time, "CD"), std::nullopt);
    EXPECT_EQ(fixture.dialogs.texts(),
              QStringList{"The divide point is in a line (00:00:03,000..00:00:05,000)\r\nShould I divide this line?"});

    fixture.dialogs.shown.clear();
    fixture.dialogs.answers = {Answer::Ok};
    // The empty segment is replaced by "CD" in the names.
    const auto names = SplitSubtitle(fixture.engine, 4000, SplitUnit::Frame, "");
    ASSERT_TRUE(names);
    EXPECT_EQ(names->first, path("movie CD1.sub"));
    EXPECT_EQ(names->second, path("movie CD2.sub"));
    EXPECT_EQ(TempFolder::read(names->first), "{25}{50}A\r\n{75}{100}B|b\r\n");
    EXPECT_EQ(TempFolder::read(names->second), "{0}{25}B|b\r\n{50}{75}<i>C</i>\r\n");
    // The source is named without its folder, the two results with their full paths.
    EXPECT_EQ(splitResultText(fixture.engine, *names),
              "\"movie.sub\" was split into\r\n\"" + names->first + "\" and \"" + names->second + "\"");
    // The document itself does not change.
    EXPECT_EQ(test::records(fixture.store), threeRecords);
}

TEST_F(SplitSubtitleTest, ExistingFilesAreReplacedOnlyAfterTheQuestion)
{
    // Only the second name is taken. The question still has to come before the first file is
    // written, or declining it would leave one half behind.
    folder.write("movie Disc2.sub", "old");
    // On a boundary: no divide question.
    EXPECT_EQ(SplitSubtitle(fixture.engine, 2500, SplitUnit::Frame, "Disc"), std::nullopt);
    EXPECT_EQ(fixture.dialogs.texts(),
              QStringList{"\"" + path("movie Disc2.sub") + "\"\r\nThis file already exists! Overwrite?"});
    EXPECT_EQ(fixture.dialogs.shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(TempFolder::read(path("movie Disc2.sub")), "old");
    EXPECT_FALSE(exists(path("movie Disc1.sub")));

    fixture.dialogs.shown.clear();
    fixture.dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(SplitSubtitle(fixture.engine, 2500, SplitUnit::Frame, "Disc"));
    EXPECT_EQ(TempFolder::read(path("movie Disc1.sub")), "{25}{50}A\r\n");
    // Times are moved in milliseconds and then turned into frames, with halves going to the even
    // number: 500 ms are 12.5 frames and become 12, while 3500 ms are 87.5 and become 88.
    // Subtracting whole frames instead would give other numbers.
    EXPECT_EQ(TempFolder::read(path("movie Disc2.sub")), "{12}{62}B|b\r\n{88}{112}<i>C</i>\r\n");
}

// The two files belong together, so a failure on the second must not leave the first.
TEST_F(SplitSubtitleTest, WhenTheSecondCannotBeWrittenNeitherFileIsLeft)
{
    struct Case {
        const char *name;
        void (*prepare)(const TempFolder &);
        bool asked; // a link that leads nowhere is a name taken: Yes first
    };
    const Case cases[] = {
        {"a folder of that name", [](const TempFolder &f) { QDir().mkdir(f.path("movie CD2.sub")); }, false},
        {"a link into a missing folder",
         [](const TempFolder &f) { QFile::link(f.path("missing/x.sub"), f.path("movie CD2.sub")); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that what one prepares is not in the way of the next.
        TempFolder here;
        fixture.store.OpenFileName = here.path("movie.sub");
        c.prepare(here);
        fixture.dialogs.shown.clear();
        if (c.asked)
            fixture.dialogs.answers = {Answer::Yes};
        EXPECT_EQ(SplitSubtitle(fixture.engine, 2500, SplitUnit::Frame, "CD"), std::nullopt);
        QStringList expected{"Can't write in " + here.path("movie CD2.sub") + "!"};
        if (c.asked)
            expected.prepend("\"" + here.path("movie CD2.sub") + "\"\r\nThis file already exists! Overwrite?");
        EXPECT_EQ(fixture.dialogs.texts(), expected);
        EXPECT_FALSE(exists(here.path("movie CD1.sub")));
        // Hidden files are listed too, so a temporary file left behind would be noticed. A link to
        // a missing file is listed only with QDir::System, so it does not appear here.
        EXPECT_EQ(QDir(here.path(".")).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }
}

TEST_F(SplitSubtitleTest, ALinkKeepsLeadingToTheFileItNames)
{
    folder.write("target.sub", "old");
    ASSERT_TRUE(QFile::link(path("target.sub"), path("movie CD1.sub")));
    fixture.dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(SplitSubtitle(fixture.engine, 2500, SplitUnit::Frame, "CD"));
    // The new text has to go through the link into its target. Putting a new file in place of the
    // name would turn the link into a plain file and leave "old" in the target.
    EXPECT_TRUE(QFileInfo(path("movie CD1.sub")).isSymLink());
    EXPECT_EQ(TempFolder::read(path("target.sub")), "{25}{50}A\r\n");
}

TEST_F(SplitSubtitleTest, ANameThatIsNotUtf8KeepsItsBytes)
{
    const QByteArray folderBytes = QFile::encodeName(folder.path("."));
    // The byte e9 followed by a dot is not valid UTF-8, so an ordinary conversion would lose it.
    // decodedFileName has to give a string from which the same bytes can be made again.
    fixture.store.OpenFileName = decodedFileName(folderBytes + "/caf\xe9.sub");
    ASSERT_TRUE(SplitSubtitle(fixture.engine, 2500, SplitUnit::Frame, "CD"));
    // Asks the system with the raw bytes, so the check does not depend on Qt's own conversion of
    // names.
    EXPECT_EQ(::access((folderBytes + "/caf\xe9 CD1.sub").constData(), F_OK), 0);
    EXPECT_EQ(::access((folderBytes + "/caf\xe9 CD2.sub").constData(), F_OK), 0);
}

TEST_F(SplitSubtitleTest, FilesAreWrittenInTheDocumentsEncoding)
{
    test::loadRecords(fixture, {{1000, 2000, "Čau"}, {3000, 4000, "日本"}}, TimingBase::Frames);
    // The second value asks for a byte order mark, which is ff fe in UTF-16LE.
    fixture.store.Encoding = {TextEncoding::Utf16LE, true};
    ASSERT_TRUE(SplitSubtitle(fixture.engine, 2500, SplitUnit::Frame, "CD"));
    EXPECT_EQ(TempFolder::read(path("movie CD1.sub")), *encodeText("{25}{50}Čau\r\n", {TextEncoding::Utf16LE, true}));
    EXPECT_TRUE(TempFolder::read(path("movie CD1.sub")).startsWith("\xff\xfe"));

    // Windows-1250 holds "Č" but not the second text: nothing is written.
    TempFolder other;
    fixture.store.OpenFileName = other.path("movie.sub");
    fixture.store.Encoding = {};
    fixture.dialogs.shown.clear();
    EXPECT_EQ(SplitSubtitle(fixture.engine, 2500, SplitUnit::Frame, "CD"), std::nullopt);
    ASSERT_EQ(fixture.dialogs.shown.size(), 1);
    // The message names the second file, whose text could not be encoded, although the first text
    // alone would have been possible.
    EXPECT_TRUE(fixture.dialogs.shown[0].text.endsWith("\"" + other.path("movie CD2.sub") + "\""));
    EXPECT_EQ(QDir(other.path(".")).entryList(QDir::Files), QStringList{});
}

TEST_F(SplitSubtitleTest, TheMomentFromAVideoFile)
{
    const QString video = folder.write("film.avi", "x");
    // The length is passed in, not read from the file, so one byte of content is enough. It
    // becomes the moment when it lies inside the subtitle.
    EXPECT_EQ(splitMomentFromVideo(fixture.engine, video, 5000), 5000);
    EXPECT_TRUE(fixture.dialogs.shown.isEmpty());

    struct Case {
        QString path;
        qint64 length;
        QString message;
    };
    // A length of 0 means that it is unknown. 7000 is the end of the last record and therefore no
    // longer inside. The missing file is refused although its length of 5000 would be valid.
    const Case cases[] = {
        {video, 0, "I can't determin the length of this video file.."},
        {video, 7000, "This video file is too long!"},
        {folder.path("none.avi"), 5000, "\"" + folder.path("none.avi") + "\" doesn't exist!"},
    };
    for (const Case &c : cases) {
        fixture.dialogs.shown.clear();
        EXPECT_EQ(splitMomentFromVideo(fixture.engine, c.path, c.length), std::nullopt);
        EXPECT_EQ(fixture.dialogs.texts(), QStringList{c.message});
    }
}

} // namespace

TEST(SplitPointTest, ANewDocumentStartsWithoutASplitPoint)
{
    test::EngineFixture fixture;
    // A point left from the document before would be a moment in a subtitle it does not belong to.
    fixture.store.SplitPoint = 62000;
    fixture.store.Reinitialization();
    EXPECT_EQ(fixture.store.SplitPoint, 0);
}
