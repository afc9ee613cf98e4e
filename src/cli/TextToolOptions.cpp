/*
 * Stores the option values of the text tools in CliOptions::textTools and checks them. The take
 * functions run one option at a time during parsing and judge a value by itself; the check
 * functions run once afterwards, when values that depend on each other are all known. Whichever
 * returns false has put the reason into error first.
 */
#include "cli/TextToolOptions.h"

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "document/TimeValues.h"

namespace tolvane::cli {

namespace {

// N:T: a whole number of characters and seconds with "," or "." as the
// decimal separator.
bool parsePoint(const QString &text, int &characters, double &seconds)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return false;
    const QString number = text.first(colon);
    const QString time = text.sliced(colon + 1);
    // Six digits at most keep toInt() within range. "15:1,5" gives 15 characters and 1.5 seconds.
    if (!IsDigitsOnly(number) || number.size() > 6)
        return false;
    characters = number.toInt();
    // The fallback of -1.0 makes an unreadable time fail the same test as a negative one; zero
    // passes here.
    seconds = ParseDecimal(time, -1.0);
    return seconds >= 0.0;
}

// An empty text passes. Length and characters are counted in UTF-16 units, so a character beyond
// U+FFFF counts as two.
bool validSegment(const QString &text)
{
    if (text.size() > SegmentTextLimit)
        return false;
    for (const QChar c : text) {
        if (!segmentTextHolds(c))
            return false;
    }
    return true;
}

} // namespace

// Only the form N:T is tested here: the other point and --fps may still follow on the command
// line, so limits and order wait for checkDisplayTime.
bool takeDisplayTimePoint(OptionArgument &a)
{
    const bool first = a.name == QLatin1String("--first");
    DisplayTimeSettings &s = a.options.textTools.displayTime;
    if (!parsePoint(a.value, first ? s.firstNumber : s.secondNumber, first ? s.firstTime : s.secondTime)) {
        a.error = a.name + QStringLiteral(" takes N:T (characters, and seconds with \",\" or \".\")");
        return false;
    }
    return true;
}

bool takeSplitMoment(OptionArgument &a)
{
    TextToolOptions &options = a.options.textTools;
    // A null splitAt means that no moment was given yet, so a second one is refused whichever
    // option brings it.
    if (!options.splitAt.isNull()) {
        a.error = QStringLiteral("split takes one of --at-frame and --at-time, once");
        return false;
    }
    const bool frame = a.name == QLatin1String("--at-frame");
    // Nine digits at most, up to 999999999, fit a 32-bit int. A time is parsed only to test it;
    // the text itself is what gets stored.
    if (frame ? !IsDigitsOnly(a.value) || a.value.size() > 9 : !splitMomentFromTimeText(a.value)) {
        a.error = frame ? QStringLiteral("--at-frame takes a frame number")
                        : QStringLiteral("--at-time takes hh:mm:ss,zzz (or hh:mm:ss.zzz)");
        return false;
    }
    options.splitUnit = frame ? SplitUnit::Frame : SplitUnit::Time;
    options.splitAt = a.value;
    return true;
}

bool takeSegment(OptionArgument &a)
{
    if (!validSegment(a.value)) {
        a.error = QStringLiteral("--segment takes at most 12 characters, none of . / < > ? \\ | and no control character");
        return false;
    }
    a.options.textTools.segment = a.value;
    return true;
}

// Each switch only clears a flag, so their order and repeats make no difference. The last branch
// takes any name not matched above it.
bool takeCommentSwitch(OptionArgument &a)
{
    RemoveCommentsSettings &s = a.options.textTools.comments;
    if (a.name == QLatin1String("--keep-braces"))
        s.braces = false;
    else if (a.name == QLatin1String("--all-braces"))
        s.bracesWithColon = false;
    else if (a.name == QLatin1String("--keep-angle"))
        s.angleBrackets = false;
    else
        s.squareBrackets = false;
    return true;
}

bool checkDisplayTime(const CliOptions &options, const QStringList &, QString &error)
{
    if (!displayTimeSettingsValid(options.textTools.displayTime, options.fps)) {
        error = QStringLiteral("display-time needs 0 <= N1 < N2 <= 1000 (N1 at most 999) and one frame <= T1 <= T2 "
                               "<= 100 seconds");
        return false;
    }
    return true;
}

bool checkSplit(const CliOptions &options, const QStringList &, QString &error)
{
    if (options.textTools.splitAt.isNull()) {
        error = QStringLiteral("split needs --at-frame or --at-time");
        return false;
    }
    // Both are shared options that parse without complaint for split, so they are refused here.
    if (!options.output.isEmpty() || options.to) {
        error = QStringLiteral("split writes its two files beside FILE; -o and --to do not apply");
        return false;
    }
    return true;
}

} // namespace tolvane::cli
