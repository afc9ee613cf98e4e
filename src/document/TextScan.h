#pragma once

#include <QStringView>

#include <cstdint>

namespace tolvane {

// How often c occurs in text. Qt's own count steps one character at a
// time, and the editor text of a large file is counted for its line breaks
// after every rewrite; counted in runs of at most 65535 into a 16-bit sum,
// the loop below becomes a vector loop of 16-bit lanes.
inline qsizetype countOf(QStringView text, char16_t c)
{
    const char16_t *units = text.utf16();
    qsizetype left = text.size();
    qsizetype total = 0;
    while (left > 0) {
        const qsizetype run = left < 0xFFFF ? left : 0xFFFF;
        std::uint16_t found = 0;
        for (qsizetype k = 0; k < run; ++k)
            found += units[k] == c ? 1 : 0;
        total += found;
        units += run;
        left -= run;
    }
    return total;
}

} // namespace tolvane
