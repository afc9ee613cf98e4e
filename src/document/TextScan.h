#pragma once

#include <QStringView>

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolvane {

// How often c occurs in text. Qt's own count steps one character at a
// time, and the editor text of a large file may be counted for its line
// breaks; counted in runs of at most 65535 into a 16-bit sum, the loop
// below becomes a vector loop of 16-bit lanes.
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

// The position of the first of a, b or c in units from..end, or end. Eight
// units are compared at a time where the processor has SSE2 (every x86-64
// one), which for the short lines of a subtitle beats both a plain loop
// and a search per character.
inline const char16_t *firstOfThree(const char16_t *from, const char16_t *end, char16_t a, char16_t b, char16_t c)
{
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi16(short(a));
    const __m128i wantB = _mm_set1_epi16(short(b));
    const __m128i wantC = _mm_set1_epi16(short(c));
    for (; end - from >= 8; from += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, wantA), _mm_cmpeq_epi16(units, wantB)),
                                          _mm_cmpeq_epi16(units, wantC));
        if (const int mask = _mm_movemask_epi8(hits))
            return from + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    for (; from < end; ++from) {
        if (*from == a || *from == b || *from == c)
            return from;
    }
    return end;
}

// The index of the first c in text at or after from, or -1: QStringView's
// own search goes through the general string search, which for the few
// characters of a subtitle line costs more than the looking.
inline qsizetype indexOfUnit(QStringView text, char16_t c, qsizetype from = 0)
{
    if (from >= text.size())
        return -1;
    const char16_t *units = text.utf16();
    const char16_t *end = units + text.size();
    const char16_t *found = firstOfThree(units + from, end, c, c, c);
    return found == end ? -1 : found - units;
}

// The index of needle in text at or after from, or -1, as QStringView's
// indexOf answers: the needle's first character is looked for as above and
// the rest compared there. For the tags and codes of a subtitle line this
// takes a fraction of the general search's set-up. From is 0 or more.
inline qsizetype indexOfShort(QStringView text, QStringView needle, qsizetype from = 0)
{
    if (needle.isEmpty())
        return from <= text.size() ? from : -1;
    const qsizetype last = text.size() - needle.size();
    for (qsizetype at = indexOfUnit(text, needle.front().unicode(), from); at >= 0 && at <= last;
         at = indexOfUnit(text, needle.front().unicode(), at + 1)) {
        if (text.sliced(at, needle.size()) == needle)
            return at;
    }
    return -1;
}

// How many of the eight 16-bit lanes are set in a byte mask of SSE2's
// movemask (two bits per lane). Counted by a table: the processors that
// the program is built for need not have a popcount instruction, and the
// library's fallback is a call.
inline int setLanes(int byteMask)
{
    static constexpr auto bits = [] {
        struct Table {
            unsigned char count[256];
        } table{};
        for (int b = 0; b < 256; ++b)
            table.count[b] = static_cast<unsigned char>(((b >> 0) & 1) + ((b >> 2) & 1) + ((b >> 4) & 1) + ((b >> 6) & 1));
        return table;
    }();
    return bits.count[byteMask & 0xFF] + bits.count[(byteMask >> 8) & 0xFF];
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
