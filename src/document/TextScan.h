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

// The position of the first UTF-16 surrogate (either half) in text, or -1.
// Nearly every subtitle holds none; runs of 1024 units are tested whole,
// which the compiler turns into a vector loop, before one is searched.
inline qsizetype firstSurrogate(QStringView text)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype from = 0; from < size; from += 1024) {
        const qsizetype to = size - from < 1024 ? size : from + 1024;
        unsigned found = 0;
        for (qsizetype k = from; k < to; ++k)
            found |= (units[k] & 0xF800u) == 0xD800u ? 1u : 0u;
        if (found == 0)
            continue;
        for (qsizetype k = from; k < to; ++k) {
            if ((units[k] & 0xF800u) == 0xD800u)
                return k;
        }
    }
    return -1;
}

} // namespace tolvane
