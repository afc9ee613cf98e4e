#pragma once

#include "document/PlayerFont.h"
#include "document/SubtitleKind.h"
#include "texttools/TagMarks.h"

#include <QString>
#include <QStringView>

namespace tolvane {

class TextMeasurer;

// The pixels a subtitle line may take: the screen width times the zone
// percent, rounded half to even.
int WrapWidth(int resolutionWidth, int zonePercent);

// Re-breaks one tag-free record text (without old breaks) so that each line
// fits width pixels when drawn with the font and the styles its tags ask
// for; dialogue dashes start new lines and no line ends at a hyphen. Each
// "|" placed and each space removed beside one counts as a change; returns
// their number.
int WrapByWidth(QString &text, TagMarks &marks, TimingBase base, const PlayerFont &font, int width,
                TextMeasurer &measurer);

// Removes a space that a laid-out line ends with before its "|", and a space
// that a line begins with after one, moving the tags behind it one place
// earlier. Returns the number of spaces removed.
int RemoveSpacesAtBreaks(QString &text, TagMarks &marks);

} // namespace tolvane
