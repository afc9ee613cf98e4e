#pragma once

#include "document/SubtitleKind.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane::cli {

// The options every subcommand shares.
struct CliOptions {
    QString command;
    QString file;
    double fps = 25.0;
    bool basicRepair = false;
    bool dot = false;
    bool yes = false;
    std::optional<TimingBase> to;
    QString output; // -o PATH; empty: print the text
};

// Parses the arguments (program name first). On wrong usage returns nothing
// and puts the reason into error.
std::optional<CliOptions> parseOptions(const QStringList &arguments, QString &error);

QString usageText();

} // namespace tolvane::cli
