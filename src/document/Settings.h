#pragma once

namespace tolvane {

// The user's settings that the engine reads. The configuration file fills
// them at start-up; these are the defaults of a fresh installation.
struct Settings {
    bool CommaInSubRip = true;   // SubRip times with a comma (else a dot)
    bool AdvancedRepair = true;  // verification repairs the "advanced" faults
    bool BackupSave = true;      // keep a .bak copy when saving
    // Opening offers a newer auto-save copy left by an earlier run. The
    // window does; the command-line tool never looks at the copies.
    bool OfferAutoSavedCopy = false;
};

} // namespace tolvane
