#pragma once

#include "document/PlayerFont.h"

#include <QStringList>
#include <QStringView>

namespace tolvane {

struct Engine;
class TextMeasurer;

enum class WrapMethod {
    ByDisplayWidth, // the dialog's default
    ByCharacters,
};

// What the smart wrap dialog hands to the command.
struct SmartWrapSettings {
    WrapMethod method = WrapMethod::ByDisplayWidth;
    int characters = 40;        // ByCharacters: at most this many per line (20..100)
    int resolutionWidth = 640;  // ByDisplayWidth: the width of the chosen resolution
    int zonePercent = 99;       // ByDisplayWidth: percent of it a line may take (1..100)
    PlayerFont font;            // ByDisplayWidth
};

// The resolutions the dialog offers, "widthxheight", in order.
QStringList SmartWrapResolutions();

// The integer in front of the first "x" of a resolution text; 0 when there
// is none.
int ResolutionWidth(QStringView resolution);

// The command after its dialog: every old "|" becomes a space (a change
// each), the tags are lifted out of each record, the text is re-broken by
// the chosen method, the tags go back, the records are written into the
// editor once and the changes are reported. The measurer is needed only to
// wrap by display width. A record changed only by dialogue-dash breaks
// counts one change. Without a document only the no-subtitle notice runs.
void SmartWrap(Engine &engine, const SmartWrapSettings &settings, TextMeasurer *measurer);

} // namespace tolvane
