#pragma once

#include "widgets/Captions.h"

namespace tolvane {

// Every caption and hint of the main window's controls that are no
// commands, with the key of its text; the commands take theirs from their
// declarations.
inline constexpr Caption MainFormCaptions[] = {
    {"cbEntire", TextKey::C11},
    {"ManualModificationsLabel", TextKey::L1},
    {"SaveAsTypeLabel", TextKey::L2},
    {"AutomaticModificationsLabel", TextKey::L3},
    {"Text1Label", TextKey::L4},
    {"Text2Label", TextKey::L4},
    {"Text3Label", TextKey::L5},
    {"Text4Label", TextKey::L6},
    {"ChangeFrameRateLabel", TextKey::L7},
    {"FrameRateLabel", TextKey::L8, CaptionPart::Text, u":"},
    {"rbFrames", TextKey::R1},
    {"rbTime", TextKey::R2},

    {"MarkTheLineNumberMenu", TextKey::P6},

    {"cbChooseFrameRate", TextKey::H10, CaptionPart::ToolTip},
};

} // namespace tolvane
