#pragma once

#include "preview/VideoPreviewHost.h"

namespace tolvane {

class TMainForm;

// The main window's side of the preview's seam.
VideoPreviewHost windowPreviewHost(TMainForm &window);

} // namespace tolvane
