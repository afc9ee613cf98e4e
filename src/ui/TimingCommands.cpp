// The commands of the timing panels: multiply and shift, the rate read from
// a video, the two-point transform and the change of the subtitle's rate.
// The panels place their buttons among their boxes.

#include "ui/CommandDeclaration.h"
#include "ui/MainForm.h"
#include "ui/TimingPanels.h"

namespace tolvane {

std::vector<CommandDeclaration> timingCommands()
{
    using F = TMainForm;
    constexpr CommandButton panels = CommandButton::TimingPanels;
    constexpr Facts current = Fact::RecordsCurrent;
    return {
        CommandDeclaration{.button = "btnMultiply", .hint = TextKey::H7, .place = panels, .buttonRule = current,
                           .run = [](F &w) { w.timingPanels()->btnMultiplyClick(); }, .step = TextKey::MultiplyStep},
        CommandDeclaration{.button = "btnIncrease", .hint = TextKey::H8, .place = panels, .buttonRule = current,
                           .run = [](F &w) { w.timingPanels()->btnIncreaseClick(); }, .step = TextKey::ShiftStep},
        CommandDeclaration{.button = "btnDecrease", .hint = TextKey::H9, .place = panels, .buttonRule = current,
                           .run = [](F &w) { w.timingPanels()->btnDecreaseClick(); }, .step = TextKey::ShiftStep},
        // The preview, while it shows, gives the rate of its own film.
        CommandDeclaration{.button = "btnLoadFromVideoFile", .caption = TextKey::B4, .hint = TextKey::H12,
                           .place = panels, .buttonRule = current | Fact::PreviewHidden,
                           .run = [](F &w) { w.btnLoadFromVideoFileClick(); }, .step = TextKey::FrameRateStep},
        CommandDeclaration{.button = "btnTransform", .caption = TextKey::B2, .place = panels, .buttonRule = current,
                           .run = [](F &w) { w.timingPanels()->btnTransformClick(); }},
        // A document timed by times has no rate of its own to change.
        CommandDeclaration{.button = "btnChangeFrameRate", .caption = TextKey::B3, .captionSuffix = u"  ",
                           .hint = TextKey::H14, .place = panels, .buttonRule = current | Fact::FrameBased,
                           .run = [](F &w) { w.timingPanels()->btnChangeFrameRateClick(); },
                           .step = TextKey::FrameRateStep},
    };
}

} // namespace tolvane
