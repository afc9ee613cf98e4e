/*
 * Turns the argument list into a CliOptions, driven by the command table: the row found for the
 * first argument decides which options, names and checks apply. parseOptions walks the arguments
 * once, then runs the checks on the whole, and the first failure ends it with its reason in error.
 * needsTextLayout answers from the raw arguments, without a parse, and usageText is put together
 * from the same table.
 */
#include "cli/CliOptions.h"

#include "cli/CliCommand.h"

namespace tolvane::cli {

namespace {

// The options every command accepts, as the usage text lists them.
constexpr const char *SharedOptionsUsage =
    "options:\n"
    "  --fps RATE       frame rate in use (1 to 60, default 25)\n"
    "  --basic-repair   Advanced Automatic Repair off\n"
    "  --dot            SubRip times with a dot\n"
    "  --yes            answer OK/Yes to every question\n"
    "  --to sub|srt|vtt verify: switch the form after a passing verification\n"
    "                   (vtt: the SubRip form, written as WebVTT)\n"
    "  -o PATH          save to PATH instead of printing; a PATH ending in .vtt\n"
    "                   is written as WebVTT\n"
    "  --encoding NAME  read FILE in the encoding NAME instead of detecting it\n"
    "  --output-encoding NAME\n"
    "                   print or save in the encoding NAME instead of FILE's\n";

} // namespace

// A missing or unknown command gives false; the error for it comes from parseOptions. An option
// counts wherever its exact name stands among the arguments, even after "--".
bool needsTextLayout(const QStringList &arguments)
{
    const CliCommand *command = arguments.size() > 1 ? findCommand(arguments[1]) : nullptr;
    if (!command)
        return false;
    for (const CliOption &option : command->options) {
        if (option.measuresText && arguments.contains(QLatin1String(option.name)))
            return true;
    }
    return false;
}

bool writesWebVtt(const CliOptions &options)
{
    // "-o Film.VTT" counts as well as "--to vtt". Without -o the path is empty and only the flag
    // decides.
    return options.toWebVtt || options.output.endsWith(QLatin1String(".vtt"), Qt::CaseInsensitive);
}

QString usageText()
{
    QString text = QStringLiteral("usage: tolvane-cli COMMAND [options] FILE\n"
                                  "       tolvane-cli encodings    list the names --encoding and\n"
                                  "                                --output-encoding take\n"
                                  "commands (each verifies the file first):\n");
    // Rows are joined without a separator, so each row's usage must bring its own line ends.
    for (const CliCommand &command : cliCommands())
        text += QLatin1String(command.usage);
    return text + QLatin1String(SharedOptionsUsage);
}

std::optional<CliOptions> parseOptions(const QStringList &arguments, QString &error)
{
    CliOptions options;
    if (arguments.size() < 2) {
        error = QStringLiteral("missing command");
        return std::nullopt;
    }
    options.command = arguments[1];
    const CliCommand *command = findCommand(options.command);
    if (!command) {
        error = QStringLiteral("unknown command: ") + options.command;
        return std::nullopt;
    }
    // The options seen so far, in order and with repeats, plus the word TEXT once the search text
    // is taken. TEXT cannot clash with an option, since those start with "-".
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
        // A lone "-" is a name, not an option. So is an empty argument, but stored as the file it
        // leaves the place open: the next name fills it, or the parse ends with "missing FILE".
        if (namesOnly || !arg.startsWith(u'-') || arg.size() == 1) {
            // The search text comes before the file.
            if (command->takesText && !given.contains(QLatin1String("TEXT"))) {
                // The mark in given, not the text, tells that the search text was taken. An empty
                // search text followed by a.srt therefore still makes a.srt the file.
                options.searchText = arg;
                given.append(QStringLiteral("TEXT"));
            } else if (options.file.isEmpty()) {
                options.file = arg;
            } else if (command->takesVideo && options.video.isEmpty()) {
                // Names fill their places in order, the subtitle first and the film second; one
                // more is an error.
                options.video = arg;
            } else {
                error = QStringLiteral("more than one file given");
                return std::nullopt;
            }
            continue;
        }
        // The shared options are searched first, so a command's own option is reached only under a
        // name the shared list lacks.
        const CliOption *option = findOption(sharedOptions(), arg);
        if (!option)
            option = findOption(command->options, arg);
        if (!option) {
            error = QStringLiteral("unknown option: ") + arg;
            return std::nullopt;
        }
        QString value;
        if (option->takesValue) {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("missing value for ") + arg;
                return std::nullopt;
            }
            // The next argument is the value whatever it looks like, and the loop then skips it.
            // In "shift --by -40 a.srt" the value is "-40", not an unknown option, and a "--" in
            // this place does not end the options.
            value = arguments[++i];
        }
        // The name joins given only after take succeeds, so take finds its own option there only
        // when it is repeated.
        OptionArgument argument{arg, value, options, given, error};
        if (!option->take(argument))
            return std::nullopt;
        given.append(arg);
    }
    // Either check may be absent from a row. This one runs before the missing file is reported, so
    // its reason comes first, and it must cope with an empty file name.
    if (command->checkBeforeFile && !command->checkBeforeFile(options, given, error))
        return std::nullopt;
    if (options.file.isEmpty()) {
        error = QStringLiteral("missing FILE");
        return std::nullopt;
    }
    if (command->takesVideo && options.video.isEmpty()) {
        error = QStringLiteral("missing VIDEO");
        return std::nullopt;
    }
    // By now the file, and the film if the command takes one, are known to be there. Required
    // options are tested only afterwards, so this check can meet a command line that lacks one.
    if (command->check && !command->check(options, given, error))
        return std::nullopt;
    for (const char *required : command->required) {
        if (!given.contains(QLatin1String(required))) {
            error = options.command + QStringLiteral(" needs ") + QLatin1String(required);
            return std::nullopt;
        }
    }
    return options;
}

} // namespace tolvane::cli
