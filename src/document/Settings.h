#pragma once

#include "document/TextEncoding.h"

#include <QtGlobal>

namespace tolvane {

constexpr qint32 DefaultTextColour = 0x800000;

// The user's settings that the engine reads. The configuration file fills
// them at start-up; these are the defaults of a fresh installation.
struct Settings {
    bool CommaInSubRip = true;   // SubRip times with a comma (else a dot)
    bool AdvancedRepair = true;  // verification repairs the "advanced" faults
    bool BackupSave = true;      // keep a .bak copy when saving
    // Opening offers a newer auto-save copy left by an earlier run. The
    // window does; the command-line tool never looks at the copies.
    bool OfferAutoSavedCopy = false;
    // A save meeting a character the document's encoding cannot hold offers
    // UTF-8 instead. The command-line tool refuses, as it was told the
    // encoding to write.
    bool OfferUtf8OnSave = true;
    // How a file without byte-order mark that is not valid UTF-8 is read.
    FallbackEncoding EncodingFallback;
    // The colour of the editor's text (0xBBGGRR), the editor font's colour.
    qint32 TextColour = DefaultTextColour;
};

} // namespace tolvane
