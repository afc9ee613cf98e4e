#pragma once

#include <QDateTime>
#include <QString>

namespace tolvane {

struct Engine;
class DocumentStore;
class FileDialogs;

// The auto-save options as the configuration holds them.
struct AutoSaveSettings {
    bool AutomaticSave = true;   // Automatic_save
    int AutomaticSaveTime = 5;   // Automatic_save_time, minutes 1..99
    int SaveType = 1;            // Save_type: 1 the .sav copy, 0 a normal save
};

// The length of an auto-save minute in days. It is a little longer than
// 1/1440 day, and users' intervals have always been counted with it.
constexpr double AutoSaveMinuteInDays = 0.00069498;

// Whether the timer should auto-save now: the document is changed, auto-save
// is on and its interval has passed since LastAutoSaveTime.
bool autoSaveDue(const DocumentStore &store, const AutoSaveSettings &settings, const QDateTime &now);

// Whether an auto-save writes the .sav copy (it never shows a box) rather
// than saving the document (which can).
bool autoSaveWritesCopy(const DocumentStore &store, int saveType);

// An auto-save copy this run did not write is the only copy of another
// run's edits: it is renamed to the first free name savName + ".1", ".2",
// ... (never over anything) before this run writes a copy of its own.
// Returns the new name; empty when no regular file is there or it could not
// be moved.
QString moveAutoSaveCopyAside(const QString &savName);

// One auto-save. With saveType 1, or while the text is unverified, the
// editor text goes unchanged into the .sav copy beside the document (the
// next interval tries again after a failure). Another run's copy under that
// name is moved aside first; while it cannot be, nothing is written.
// Otherwise the document is saved as by the Save command, with its backup
// and its messages. The window keeps its other windows disabled around this
// call. False when the copy could not be written.
bool performAutoSave(Engine &engine, FileDialogs &fileDialogs, int saveType,
                     const QDateTime &now = QDateTime::currentDateTime());

// Tells the user that the auto-save copy could not be written, once: again
// only after a copy was written or another document was opened. A user who
// relies on the copy would otherwise lose the edits unawares.
void reportUnwrittenSavCopy(Engine &engine);

} // namespace tolvane
