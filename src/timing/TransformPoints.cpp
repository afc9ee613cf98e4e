/*
 * Converts between the text typed in the point and line boxes of the two-point transform and the
 * values kept in the store. A point is held in milliseconds whatever the unit, so frame numbers
 * are converted at the store's frame rate on the way in and out. The two exit checks write through
 * the references from pointValue and pointLine and return the text to show, which is the stored
 * value when the input is refused. RecordOfLine works out which record an editor line belongs to.
 */
#include "timing/TransformPoints.h"

#include "document/CharacterClasses.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/RecordWriter.h"
#include "document/TimeValues.h"

#include <algorithm>

namespace tolvane {

namespace {

constexpr qsizetype TimeTextLength = 12;

bool frameUnits(const DocumentStore &store)
{
    return store.ValueUnits == ValueUnit::Frames;
}

qint64 &pointValue(DocumentStore &store, TransformPoint point)
{
    return point == TransformPoint::First ? store.FirstPointValue : store.SecondPointValue;
}

int &pointLine(DocumentStore &store, TransformPoint point)
{
    return point == TransformPoint::First ? store.FirstPointLine : store.SecondPointLine;
}

bool inRange(QChar ch, char16_t low, char16_t high)
{
    return ch.unicode() >= low && ch.unicode() <= high;
}

} // namespace

qsizetype pointTextLimit(const DocumentStore &store, TransformPoint point)
{
    if (!frameUnits(store))
        return TimeTextLength;
    return point == TransformPoint::First ? 6 : 7;
}

QStringView pointPunctuation(const DocumentStore &store)
{
    return frameUnits(store) ? QStringView() : QStringView(u",.:");
}

QString pointText(const DocumentStore &store, TransformPoint point, bool comma)
{
    const qint64 ms = point == TransformPoint::First ? store.FirstPointValue : store.SecondPointValue;
    if (!frameUnits(store))
        return FormatTime(quint32(ms), comma);
    const qint64 frame = framesFromMs(ms, store.FrameRate);
    // A second point that converts to frame 0 shows as 1, in step with PointExitCheck, which turns
    // a typed 0 into 1.
    return QString::number(point == TransformPoint::Second ? std::max<qint64>(1, frame) : frame);
}

QString filmTimeText(const DocumentStore &store, qint64 ms, bool comma)
{
    if (!frameUnits(store))
        return FormatTime(quint32(ms), comma);
    return QString::number(framesFromMs(ms, store.FrameRate));
}

bool pointsFitTimeText(Engine &engine)
{
    const DocumentStore &store = engine.store;
    for (const TransformPoint point : {TransformPoint::First, TransformPoint::Second}) {
        const bool first = point == TransformPoint::First;
        const qint64 ms = first ? store.FirstPointValue : store.SecondPointValue;
        // The upper bound is exclusive, and the first point is tested before the second, so its
        // record is the one named when both are out of range.
        if (ms < 0 || ms >= qint64(TimeTextLimit)) {
            showTimePastLimit(engine, first ? store.FirstPointLine : store.SecondPointLine);
            return false;
        }
    }
    return true;
}

bool isPointTimeText(QStringView t)
{
    // The length test must come first, since the indexing below reads up to t[11].
    if (t.size() != TimeTextLength)
        return false;
    // Here k counts from 1 while t[] counts from 0: digit(5) tests t[4].
    const auto digit = [&t](int k) { return isDigit(t[k - 1]); };
    return digit(1) && digit(2) && t[2] == u':' && inRange(t[3], u'0', u'5') && digit(5) && t[5] == u':'
        && inRange(t[6], u'0', u'5') && digit(8) && (t[8] == u',' || t[8] == u'.') && digit(10) && digit(11)
        && digit(12);
}

QString PointExitCheck(DocumentStore &store, TransformPoint point, QStringView text, bool comma)
{
    qint64 &value = pointValue(store, point);
    QString shown = text.toString();
    if (frameUnits(store)) {
        if (!IsDigitsOnly(shown))
            return pointText(store, point, comma);
        // A number with too many digits gives way to the frame in use, which then still passes
        // through the conversion below.
        if (shown.size() > pointTextLimit(store, point))
            shown = pointText(store, point, comma);
        if (point == TransformPoint::Second && shown == u"0")
            shown = QStringLiteral("1");
        value = msFromFrames(shown.toLongLong(), store.FrameRate);
        return shown;
    }
    if (!isPointTimeText(shown))
        return pointText(store, point, comma);
    value = ParseTimeText(shown);
    return shown;
}

int lineTextLimit(const DocumentStore &store)
{
    return std::max(LineTextLimit, int(QString::number(store.RecordCount).size()));
}

QString LineExitCheck(DocumentStore &store, TransformPoint point, QStringView text)
{
    int &line = pointLine(store, point);
    if (IsDigitsOnly(text) && text.size() <= lineTextLimit(store)) {
        const int typed = text.toInt();
        // The upper bound is applied last and wins: with 120 records, 0 becomes 1 and 500 becomes
        // 120.
        line = std::min(std::max(typed, 1), store.RecordCount);
    }
    return QString::number(line);
}

int RecordOfLine(const DocumentStore &store, int line)
{
    if (store.Base != TimingBase::Times)
        return line;
    // Lines past the last block need no cut at the last line: they name
    // RecordCount + 1 all the same, and the SubRip text of a full store
    // holds more lines than LineCount counts.
    qint64 rest = line;
    for (int k = 1; k <= store.RecordCount; ++k) {
        const qint64 size = 4 + store.RecordText[k].count(u'|');
        if (rest <= size)
            return k;
        rest -= size;
    }
    return store.RecordCount + 1;
}

} // namespace tolvane
