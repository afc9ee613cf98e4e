#pragma once

namespace tolvane {

class SingleInstance;
class TMainForm;

// A second start brings the window to the front and hands over its file.
void connectSingleInstance(SingleInstance &instance, TMainForm &window);

} // namespace tolvane
