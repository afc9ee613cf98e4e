#pragma once

#include "document/TextEncoding.h"

#include <QByteArray>

#include <optional>

namespace tolvane {

// The 8-bit encoding the bytes most likely are in, as libuchardet judges
// them; nothing when it finds none, or one this program does not read. An
// ISO code page is taken as the Windows code page that holds all its
// letters at the same bytes.
std::optional<TextEncoding::Kind> guessEightBitEncoding(const QByteArray &bytes);

} // namespace tolvane
