#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace tolvane {
struct Engine;
}

namespace tolvane::cli {

struct CliOptions;

// One option as the parser met it: its name, the value that followed (for
// an option that takes one), the options read so far and the names given
// so far (for the checks of the whole line).
struct OptionArgument {
    const QString &name;
    const QString &value;
    CliOptions &options;
    QStringList &given;
    QString &error;
};

// An option a command accepts. take returns false on wrong usage, with the
// reason in the argument's error.
struct CliOption {
    const char *name;
    bool takesValue;
    bool (*take)(OptionArgument &argument);
    bool measuresText = false; // needs the font system (wrap --resolution)
};

// What a command runs on: the engine holding the verified document, the
// options, and the names made absolute before opening moved the current
// folder.
struct CommandRun {
    Engine &engine;
    const CliOptions &options;
    const QString &output;   // -o PATH
    const QString &fromFile; // text-import --from
    const QString &video;    // snapshot VIDEO
    const QString &file;     // FILE as the command line gives it
};

// A check of the whole command line; false on wrong usage.
using CommandCheck = bool (*)(const CliOptions &options, const QStringList &given, QString &error);

// One subcommand: its name, its lines of the usage text, the options it
// accepts besides the shared ones, and what it runs once the file opened
// and passed verification (the exit status); a command that reads no
// subtitle runs on the name alone.
struct CliCommand {
    const char *name;
    const char *usage;
    std::vector<CliOption> options = {};
    std::vector<const char *> required = {}; // options it cannot do without
    bool takesText = false;                  // a TEXT comes before FILE (search)
    CommandCheck checkBeforeFile = nullptr;
    CommandCheck check = nullptr;            // after FILE, before the required options
    int (*run)(CommandRun &run) = nullptr;
    bool opensSubtitle = true; // false: run is given FILE unopened (probe)
    bool verifies = true;      // false: run is given FILE opened but not verified (lint)
    bool takesVideo = false;   // a VIDEO comes after FILE (snapshot)
};

// Every subcommand, in the order of the usage text.
const std::vector<CliCommand> &cliCommands();
const CliCommand *findCommand(QStringView name);
// The options every subcommand accepts.
const std::vector<CliOption> &sharedOptions();
const CliOption *findOption(const std::vector<CliOption> &options, QStringView name);

} // namespace tolvane::cli
