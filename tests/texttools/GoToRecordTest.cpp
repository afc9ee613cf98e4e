/*
 * Checks how a time or frame number leads to a record number, and how text and keys for the number
 * and time fields are accepted, clamped or refused. The lookup tests fill a store through
 * storeWith and pass it to recordAtTime, recordAtFrame and lastFrame. The field tests need no
 * document: their functions get just a text or a key, with an upper limit for numbers.
 */
#include "texttools/GoToRecord.h"

#include "document/DocumentStore.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tolvane;

namespace {

// Builds a store from start and end pairs in milliseconds. Records count from 1, so pair i goes to
// entry i + 1 and entry 0 stays unused.
std::unique_ptr<DocumentStore> storeWith(const std::vector<std::pair<qint32, qint32>> &times, double rate = 25.0)
{
    auto store = std::make_unique<DocumentStore>();
    for (size_t i = 0; i < times.size(); ++i) {
        store->RecordStart[i + 1] = times[i].first;
        store->RecordEnd[i + 1] = times[i].second;
    }
    store->RecordCount = int(times.size());
    store->FrameRate = rate;
    return store;
}

} // namespace

TEST(GoToRecord, ATimeLeadsToTheSubtitleHoldingItOrTheNearerBoundary)
{
    const auto store = storeWith({{1000, 2000}, {3000, 4000}, {4000, 5000}});
    // The first gap runs from 2000 to 3000 with its middle at 2500: 2501 is 501 past the first end
    // but 499 before the second start, so record 2 wins. Times outside all records go to the first
    // or the last one.
    const std::pair<qint64, int> cases[] = {
        {0, 1},    {500, 1},  {999, 1},  {1000, 1}, {1500, 1}, {2000, 1},
        // The gap: nearer boundary, a tie to the earlier one.
        {2400, 1}, {2499, 1}, {2500, 1}, {2501, 2}, {2600, 2}, {3000, 2},
        // Two subtitles touching: the shared boundary is found first as the
        // earlier one's end.
        {3999, 2}, {4000, 2}, {4001, 3}, {5000, 3}, {9000, 3},
    };
    for (const auto &[ms, record] : cases)
        EXPECT_EQ(recordAtTime(*store, ms), record) << ms;
}

TEST(GoToRecord, OneSubtitleTakesEveryTime)
{
    const auto store = storeWith({{1000, 2000}});
    for (const qint64 ms : {0, 1000, 1999, 2000, 99999})
        EXPECT_EQ(recordAtTime(*store, ms), 1) << ms;
}

TEST(GoToRecord, FramesGoThroughTheirTimeAtTheDocumentsRate)
{
    // At 25 fps a frame lasts 40 ms, so frame 63 is 2520 ms, just past the middle of the gap at
    // 2500. The last end, 4000 ms, is frame 100.
    const auto at25 = storeWith({{1000, 2000}, {3000, 4000}});
    EXPECT_EQ(recordAtFrame(*at25, 40), 1); // 1600 ms
    EXPECT_EQ(recordAtFrame(*at25, 63), 2); // 2520 ms
    EXPECT_EQ(lastFrame(*at25), 100);

    // 23.976 fps: frame 59 is 2460.8 ms, 60 is 2502.5 ms, 62 is 2585.9 ms.
    const auto at23 = storeWith({{1000, 2000}, {3000, 4000}}, 23.976);
    const std::pair<qint64, int> cases[] = {{1, 1}, {47, 1}, {59, 1}, {60, 2}, {62, 2}, {96, 2}, {500, 2}};
    for (const auto &[frame, record] : cases)
        EXPECT_EQ(recordAtFrame(*at23, frame), record) << frame;
    // 4000 ms is 95.904 frames at this rate, and the result is 96, not the 95 that cutting off the
    // fraction would give.
    EXPECT_EQ(lastFrame(*at23), 96);
}

TEST(GoToRecord, NumberFieldsAreClampedOrRefused)
{
    // The limit is 12. Numbers outside 1 to 12 are clamped, even one too long for 64 bits, while
    // an empty text or one with a sign, space or letter gives no value.
    const std::pair<const char *, std::optional<qint64>> cases[] = {
        {"1", 1},  {"7", 7},   {"12", 12}, {"13", 12}, {"0", 1},           {"000", 1},
        {"", {}},  {"1a", {}}, {"-3", {}}, {" 4", {}}, {"99999999999999999999", 12},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(checkNumberField(QString::fromUtf8(text), 12), expected) << text;
    EXPECT_EQ(digitCount(12), 2);
    EXPECT_EQ(digitCount(9), 1);
    EXPECT_EQ(digitCount(100), 3);
}

TEST(GoToRecord, TimeFieldTakesOnlyAFullTime)
{
    // Hours may go up to 99, minutes and seconds stop at 59, and the three millisecond digits may
    // follow a point or a comma.
    const std::pair<const char *, std::optional<qint64>> cases[] = {
        {"00:00:00.000", 0},
        {"12:00:00,000", 43200000},
        {"01:02:03.456", 3723456},
        {"99:59:59.999", 359999999},
        {"00:61:00.000", {}},
        {"00:00:60.000", {}},
        {"00:00:00.00", {}},
        {"00:00:00:000", {}},
        {"00.00.00.000", {}},
        {"0a:00:00.000", {}},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(checkTimeField(QString::fromUtf8(text)), expected) << text;
}

TEST(GoToRecord, TimeFieldKeepsTimeCharactersAndTwelveOfThem)
{
    EXPECT_EQ(filterTimeField(QStringLiteral("1a2:3 4,5.6")), QStringLiteral("12:34,5.6"));
    EXPECT_EQ(filterTimeField(QStringLiteral("00:00:00.0001234")), QStringLiteral("00:00:00.000"));
}

TEST(GoToRecord, FieldKeys)
{
    // The control characters listed here pass in both fields, just as the digits do.
    for (const char16_t key : {u'0', u'9', char16_t(3), char16_t(8), char16_t(9), char16_t(22), char16_t(24)}) {
        EXPECT_TRUE(numberFieldAccepts(key)) << int(key);
        EXPECT_TRUE(goToTimeFieldAccepts(key)) << int(key);
    }
    for (const char16_t key : {u':', u'.'}) {
        EXPECT_FALSE(numberFieldAccepts(key));
        EXPECT_TRUE(goToTimeFieldAccepts(key));
    }
    // A typed comma is refused even for the time field, although filterTimeField keeps one and
    // checkTimeField reads one in a whole text.
    for (const char16_t key : {u',', u'a', u'-', u' ', char16_t(13), char16_t(27), char16_t(1)}) {
        EXPECT_FALSE(numberFieldAccepts(key)) << int(key);
        EXPECT_FALSE(goToTimeFieldAccepts(key)) << int(key);
    }
}
