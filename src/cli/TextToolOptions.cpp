#include "cli/TextToolOptions.h"

#include "cli/CliOptions.h"
#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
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
    if (!IsDigitsOnly(number) || number.size() > 6)
        return false;
    characters = number.toInt();
    seconds = ParseDecimal(time, -1.0);
    return seconds >= 0.0;
}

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

bool isTextToolCommand(const QString &command)
{
    return command == QLatin1String("display-time") || command == QLatin1String("split")
        || command == QLatin1String("strip-comments");
}

std::optional<bool> parseTextToolOption(const QString &command, const QStringList &arguments, qsizetype &i,
                                        TextToolOptions &options, QString &error)
{
    const QString &arg = arguments[i];
    const auto value = [&]() -> std::optional<QString> {
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("missing value for ") + arg;
            return std::nullopt;
        }
        return arguments[++i];
    };
    if (command == QLatin1String("display-time")
        && (arg == QLatin1String("--first") || arg == QLatin1String("--second"))) {
        const auto text = value();
        if (!text)
            return false;
        const bool first = arg == QLatin1String("--first");
        DisplayTimeSettings &s = options.displayTime;
        if (!parsePoint(*text, first ? s.firstNumber : s.secondNumber, first ? s.firstTime : s.secondTime)) {
            error = arg + QStringLiteral(" takes N:T (characters, and seconds with \",\" or \".\")");
            return false;
        }
        return true;
    }
    if (command == QLatin1String("split")) {
        if (arg == QLatin1String("--at-frame") || arg == QLatin1String("--at-time")) {
            const auto text = value();
            if (!text)
                return false;
            if (!options.splitAt.isNull()) {
                error = QStringLiteral("split takes one of --at-frame and --at-time, once");
                return false;
            }
            const bool frame = arg == QLatin1String("--at-frame");
            if (frame ? !IsDigitsOnly(*text) || text->size() > 9 : !splitMomentFromTimeText(*text)) {
                error = frame ? QStringLiteral("--at-frame takes a frame number")
                              : QStringLiteral("--at-time takes hh:mm:ss,zzz (or hh:mm:ss.zzz)");
                return false;
            }
            options.splitUnit = frame ? SplitUnit::Frame : SplitUnit::Time;
            options.splitAt = *text;
            return true;
        }
        if (arg == QLatin1String("--segment")) {
            const auto text = value();
            if (!text)
                return false;
            if (!validSegment(*text)) {
                error = QStringLiteral("--segment takes at most 12 characters, none of . / < > ? \\ | and no control character");
                return false;
            }
            options.segment = *text;
            return true;
        }
        return std::nullopt;
    }
    if (command == QLatin1String("strip-comments")) {
        RemoveCommentsSettings &s = options.comments;
        if (arg == QLatin1String("--keep-braces"))
            s.braces = false;
        else if (arg == QLatin1String("--all-braces"))
            s.bracesWithColon = false;
        else if (arg == QLatin1String("--keep-angle"))
            s.angleBrackets = false;
        else if (arg == QLatin1String("--keep-square"))
            s.squareBrackets = false;
        else
            return std::nullopt;
        return true;
    }
    return std::nullopt;
}

bool checkTextToolOptions(const CliOptions &options, QString &error)
{
    const QString &command = options.command;
    if (command == QLatin1String("display-time")
        && !displayTimeSettingsValid(options.textTools.displayTime, options.fps)) {
        error = QStringLiteral("display-time needs 0 <= N1 < N2 <= 1000 (N1 at most 999) and one frame <= T1 <= T2 "
                               "<= 100 seconds");
        return false;
    }
    if (command == QLatin1String("split")) {
        if (options.textTools.splitAt.isNull()) {
            error = QStringLiteral("split needs --at-frame or --at-time");
            return false;
        }
        if (!options.output.isEmpty() || options.to) {
            error = QStringLiteral("split writes its two files beside FILE; -o and --to do not apply");
            return false;
        }
    }
    return true;
}

bool runTextTool(Engine &engine, const CliOptions &options)
{
    const TextToolOptions &tools = options.textTools;
    const QString &command = options.command;
    if (command == QLatin1String("display-time")) {
        DisplayTime(engine, tools.displayTime);
        return true;
    }
    if (command == QLatin1String("strip-comments")) {
        RemoveComments(engine, tools.comments);
        return true;
    }
    const qint64 moment = tools.splitUnit == SplitUnit::Frame
        ? splitMomentFromFrameText(engine.store, tools.splitAt).value_or(0)
        : splitMomentFromTimeText(tools.splitAt).value_or(0);
    const std::optional<SplitFileNames> names = SplitSubtitle(engine, moment, tools.splitUnit, tools.segment);
    if (!names)
        return false;
    engine.dialogs.information(splitResultText(engine, *names));
    return true;
}

} // namespace tolvane::cli
