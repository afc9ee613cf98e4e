#pragma once

#include "texttools/DisplayTime.h"
#include "texttools/RemoveComments.h"
#include "texttools/SplitSubtitle.h"

#include <QString>
#include <QStringList>

namespace tolvane::cli {

struct CliOptions;
struct OptionArgument;

// What display-time, split and strip-comments take besides the shared
// options: the settings their dialogs would be confirmed with.
struct TextToolOptions {
    DisplayTimeSettings displayTime;      // display-time --first N:T --second N:T
    SplitUnit splitUnit = SplitUnit::Frame;
    QString splitAt;                      // split --at-frame F or --at-time hh:mm:ss,zzz
    QString segment = DefaultSegmentText.toString(); // split --segment TEXT
    RemoveCommentsSettings comments;      // strip-comments --keep-… --all-braces
};

// The options of these commands; each returns false on wrong usage.
bool takeDisplayTimePoint(OptionArgument &argument); // --first, --second
bool takeSplitMoment(OptionArgument &argument);      // --at-frame, --at-time
bool takeSegment(OptionArgument &argument);          // --segment
bool takeCommentSwitch(OptionArgument &argument);    // --keep-…, --all-braces

// The checks once every option is read: the display-time points within
// the dialog's rule at the frame rate in use; a split moment given, and no
// output of the document.
bool checkDisplayTime(const CliOptions &options, const QStringList &given, QString &error);
bool checkSplit(const CliOptions &options, const QStringList &given, QString &error);

} // namespace tolvane::cli
