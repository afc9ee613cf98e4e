#pragma once

class QWidget;

namespace tolvane {

class CommandCatalogue;
class TMainForm;
class TimingPanels;

// The bottom row of the main window under central: the timing panels, the
// verification button with the frame rate and the form of the document, and
// the text tools' buttons, which commands builds.
void createBottomPanels(TMainForm &window, TimingPanels &timing, CommandCatalogue &commands, QWidget *central);

} // namespace tolvane
