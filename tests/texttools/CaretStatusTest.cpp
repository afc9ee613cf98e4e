/*
 * Checks which subtitle the caret's line belongs to, which times and frames are told for it, and
 * how they are put into words. caretSubtitle uses the store's records while the document is
 * verified and the records agree with the line index in form and count; otherwise it reads the
 * subtitle's time line as it stands. Several tests give records and lines different values, so
 * that the result shows its source. caretSubtitleText and verificationText then build the texts
 * from InterfaceTexts.
 */
#include "texttools/CaretStatus.h"

#include "document/DocumentStore.h"
#include "document/SubtitleLineIndex.h"
#include "texts/InterfaceTexts.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <optional>

using namespace tolvane;

namespace {

// Holds one text in three ways: the records in the store, the current lines, and an index built
// once by the constructor. Changing lines later acts like typing within a line, since the index is
// not rebuilt; tests that do so also clear Verified, or the records would still be told.
struct Document {
    std::unique_ptr<DocumentStore> store = std::make_unique<DocumentStore>();
    QStringList lines;
    SubtitleLineIndex index;

    // The text and its records, as a verification leaves them.
    Document(const QString &text, TimingBase base, const std::vector<std::pair<qint32, qint32>> &records)
        : lines(text.split(QStringLiteral("\r\n")))
    {
        store->Base = base;
        store->DocumentLoaded = true;
        store->Verified = true;
        store->FrameRate = 25.0;
        store->AppliedFrameRate = 25.0;
        for (size_t k = 0; k < records.size(); ++k) {
            // Records are numbered from 1, so the first pair goes to place 1 and place 0 is left
            // alone.
            store->RecordStart[int(k) + 1] = records[k].first;
            store->RecordEnd[int(k) + 1] = records[k].second;
        }
        store->RecordCount = int(records.size());
        index.rebuild(text, base);
    }

    CaretSubtitle at(int line) const
    {
        // Caret lines count from 1, the list from 0. For a line outside the list, value() gives an
        // empty string.
        return caretSubtitle(*store, index, line, [this](int k) { return lines.value(k - 1); });
    }
};

// The frames default to none, which suits SubRip form and MicroDVD lines whose frames cannot be
// read.
CaretSubtitle subtitle(int number, int count, TimingBase base, std::optional<qint64> start,
                       std::optional<qint64> end, std::optional<qint64> startFrame = std::nullopt,
                       std::optional<qint64> endFrame = std::nullopt)
{
    return CaretSubtitle{number, count, base, start, end, startFrame, endFrame};
}

const QString SubRipText = QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n"
                                          "2\r\n00:00:03,000 --> 00:00:04,000\r\nWorld\r\nagain\r\n\r\n"
                                          "3\r\n00:00:05,000 --> 00:00:06,500\r\nBye");
// The closing line break makes split() give a fourth, empty line, which belongs to no subtitle.
const QString MicroDvdText = QStringLiteral("{25}{50}First\r\n{75}{100}Second|line\r\n{125}{162}Third");

} // namespace

TEST(CaretStatus, AVerifiedDocumentTellsTheRecordsOfTheCaretsSubtitle)
{
    // The records are not what the lines write, to show whose values come.
    const Document subRip(SubRipText, TimingBase::Times, {{1001, 2001}, {3001, 4001}, {5001, 6501}});
    // The text writes {162} as the third end, but the record holds NoValue: neither an end time
    // nor an end frame may be told then.
    Document microDvd(MicroDvdText, TimingBase::Frames, {{1000, 2000}, {3000, 4000}, {5000, NoValue}});
    struct Case {
        const Document *document;
        int line;
        CaretSubtitle expected;
    };
    const Case cases[] = {
        {&subRip, 1, subtitle(1, 3, TimingBase::Times, 1001, 2001)},
        {&subRip, 4, subtitle(1, 3, TimingBase::Times, 1001, 2001)},
        {&subRip, 5, subtitle(2, 3, TimingBase::Times, 3001, 4001)},
        {&subRip, 9, subtitle(2, 3, TimingBase::Times, 3001, 4001)},
        {&subRip, 10, subtitle(3, 3, TimingBase::Times, 5001, 6501)},
        {&subRip, 12, subtitle(3, 3, TimingBase::Times, 5001, 6501)},
        // In MicroDVD form the frames the text writes for the records' times.
        {&microDvd, 1, subtitle(1, 3, TimingBase::Frames, 1000, 2000, 25, 50)},
        {&microDvd, 2, subtitle(2, 3, TimingBase::Frames, 3000, 4000, 75, 100)},
        {&microDvd, 3, subtitle(3, 3, TimingBase::Frames, 5000, std::nullopt, 125, std::nullopt)},
        {&microDvd, 4, subtitle(0, 3, TimingBase::Frames, std::nullopt, std::nullopt)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.document->at(c.line), c.expected) << c.line;

    // A rate typed into the film's box is not applied until the box is
    // left: the text still writes the frames of the rate applied.
    microDvd.store->FrameRate = 30.0;
    // The records' 3000 and 4000 ms are frames 75 and 100 at the applied rate of 25. At the 30
    // that is only typed so far they would be 90 and 120.
    EXPECT_EQ(microDvd.at(2), subtitle(2, 3, TimingBase::Frames, 3000, 4000, 75, 100));
    microDvd.store->AppliedFrameRate = 30.0;
    EXPECT_EQ(microDvd.at(2), subtitle(2, 3, TimingBase::Frames, 3000, 4000, 90, 120));
}

TEST(CaretStatus, AnEditedDocumentTellsWhatTheTimeLineWritesNow)
{
    Document subRip(SubRipText, TimingBase::Times, {{1000, 2000}, {3000, 4000}, {5000, 6500}});
    subRip.store->Verified = false;
    subRip.lines[5] = QStringLiteral("00:00:03,250 --> 00:00:04,750");
    EXPECT_EQ(subRip.at(7), subtitle(2, 3, TimingBase::Times, 3250, 4750));
    // A time line being typed gives no times.
    subRip.lines[5] = QStringLiteral("00:00:03,250 --> 00:00:4,750");
    // The end has one digit for its seconds; the start is well formed but is dropped along with
    // it.
    EXPECT_EQ(subRip.at(7), subtitle(2, 3, TimingBase::Times, std::nullopt, std::nullopt));

    Document microDvd(MicroDvdText, TimingBase::Frames, {{1000, 2000}, {3000, 4000}, {5000, 6480}});
    microDvd.store->Verified = false;
    // A frame lasts 40 ms at 25 frames a second, so {80} is 3200 ms and {-5} is -200 ms. Empty
    // braces lose just their own value, while an unclosed brace, a character between the pairs or
    // a lone minus loses both.
    const std::pair<const char *, CaretSubtitle> lines[] = {
        {"{80}{110}Second", subtitle(2, 3, TimingBase::Frames, 3200, 4400, 80, 110)},
        {"{}{110}Second", subtitle(2, 3, TimingBase::Frames, std::nullopt, 4400, std::nullopt, 110)},
        {"{-5}{0}x", subtitle(2, 3, TimingBase::Frames, -200, 0, -5, 0)},
        {"{80}{11", subtitle(2, 3, TimingBase::Frames, std::nullopt, std::nullopt)},
        {"{80}x{110}", subtitle(2, 3, TimingBase::Frames, std::nullopt, std::nullopt)},
        {"{-}{110}", subtitle(2, 3, TimingBase::Frames, std::nullopt, std::nullopt)},
    };
    for (const auto &[line, expected] : lines) {
        microDvd.lines[1] = QString::fromLatin1(line);
        EXPECT_EQ(microDvd.at(2), expected) << line;
    }
    // Its frames make times at the film's rate, as the verification reads them.
    microDvd.lines[1] = QStringLiteral("{80}{110}Second");
    // AppliedFrameRate stays at 25, so this shows that lines are read at FrameRate: 80 / 20 is 4
    // seconds and 110 / 20 is 5.5. Frames made from verified records use the applied rate instead.
    microDvd.store->FrameRate = 20.0;
    EXPECT_EQ(microDvd.at(2), subtitle(2, 3, TimingBase::Frames, 4000, 5500, 80, 110));
}

TEST(CaretStatus, RecordsThatCountOtherwiseThanTheLinesAreNotTold)
{
    // Verified, but a text line looks like a time line: the lines decide.
    const QString text = QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\n00:00:09,000 --> 00:00:09,500\r\n");
    const Document document(text, TimingBase::Times, {{1000, 2000}});
    EXPECT_EQ(document.at(3), subtitle(2, 2, TimingBase::Times, 9000, 9500));
    // Records of the other form are not the text's either.
    Document switched(MicroDvdText, TimingBase::Frames, {{1, 2}, {3, 4}, {5, 6}});
    // Both sides count three subtitles, so the form alone rules the records out. The result keeps
    // the form of the index, and {25}{50} at 25 frames a second gives 1000 and 2000 ms, not the
    // records' 1 and 2.
    switched.store->Base = TimingBase::Times;
    EXPECT_EQ(switched.at(1), subtitle(1, 3, TimingBase::Frames, 1000, 2000, 25, 50));
}

TEST(CaretStatus, TheStatusTexts)
{
    const InterfaceTexts texts;
    EXPECT_EQ(caretPlaceText(texts, 12, 4), QStringLiteral("Line 12, Column 4"));
    struct Case {
        CaretSubtitle subtitle;
        bool comma;
        const char *expected;
    };
    // The flag chooses a comma or a point before the milliseconds. 360000000 ms are 100 hours, so
    // the hours can grow to three digits. One missing time becomes "?" and one missing frame "{}";
    // with both missing, the whole part after the count goes. Number 0 is written as a dash.
    const Case cases[] = {
        {subtitle(3, 12, TimingBase::Times, 5000, 6500), true, "Subtitle 3 of 12: 00:00:05,000 --> 00:00:06,500"},
        {subtitle(3, 12, TimingBase::Times, 5000, 6500), false, "Subtitle 3 of 12: 00:00:05.000 --> 00:00:06.500"},
        {subtitle(1, 1, TimingBase::Times, 360000000, std::nullopt), true, "Subtitle 1 of 1: 100:00:00,000 --> ?"},
        {subtitle(2, 5, TimingBase::Times, std::nullopt, std::nullopt), true, "Subtitle 2 of 5"},
        {subtitle(3, 12, TimingBase::Frames, 5000, 6480, 125, 162), true,
         "Subtitle 3 of 12: {125}{162} 00:00:05,000 --> 00:00:06,480"},
        {subtitle(3, 12, TimingBase::Frames, -200, std::nullopt, -5, std::nullopt), true,
         "Subtitle 3 of 12: {-5}{} -00:00:00,200 --> ?"},
        {subtitle(3, 12, TimingBase::Frames, std::nullopt, std::nullopt), true, "Subtitle 3 of 12"},
        {subtitle(0, 12, TimingBase::Frames, std::nullopt, std::nullopt), true, "Subtitle - of 12"},
        {subtitle(0, 0, TimingBase::Times, std::nullopt, std::nullopt), true, "Subtitle - of 0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(caretSubtitleText(texts, c.subtitle, c.comma), QString::fromLatin1(c.expected)) << c.expected;

    const QString key = QStringLiteral("Ctrl+Q");
    EXPECT_EQ(verificationText(texts, VerificationShown::Verified, key), QStringLiteral("Verified"));
    // The long dash has no place in Latin-1, so this text is made from UTF-16.
    EXPECT_EQ(verificationText(texts, VerificationShown::Edited, key),
              QString::fromUtf16(u"Edited \u2014 verify with Ctrl+Q"));
    EXPECT_EQ(verificationText(texts, VerificationShown::NotVerified, key),
              QString::fromUtf16(u"Not verified \u2014 verify with Ctrl+Q"));
}

TEST(CaretStatus, TheStatusTextsFollowTheLanguage)
{
    InterfaceTexts texts;
    texts.setText(TextKey::StatusSubtitle, QStringLiteral("Titulek"));
    texts.setText(TextKey::StatusOf, QStringLiteral("z"));
    texts.setText(TextKey::StatusEdited, QStringLiteral("Upraveno"));
    EXPECT_EQ(caretSubtitleText(texts, subtitle(2, 9, TimingBase::Times, std::nullopt, std::nullopt), true),
              QStringLiteral("Titulek 2 z 9"));
    // The key name follows the text after one space. Words such as "verify with" belong to the
    // replaced text and vanish with it.
    EXPECT_EQ(verificationText(texts, VerificationShown::Edited, QStringLiteral("F9")), QStringLiteral("Upraveno F9"));
}
