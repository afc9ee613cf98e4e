#pragma once

#include "cli/TextToolOptions.h"
#include "document/SubtitleKind.h"
#include "document/TextEncoding.h"
#include "texttools/SmartWrap.h"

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
    bool toWebVtt = false; // --to vtt
    QString output; // -o PATH; empty: print the text
    std::optional<TextEncoding> encoding;       // --encoding: read FILE in it
    std::optional<TextEncoding> outputEncoding; // --output-encoding: write in it
    bool noRepairs = false;        // lint --no-repairs

    // Retiming subcommands.
    ValueUnit units = ValueUnit::Frames; // --units
    qint64 shiftBy = 0;            // shift --by
    double factor = 1.0;           // multiply --factor
    qint64 firstLine = 0;          // transform --first REC:VALUE
    qint64 firstValue = 0;
    qint64 secondLine = 0;         // transform --second REC:VALUE
    qint64 secondValue = 0;
    bool piecewise = false;        // transform --piecewise
    double targetRate = 25.0;      // fps --to RATE

    SmartWrapSettings wrap;        // wrap --chars, or --resolution and the font

    TextToolOptions textTools;     // display-time, split, strip-comments
    // Text tools.
    QString fromFile;              // text-import --from TEXTFILE
    QString searchText;            // search TEXT
    bool wholeWord = false;        // search --whole-word
    bool matchCase = false;        // search --match-case
    enum class Locate { Line, Time, Frame };
    Locate locate = Locate::Line;  // locate --line, --time or --frame
    QString locateValue;           // its text: digits, or a time
    qint64 locateTimeMs = 0;       // locate --time in milliseconds

    // Stills of the film.
    QString video;                 // snapshot VIDEO
    qint64 atMs = 0;               // snapshot --at hh:mm:ss,zzz
    int width = 0;                 // snapshot --width W; 0: the film's own
};

// True for the command lines that measure or draw text and so need the font
// system (a QGuiApplication) before they run: tolvane-cli hands them over to
// tolvane-cli-layout.
bool needsTextLayout(const QStringList &arguments);

// Parses the arguments (program name first) by the rows of the command
// table. On wrong usage returns nothing and puts the reason into error.
std::optional<CliOptions> parseOptions(const QStringList &arguments, QString &error);

// The document is written as WebVTT: --to vtt, or -o PATH ending in ".vtt"
// in any case.
bool writesWebVtt(const CliOptions &options);

// The usage text, made from the rows of the command table.
QString usageText();

} // namespace tolvane::cli
