#pragma once

#include <QString>

namespace tolvane {

// SubRip tags (<b>, <i>, <u>, <s> and their ends) into MicroDVD control
// codes ({y:..} per display line, {Y:..} for the whole subtitle); any other
// tag is removed.
void SubRipTagsToMicroDvd(QString &text);

// MicroDVD style codes into SubRip opening tags; any other code is removed.
void MicroDvdCodesToSubRip(QString &text);

} // namespace tolvane
