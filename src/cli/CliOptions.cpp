#include "cli/CliOptions.h"

#include "document/TimeValues.h"

namespace tolvane::cli {

QString usageText()
{
    return QStringLiteral(
        "usage: tolvane-cli verify [options] FILE\n"
        "  --fps RATE       frame rate in use (1 to 60, default 25)\n"
        "  --basic-repair   Advanced Automatic Repair off\n"
        "  --dot            SubRip times with a dot\n"
        "  --yes            answer OK/Yes to every question\n"
        "  --to sub|srt     switch the form after a passing verification\n"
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
    if (options.command != QLatin1String("verify")) {
        error = QStringLiteral("unknown command: ") + options.command;
        return std::nullopt;
    }
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("missing value for ") + arg;
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (arg == QLatin1String("--basic-repair")) {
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
        } else if (arg == QLatin1String("--to")) {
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
        } else if (arg == QLatin1String("-o")) {
            const auto text = value();
            if (!text)
                return std::nullopt;
            options.output = *text;
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            error = QStringLiteral("unknown option: ") + arg;
            return std::nullopt;
        } else if (options.file.isEmpty()) {
            options.file = arg;
        } else {
            error = QStringLiteral("more than one file given");
            return std::nullopt;
        }
    }
    if (options.file.isEmpty()) {
        error = QStringLiteral("missing FILE");
        return std::nullopt;
    }
    return options;
}

} // namespace tolvane::cli
