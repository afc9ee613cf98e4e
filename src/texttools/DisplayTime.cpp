/*
 * Gives each subtitle an end computed from the length of its text, along the straight line through
 * the two points of the settings. DisplayTime measures a record with displayLength, turns the
 * count into milliseconds with displayDuration and fits the end between its own start and the next
 * one. New ends go straight into the store, while the old ones are kept aside in case the result
 * cannot be written. The field functions parse what the dialog's boxes hold.
 */
#include "texttools/DisplayTime.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/NoSubtitleNotice.h"
#include "document/RecordWriter.h"
#include "document/TimeValues.h"
#include "texts/InterfaceTexts.h"
#include "texttools/TagMarks.h"
#include "timing/ChangeReport.h"
#include "timing/ValueBoxes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tolvane {

namespace {

constexpr double LongestTime = 100.0;
constexpr int LargestFirstNumber = 999;
constexpr int LargestSecondNumber = 1000;

// A quotient rounded to the nearest whole number, halves to even.
qint64 divideHalfEven(qint64 numerator, qint64 denominator)
{
    Q_ASSERT(denominator > 0);
    qint64 quotient = numerator / denominator;
    qint64 remainder = numerator % denominator;
    // Division truncates toward zero, so a negative quotient is first brought down to the floor:
    // -7 / 2 gives -3 remainder -1, then -4 remainder 1, and the tie stays at the even -4.
    if (remainder < 0) {
        --quotient;
        remainder += denominator;
    }
    if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

// Milliseconds of a time in seconds when it is a whole number of them, as
// every time the dialog's three-character fields can hold is.
bool wholeMilliseconds(double seconds, qint64 &ms)
{
    // A double holds 2.3 slightly too low, so the product is not exactly 2300; the tolerance below
    // accepts it. On false, ms is left as it was.
    const long double value = static_cast<long double>(seconds) * 1000.0L;
    const long double rounded = std::round(value);
    if (std::fabs(value - rounded) > 1e-6L || std::fabs(rounded) > 1e12L)
        return false;
    ms = qint64(rounded);
    return true;
}

} // namespace

bool displayTimeSettingsValid(const DisplayTimeSettings &s, double frameRate)
{
    // At 25 frames per second the shortest time is 0.04. The -1 of an empty field fails the ranges
    // below.
    const double shortest = 1.0 / frameRate;
    return s.firstTime >= shortest && s.firstTime <= LongestTime && s.secondTime >= shortest
        && s.secondTime <= LongestTime && s.firstTime <= s.secondTime && s.firstNumber >= 0
        && s.firstNumber <= LargestFirstNumber && s.secondNumber >= 1 && s.secondNumber <= LargestSecondNumber
        && s.firstNumber < s.secondNumber;
}

qint64 displayDuration(const DisplayTimeSettings &s, qint64 characters)
{
    // With the default points the span is 49; 10 characters give (1000 * 49 + 9 * 3000) / 49 =
    // 76000 / 49, rounded to 1551 ms.
    const qint64 span = qint64(s.secondNumber) - s.firstNumber;
    qint64 firstMs = 0;
    qint64 secondMs = 0;
    if (span > 0 && wholeMilliseconds(s.firstTime, firstMs) && wholeMilliseconds(s.secondTime, secondMs)
        && characters < (qint64(1) << 40)) {
        // intercept + n * slope over the common denominator: exact, so a
        // duration that falls on a half rounds as it should.
        return divideHalfEven(firstMs * span + (characters - s.firstNumber) * (secondMs - firstMs), span);
    }
    // Without a rising character count there is no line, so the first time holds for any length.
    if (span <= 0)
        return qint64(std::llround(s.firstTime * 1000.0));
    // Times finer than a millisecond take floating point; the clamp keeps the duration within 32
    // bits.
    const long double slope = (static_cast<long double>(s.secondTime) - s.firstTime) * 1000.0L / span;
    const long double intercept = static_cast<long double>(s.firstTime) * 1000.0L - s.firstNumber * slope;
    const long double duration = intercept + characters * slope;
    constexpr long double limit = static_cast<long double>(std::numeric_limits<qint32>::max());
    return roundHalfEven(std::clamp(duration, -limit, limit));
}

qint64 displayLength(QString text, bool microDvdForm)
{
    ExtractTags(text, microDvdForm ? TagDelimiters{u'{', u'}'} : TagDelimiters{u'<', u'>'});
    return text.size();
}

void DisplayTime(Engine &engine, const DisplayTimeSettings &settings)
{
    DocumentStore &store = engine.store;
    if (!store.DocumentLoaded) {
        NoSubtitleNotice(engine);
        return;
    }
    const bool microDvdForm = store.Base == TimingBase::Frames;
    const int count = store.RecordCount;
    const std::vector<qint32> oldEnds(store.RecordEnd.begin() + 1, store.RecordEnd.begin() + 1 + count);

    qint64 changes = 0;
    for (int k = 1; k <= count; ++k) {
        const qint64 start = store.RecordStart[k];
        qint64 end = start + displayDuration(settings, displayLength(store.RecordText[k], microDvdForm));
        if (k < count)
            end = std::min<qint64>(end, store.RecordStart[k + 1]);
        // The own start wins over the next one: for a record at 5000 followed by one at 4800, the
        // end is first cut to 4800, then raised to 5000. A negative duration also ends at the
        // start.
        end = std::clamp<qint64>(end, start, std::numeric_limits<qint32>::max());
        // In MicroDVD form an end that keeps its frame shows no change.
        if (shownValueChanged(store, store.RecordEnd[k], end))
            ++changes;
        store.RecordEnd[k] = qint32(end);
    }

    // Changes still unreported from before count too: with ChangeCount 7, ReportedChangeCount 5
    // and none here, made is 2 and the run goes on.
    const qint64 made = qint64(store.ChangeCount) - store.ReportedChangeCount + changes;
    if (made < 1) {
        engine.dialogs.information(changesMadeText(engine, made));
        return;
    }
    if (const int record = microDvdForm ? 0 : firstRecordPastTimeText(store)) {
        // SubRip form cannot write the end: the ends stay as they were.
        std::copy(oldEnds.begin(), oldEnds.end(), store.RecordEnd.begin() + 1);
        showTimePastLimit(engine, record);
        return;
    }
    // Raised only after the check above, so a run whose ends were restored leaves the count alone.
    store.ChangeCount = qint32(std::min<qint64>(qint64(store.ChangeCount) + changes,
                                                std::numeric_limits<qint32>::max()));
    ProgramLinesInText(engine);
    ChangeReport(engine);
}

DisplayNumberField displayNumberField(QStringView typed)
{
    DisplayNumberField field;
    field.text = cleanBoxText(typed, u"", typed.size()).text;
    bool ok = false;
    const int value = field.text.toInt(&ok);
    // toInt gives 0 on failure, which would pass as a first number; -1 is refused.
    field.value = field.text.isEmpty() || !ok ? -1 : value;
    return field;
}

DisplayTimeField displayTimeField(QStringView typed, double previous)
{
    DisplayTimeField field;
    field.text = cleanBoxText(typed, u",.", typed.size()).text;
    field.value = field.text.isEmpty() ? -1.0 : ParseDecimal(field.text, previous);
    return field;
}

QString displayTimeText(double value, QChar separator)
{
    return decimalText(value, separator);
}

} // namespace tolvane
