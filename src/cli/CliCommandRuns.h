#pragma once

#include "texts/TextKey.h"

#include <QString>

namespace tolvane {
struct Engine;
}

namespace tolvane::cli {

struct CommandRun;

// What each command does once its file opened and passed verification,
// as the window's buttons and dialogs do it; each returns the exit status.
// The commands that change the document end by printing or saving it.
int runVerify(CommandRun &run);
int runShift(CommandRun &run);
int runMultiply(CommandRun &run);
int runTransform(CommandRun &run);
int runFrameRate(CommandRun &run);
int runWrap(CommandRun &run);
int runDisplayTime(CommandRun &run);
int runSplit(CommandRun &run);
int runStripComments(CommandRun &run);
int runTextExport(CommandRun &run);
int runTextImport(CommandRun &run);
int runSearch(CommandRun &run);
int runLocate(CommandRun &run);
// Runs on the file opened but not verified: prints every finding of the
// check of the whole text.
int runLint(CommandRun &run);
// Reads no subtitle: prints the facts of the video file FILE.
int runProbe(CommandRun &run);

// A video file that could not be read: missing, not a regular file, or
// (the given message) a regular file the reader does not understand.
void reportUnreadableVideo(Engine &engine, const QString &path, TextKey unreadable);

// Whether -o may write path: yes when the name is free, otherwise only after
// Yes to the overwrite question (--yes).
bool mayWriteOver(Engine &engine, const QString &path);

} // namespace tolvane::cli
