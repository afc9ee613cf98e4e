#include "cli/CliOptions.h"

#include "document/TimeValues.h"
#include "texts/InterfaceTexts.h"
#include "texttools/GoToRecord.h"
#include "texttools/SmartWrapBoxes.h"

#include <algorithm>
#include <vector>

namespace tolvane::cli {

namespace {

QStringList knownCommands()
{
    return {QStringLiteral("verify"), QStringLiteral("shift"), QStringLiteral("multiply"),
            QStringLiteral("transform"), QStringLiteral("fps"), QStringLiteral("wrap"),
            QStringLiteral("display-time"), QStringLiteral("split"), QStringLiteral("strip-comments"),
            QStringLiteral("text-export"), QStringLiteral("text-import"), QStringLiteral("search"),
            QStringLiteral("locate")};
}

// The value of a box that takes digits only, checked as leaving the box
// does: not a whole number, or outside low..high, is refused with the box's
// message.
std::optional<int> boxValue(const QString &text, int low, int high, const QString &outOfRange, QString &error)
{
    const InterfaceTexts texts;
    if (!IsDigitsOnly(text)) {
        error = texts.text(TextKey::E44);
        return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high) {
        error = outOfRange;
        return std::nullopt;
    }
    return value;
}

// WIDTHxHEIGHT, both whole and above 0; only the width is used.
int parseResolution(const QString &text)
{
    const QStringList parts = text.split(u'x');
    if (parts.size() != 2 || !IsDigitsOnly(parts[0]) || !IsDigitsOnly(parts[1]))
        return 0;
    bool widthOk = false;
    bool heightOk = false;
    const int width = parts[0].toInt(&widthOk);
    const int height = parts[1].toInt(&heightOk);
    return widthOk && heightOk && width > 0 && height > 0 ? width : 0;
}

bool usesUnits(const QString &command)
{
    return command == QLatin1String("shift") || command == QLatin1String("transform");
}

std::vector<const char *> requiredOptions(const QString &command)
{
    if (command == QLatin1String("shift"))
        return {"--by"};
    if (command == QLatin1String("multiply"))
        return {"--factor"};
    if (command == QLatin1String("transform"))
        return {"--first", "--second"};
    if (command == QLatin1String("fps"))
        return {"--to"};
    if (command == QLatin1String("text-import"))
        return {"--from"};
    return {};
}

// REC:VALUE with REC >= 1 and VALUE >= 0.
bool parsePoint(const QString &text, qint64 &line, qint64 &value)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 2 || !IsDigitsOnly(parts[0]) || !IsDigitsOnly(parts[1]))
        return false;
    bool lineOk = false;
    bool valueOk = false;
    line = parts[0].toLongLong(&lineOk);
    value = parts[1].toLongLong(&valueOk);
    return lineOk && valueOk && line >= 1;
}

bool isWidthOption(const QString &arg)
{
    return arg == QLatin1String("--zone") || arg == QLatin1String("--font") || arg == QLatin1String("--font-size")
           || arg == QLatin1String("--bold") || arg == QLatin1String("--italic");
}

} // namespace

bool needsTextLayout(const QStringList &arguments)
{
    return arguments.size() > 1 && arguments[1] == QLatin1String("wrap")
           && arguments.contains(QLatin1String("--resolution"));
}

QString usageText()
{
    return QStringLiteral(
        "usage: tolvane-cli COMMAND [options] FILE\n"
        "commands (each verifies the file first):\n"
        "  verify                               print or save the verified text\n"
        "  shift --by N [--units frames|ms]     later by N (N > 0) or earlier (N < 0)\n"
        "  multiply --factor F                  times F (0.5 to 2)\n"
        "  transform --first REC:VALUE --second REC:VALUE [--piecewise] [--units frames|ms]\n"
        "                                       records REC start at VALUE (a frame, or ms)\n"
        "  fps --to RATE                        keep the times, write frames at RATE (5 to 60; MicroDVD only)\n"
        "  wrap --chars N                       re-break lines at N characters (20 to 100)\n"
        "  wrap --resolution WxH [--zone P] [--font FAMILY] [--font-size PX] [--bold] [--italic]\n"
        "                                       re-break lines to P % (1 to 100, default 99) of\n"
        "                                       the width W in the player font (Arial, 35 px)\n"
        "  display-time [--first N:T] [--second N:T]\n"
        "                                       ends from the text length: N characters show T s\n"
        "                                       (defaults 1:1 and 50:4)\n"
        "  split (--at-frame F | --at-time hh:mm:ss,zzz) [--segment TEXT]\n"
        "                                       write \"NAME TEXT1.EXT\" and \"NAME TEXT2.EXT\" beside\n"
        "                                       FILE (TEXT default CD); prints no text\n"
        "  strip-comments [--keep-braces] [--all-braces] [--keep-angle] [--keep-square]\n"
        "                                       remove {..} holding \":\" (every {..} with\n"
        "                                       --all-braces), <..> and [..] groups\n"
        "  text-export                          print or save (-o) the subtitle texts, one a line\n"
        "  text-import --from TEXTFILE          line k of TEXTFILE becomes the text of subtitle k\n"
        "  search [--whole-word] [--match-case] TEXT FILE\n"
        "                                       print LINE:COLUMN of every match of TEXT\n"
        "  locate (--line N | --time hh:mm:ss,zzz | --frame F)\n"
        "                                       print the number of the subtitle the go-to dialog reaches\n"
        "options:\n"
        "  --fps RATE       frame rate in use (1 to 60, default 25)\n"
        "  --basic-repair   Advanced Automatic Repair off\n"
        "  --dot            SubRip times with a dot\n"
        "  --yes            answer OK/Yes to every question\n"
        "  --to sub|srt     verify: switch the form after a passing verification\n"
        "  -o PATH          save to PATH instead of printing\n");
}

std::optional<CliOptions> parseOptions(const QStringList &arguments, QString &error)
{
    CliOptions options;
    if (arguments.size() < 2) {
        error = QStringLiteral("missing command");
        return std::nullopt;
    }
    options.command = arguments[1];
    const QString &command = options.command;
    if (!knownCommands().contains(command)) {
        error = QStringLiteral("unknown command: ") + command;
        return std::nullopt;
    }
    QStringList given;
    // After "--" every argument is a name or a search text, even one that
    // starts with "-".
    bool namesOnly = false;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (!namesOnly && arg == QLatin1String("--")) {
            namesOnly = true;
            continue;
        }
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("missing value for ") + arg;
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (namesOnly || !arg.startsWith(u'-') || arg.size() == 1) {
            // The search text comes before the file.
            if (command == QLatin1String("search") && !given.contains(QLatin1String("TEXT"))) {
                options.searchText = arg;
                given.append(QStringLiteral("TEXT"));
            } else if (options.file.isEmpty()) {
                options.file = arg;
            } else {
                error = QStringLiteral("more than one file given");
                return std::nullopt;
            }
        } else if (arg == QLatin1String("--basic-repair")) {
            options.basicRepair = true;
        } else if (arg == QLatin1String("--dot")) {
            options.dot = true;
        } else if (arg == QLatin1String("--yes")) {
            options.yes = true;
        } else if (arg == QLatin1String("--fps")) {
            const auto text = value();
            if (!text)
                return std::nullopt;
            const double rate = ParseDecimal(*text, -1.0);
            if (rate < 1.0 || rate > 60.0) {
                error = QStringLiteral("--fps takes a rate from 1 to 60");
                return std::nullopt;
            }
            options.fps = rate;
        } else if (arg == QLatin1String("--to") && command == QLatin1String("fps")) {
            const auto text = value();
            if (!text)
                return std::nullopt;
            const double rate = ParseDecimal(*text, -1.0);
            if (rate < 5.0 || rate > 60.0) {
                error = QStringLiteral("fps --to takes a rate from 5 to 60");
                return std::nullopt;
            }
            options.targetRate = rate;
            given.append(arg);
        } else if (arg == QLatin1String("--units") && usesUnits(command)) {
            const auto text = value();
            if (!text)
                return std::nullopt;
            if (*text == QLatin1String("frames")) {
                options.units = ValueUnit::Frames;
            } else if (*text == QLatin1String("ms")) {
                options.units = ValueUnit::Time;
            } else {
                error = QStringLiteral("--units takes frames or ms");
                return std::nullopt;
            }
        } else if (arg == QLatin1String("--by") && command == QLatin1String("shift")) {
            const auto text = value();
            if (!text)
                return std::nullopt;
            bool ok = false;
            options.shiftBy = text->toLongLong(&ok);
            // Far beyond any amount the box takes, and safe to negate.
            options.shiftBy = std::clamp<qint64>(options.shiftBy, -999999999, 999999999);
            if (!ok) {
                error = QStringLiteral("--by takes a whole number");
                return std::nullopt;
            }
            given.append(arg);
        } else if (arg == QLatin1String("--factor") && command == QLatin1String("multiply")) {
            const auto text = value();
            if (!text)
                return std::nullopt;
            options.factor = ParseDecimal(*text, -1.0);
            if (options.factor < 0.0) {
                error = QStringLiteral("--factor takes a decimal number");
                return std::nullopt;
            }
            given.append(arg);
        } else if ((arg == QLatin1String("--first") || arg == QLatin1String("--second"))
                   && command == QLatin1String("transform")) {
            const auto text = value();
            if (!text)
                return std::nullopt;
            const bool first = arg == QLatin1String("--first");
            if (!parsePoint(*text, first ? options.firstLine : options.secondLine,
                            first ? options.firstValue : options.secondValue)) {
                error = arg + QStringLiteral(" takes REC:VALUE (a record number and a value, both whole)");
                return std::nullopt;
            }
            given.append(arg);
        } else if (arg == QLatin1String("--chars") && command == QLatin1String("wrap")) {
            const auto text = value();
            if (!text)
                return std::nullopt;
            // Refused, not corrected as the dialog's box corrects it.
            const SmartWrapBoxCheck check = CheckCharactersBox(*text);
            if (check.error) {
                error = InterfaceTexts().text(*check.error);
                return std::nullopt;
            }
            options.wrap.method = WrapMethod::ByCharacters;
            options.wrap.characters = check.value;
            given.append(arg);
        } else if (arg == QLatin1String("--resolution") && command == QLatin1String("wrap")) {
            const auto text = value();
            if (!text)
                return std::nullopt;
            options.wrap.method = WrapMethod::ByDisplayWidth;
            options.wrap.resolutionWidth = parseResolution(*text);
            if (options.wrap.resolutionWidth == 0) {
                error = QStringLiteral("--resolution takes WIDTHxHEIGHT (whole numbers above 0)");
                return std::nullopt;
            }
            given.append(arg);
        } else if (isWidthOption(arg) && command == QLatin1String("wrap")) {
            if (arg == QLatin1String("--bold")) {
                options.wrap.font.bold = true;
            } else if (arg == QLatin1String("--italic")) {
                options.wrap.font.italic = true;
            } else {
                const auto text = value();
                if (!text)
                    return std::nullopt;
                if (arg == QLatin1String("--font")) {
                    options.wrap.font.family = *text;
                } else if (arg == QLatin1String("--zone")) {
                    const InterfaceTexts texts;
                    const auto zone = boxValue(*text, 1, 100, texts.text(TextKey::E40) + QStringLiteral(" [1..100]"),
                                               error);
                    if (!zone)
                        return std::nullopt;
                    options.wrap.zonePercent = *zone;
                } else {
                    const auto size = boxValue(*text, 1, 1000, QString(), error);
                    if (!size) {
                        error = QStringLiteral("--font-size takes a character height in pixels from 1 to 1000");
                        return std::nullopt;
                    }
                    options.wrap.font.pixelSize = *size;
                }
            }
            given.append(arg);
        } else if (arg == QLatin1String("--piecewise") && command == QLatin1String("transform")) {
            options.piecewise = true;
        } else if (arg == QLatin1String("--to") && command == QLatin1String("verify")) {
            const auto text = value();
            if (!text)
                return std::nullopt;
            if (*text == QLatin1String("sub")) {
                options.to = TimingBase::Frames;
            } else if (*text == QLatin1String("srt")) {
                options.to = TimingBase::Times;
            } else {
                error = QStringLiteral("--to takes sub or srt");
                return std::nullopt;
            }
        } else if (arg == QLatin1String("--from") && command == QLatin1String("text-import")) {
            const auto text = value();
            if (!text)
                return std::nullopt;
            options.fromFile = *text;
            given.append(arg);
        } else if (arg == QLatin1String("--whole-word") && command == QLatin1String("search")) {
            options.wholeWord = true;
        } else if (arg == QLatin1String("--match-case") && command == QLatin1String("search")) {
            options.matchCase = true;
        } else if ((arg == QLatin1String("--line") || arg == QLatin1String("--time") || arg == QLatin1String("--frame"))
                   && command == QLatin1String("locate")) {
            const auto text = value();
            if (!text)
                return std::nullopt;
            if (given.contains(QLatin1String("--locate"))) {
                error = QStringLiteral("locate takes one of --line, --time and --frame");
                return std::nullopt;
            }
            if (arg == QLatin1String("--time")) {
                const std::optional<qint64> ms = checkTimeField(*text);
                if (!ms) {
                    error = QStringLiteral("--time takes hh:mm:ss,zzz (or hh:mm:ss.zzz)");
                    return std::nullopt;
                }
                options.locate = CliOptions::Locate::Time;
                options.locateTimeMs = *ms;
            } else {
                if (!IsDigitsOnly(*text)) {
                    error = arg + QStringLiteral(" takes a whole number");
                    return std::nullopt;
                }
                options.locate = arg == QLatin1String("--line") ? CliOptions::Locate::Line : CliOptions::Locate::Frame;
            }
            options.locateValue = *text;
            given.append(QStringLiteral("--locate"));
        } else if (arg == QLatin1String("-o")) {
            const auto text = value();
            if (!text)
                return std::nullopt;
            options.output = *text;
        } else if (const std::optional<bool> taken =
                       parseTextToolOption(command, arguments, i, options.textTools, error)) {
            if (!*taken)
                return std::nullopt;
        } else {
            error = QStringLiteral("unknown option: ") + arg;
            return std::nullopt;
        }
    }
    if (command == QLatin1String("search") && options.searchText.isEmpty()) {
        error = given.contains(QLatin1String("TEXT")) ? QStringLiteral("search needs a TEXT that is not empty")
                                                      : QStringLiteral("missing TEXT");
        return std::nullopt;
    }
    if ((command == QLatin1String("search") || command == QLatin1String("locate")) && !options.output.isEmpty()) {
        error = command + QStringLiteral(" prints its answer and saves nothing: -o does not go with it");
        return std::nullopt;
    }
    if (command == QLatin1String("locate") && !given.contains(QLatin1String("--locate"))) {
        error = QStringLiteral("locate needs --line, --time or --frame");
        return std::nullopt;
    }
    if (options.file.isEmpty()) {
        error = QStringLiteral("missing FILE");
        return std::nullopt;
    }
    if (command == QLatin1String("wrap")) {
        const bool byCharacters = given.contains(QLatin1String("--chars"));
        const bool byWidth = given.contains(QLatin1String("--resolution"));
        if (byCharacters == byWidth) {
            error = QStringLiteral("wrap needs either --chars or --resolution");
            return std::nullopt;
        }
        if (byCharacters && std::any_of(given.begin(), given.end(), isWidthOption)) {
            error = QStringLiteral("--zone, --font, --font-size, --bold and --italic go with --resolution");
            return std::nullopt;
        }
    }
    if (!checkTextToolOptions(options, error))
        return std::nullopt;
    for (const char *required : requiredOptions(command)) {
        if (!given.contains(QLatin1String(required))) {
            error = command + QStringLiteral(" needs ") + QLatin1String(required);
            return std::nullopt;
        }
    }
    return options;
}

} // namespace tolvane::cli
