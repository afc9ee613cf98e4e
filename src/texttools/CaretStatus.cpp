/*
 * Finds the subtitle the caret stands in with its times, and words this for the status bar.
 * caretSubtitle fills a CaretSubtitle from the document's records while they match the text, and
 * otherwise parses the subtitle's own time line; caretSubtitleText then formats the result. The
 * store and the index are only read, and nothing is kept between calls. A value that cannot be had
 * stays an empty optional up to the formatting, which shows it as "?" or "{}" or leaves the times
 * out.
 */
#include "texttools/CaretStatus.h"

#include "document/DocumentStore.h"
#include "document/KindDetection.h"
#include "document/RecordParser.h"
#include "document/SubtitleLineIndex.h"
#include "document/TimeValues.h"
#include "texts/InterfaceTexts.h"

namespace tolvane {

namespace {

// A frame value of "{-12}", "{125}" or "{}" (absent) from position, moving
// position past its closing brace; false when it is no such value.
bool readFrameValue(QStringView line, qsizetype &position, std::optional<qint64> &value)
{
    if (position >= line.size() || line[position] != u'{')
        return false;
    qsizetype at = position + 1;
    const bool negative = at < line.size() && line[at] == u'-';
    if (negative)
        ++at;
    qint64 frames = 0;
    int digits = 0;
    // Nine digits keep every value far from overflowing a time.
    while (at < line.size() && line[at].isDigit() && line[at].unicode() <= u'9' && digits < 9) {
        // The loop's bound at '9' shuts out digits of other scripts, which isDigit also accepts,
        // so this difference is 0 to 9.
        frames = frames * 10 + (line[at].unicode() - u'0');
        ++digits;
        ++at;
    }
    // A tenth digit ends up here too, as the loop stops before it: "{1234567890}" is refused. "{}"
    // passes as absent, but "{-}" does not.
    if (at >= line.size() || line[at] != u'}' || (negative && digits == 0))
        return false;
    // Both outputs change only on success. In "{125}{162}" the first call moves position from 0 to
    // 5, where the second one starts.
    position = at + 1;
    value = digits > 0 ? std::optional<qint64>(negative ? -frames : frames) : std::nullopt;
    return true;
}

// The times of an edited line: its frames at the film's rate, as the next
// verification reads them.
void readTimeLine(CaretSubtitle &subtitle, QStringView line, double frameRate)
{
    // Each early return below leaves the values absent.
    if (subtitle.base == TimingBase::Times) {
        // Fixed positions hold the times only in a line written exactly so.
        if (!IsExactSubRipTimeLine(line))
            return;
        const TimePair times = ParseSubRipTimes(line);
        subtitle.startMs = times.start;
        subtitle.endMs = times.end;
        return;
    }
    qsizetype position = 0;
    std::optional<qint64> start;
    std::optional<qint64> end;
    // Both values must parse before either is stored, while what follows the second brace is
    // ignored. "{125}{}" gives a start and no end.
    if (!readFrameValue(line, position, start) || !readFrameValue(line, position, end))
        return;
    subtitle.startFrame = start;
    subtitle.endFrame = end;
    if (start)
        subtitle.startMs = msFromFrames(*start, frameRate);
    if (end)
        subtitle.endMs = msFromFrames(*end, frameRate);
}

std::optional<qint64> recordValue(qint32 ms)
{
    // The marker becomes an empty optional, so a time of 0 remains a real time.
    return ms == NoValue ? std::nullopt : std::optional<qint64>(ms);
}

QString timeText(const std::optional<qint64> &ms, bool comma)
{
    return ms ? FormatAnyTime(*ms, comma ? u',' : u'.') : QStringLiteral("?");
}

QString frameText(const std::optional<qint64> &frame)
{
    return QLatin1Char('{') + (frame ? QString::number(*frame) : QString()) + QLatin1Char('}');
}

} // namespace

CaretSubtitle caretSubtitle(const DocumentStore &store, const SubtitleLineIndex &index, int caretLine,
                            const std::function<QString(int)> &lineText)
{
    CaretSubtitle subtitle;
    subtitle.base = index.base();
    subtitle.count = index.count();
    subtitle.number = index.subtitleOfLine(caretLine);
    // Base and count are filled before this return, since the text "Subtitle - of 12" still needs
    // the count.
    if (subtitle.number < 1 || subtitle.base == TimingBase::None)
        return subtitle;
    // Equal counts let the index's subtitle number serve as the record number below.
    const bool recordsHoldText = store.Verified && store.Base == subtitle.base && store.RecordCount == subtitle.count;
    if (!recordsHoldText) {
        // lineText is called on this path only.
        readTimeLine(subtitle, lineText(index.timeLine(subtitle.number)), store.FrameRate);
        return subtitle;
    }
    subtitle.startMs = recordValue(store.RecordStart[subtitle.number]);
    subtitle.endMs = recordValue(store.RecordEnd[subtitle.number]);
    if (subtitle.base == TimingBase::Frames) {
        // The frames the text writes for these times: the records were
        // made at the rate last applied, which a rate still being typed
        // into its box has not changed yet.
        if (subtitle.startMs)
            subtitle.startFrame = framesFromMs(*subtitle.startMs, store.AppliedFrameRate);
        if (subtitle.endMs)
            subtitle.endFrame = framesFromMs(*subtitle.endMs, store.AppliedFrameRate);
    }
    return subtitle;
}

QString caretPlaceText(const InterfaceTexts &texts, int line, int column)
{
    return texts.text(TextKey::StatusLine) + QLatin1Char(' ') + QString::number(line) + QStringLiteral(", ")
        + texts.text(TextKey::StatusColumn) + QLatin1Char(' ') + QString::number(column);
}

QString caretSubtitleText(const InterfaceTexts &texts, const CaretSubtitle &subtitle, bool comma)
{
    QString text = texts.text(TextKey::StatusSubtitle) + QLatin1Char(' ')
        + (subtitle.number > 0 ? QString::number(subtitle.number) : QStringLiteral("-")) + QLatin1Char(' ')
        + texts.text(TextKey::StatusOf) + QLatin1Char(' ') + QString::number(subtitle.count);
    if (subtitle.number < 1)
        return text;
    if (subtitle.base == TimingBase::Frames) {
        // A line "{}{}" ends here with just the number and count, whereas "{125}{}" goes on to
        // show "{125}{}", its start time and "?".
        if (!subtitle.startFrame && !subtitle.endFrame && !subtitle.startMs && !subtitle.endMs)
            return text;
        text += QStringLiteral(": ") + frameText(subtitle.startFrame) + frameText(subtitle.endFrame);
    } else {
        if (!subtitle.startMs && !subtitle.endMs)
            return text;
        // The space after the colon comes from the return below, which both forms share.
        text += QLatin1Char(':');
    }
    return text + QLatin1Char(' ') + timeText(subtitle.startMs, comma) + QStringLiteral(" --> ")
        + timeText(subtitle.endMs, comma);
}

QString verificationText(const InterfaceTexts &texts, VerificationShown state, const QString &verifyKey)
{
    switch (state) {
    case VerificationShown::Verified:
        return texts.text(TextKey::StatusVerified);
    case VerificationShown::Edited:
        return texts.text(TextKey::StatusEdited) + QLatin1Char(' ') + verifyKey;
    case VerificationShown::NotVerified:
        break;
    }
    // NotVerified breaks out of the switch to reach this line.
    return texts.text(TextKey::StatusNotVerified) + QLatin1Char(' ') + verifyKey;
}

} // namespace tolvane
