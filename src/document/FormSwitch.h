#pragma once

#include "document/SubtitleKind.h"

#include <QString>

namespace tolvane {

struct Engine;

// Checks the form radio button of target (rbMicroDVD for Frames, rbSubRip
// for Times); when it was not checked, its click handler runs, as a click
// does. recordsCurrent is false when the records do not hold the editor's
// text (a failed verification), so the handler must not rewrite the editor.
void checkFormButton(Engine &engine, TimingBase target, bool recordsCurrent = true);

// The click handler of a form radio button: switches the document to the
// form of target, after the warning when formatting marks may be lost, and
// gives the document's file the extension of that form.
void formButtonClick(Engine &engine, TimingBase target, bool recordsCurrent = true);

// The path with the extension of its file name replaced by extension
// (".srt" or ".sub"); a file name without "." gets it appended.
QString withExtension(const QString &path, const QString &extension);

} // namespace tolvane
