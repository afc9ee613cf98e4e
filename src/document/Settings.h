#pragma once

namespace tolvane {

// The user's settings that the engine reads. The configuration file fills
// them at start-up; these are the defaults of a fresh installation.
struct Settings {
    bool CommaInSubRip = true;   // SubRip times with a comma (else a dot)
    bool AdvancedRepair = true;  // verification repairs the "advanced" faults
    bool BackupSave = true;      // keep a .bak copy when saving
};

} // namespace tolvane
