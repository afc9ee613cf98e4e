#pragma once

#include "texttools/DisplayTime.h"
#include "texttools/RemoveComments.h"
#include "texttools/SplitSubtitle.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {
struct Engine;
}

namespace tolvane::cli {

struct CliOptions;

// What display-time, split and strip-comments take besides the shared
// options: the settings their dialogs would be confirmed with.
struct TextToolOptions {
    DisplayTimeSettings displayTime;      // display-time --first N:T --second N:T
    SplitUnit splitUnit = SplitUnit::Frame;
    QString splitAt;                      // split --at-frame F or --at-time hh:mm:ss,zzz
    QString segment = DefaultSegmentText.toString(); // split --segment TEXT
    RemoveCommentsSettings comments;      // strip-comments --keep-… --all-braces
};

bool isTextToolCommand(const QString &command);

// An option of these subcommands at arguments[i] (its value is taken and i
// moved past it). Nothing when the option is not theirs; false on wrong
// usage, with the reason in error.
std::optional<bool> parseTextToolOption(const QString &command, const QStringList &arguments, qsizetype &i,
                                        TextToolOptions &options, QString &error);

// The checks once every option is read: a split moment given once, the
// display-time points within the dialog's rule at the frame rate in use.
bool checkTextToolOptions(const CliOptions &options, QString &error);

// Runs the command as its dialog's OK would. False when it refused (its
// message was shown).
bool runTextTool(Engine &engine, const CliOptions &options);

} // namespace tolvane::cli
