#pragma once

#include "texttools/TagMarks.h"

#include <QString>

namespace tolvane {

constexpr int MinWrapCharacters = 20;
constexpr int MaxWrapCharacters = 100;
constexpr int DefaultWrapCharacters = 40;
// Breaks placed in one part of a subtitle (between dialogue dashes); the
// rest of a longer part stays on its 100th line.
constexpr int MaxBreaksPerPart = 99;

// Dialogue dashes of a tag-free text start new lines: a "- " after "!", "."
// or "?", or before a capital or an apostrophe, gets a "|" before it (a
// space before the dash becomes the "|"). Tags at or after an inserted "|"
// move one place later. These breaks are not counted as changes.
void BreakBeforeDialogueDashes(QString &text, TagMarks &marks);

// Re-breaks one tag-free record text (without old breaks) so that no line
// is longer than n characters unless a single word is: dialogue dashes
// first, then greedy breaks at spaces, never right after "- ". Returns the
// number of breaks placed at spaces (the changes to count).
int WrapByCharacters(QString &text, TagMarks &marks, int n);

} // namespace tolvane
