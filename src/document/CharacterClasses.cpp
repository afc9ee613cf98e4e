#include "document/CharacterClasses.h"

#include <array>

namespace tolvane {

namespace {

// Windows-1250 bytes 0x80..0xFF. The five bytes the code page leaves
// undefined map to the C1 control of the same value, so that a file holding
// them is written back unchanged.
constexpr std::array<char16_t, 128> upperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

constexpr char16_t highestMapped = 0x2122;

// Reverse map from a character up to U+2122 to its byte; 0 = not held.
struct ReverseTable {
    std::array<unsigned char, highestMapped + 1> bytes{};
    constexpr ReverseTable()
    {
        for (int b = 0; b < 128; ++b)
            bytes[upperHalf[b]] = static_cast<unsigned char>(0x80 + b);
    }
};
constexpr ReverseTable reverse;

// The text characters of the load check: printable ASCII but "+" and "=",
// and the letters of the code page other than the sharp s.
struct TextTable {
    std::array<bool, 256> text{};
    constexpr void mark(int from, int to)
    {
        for (int b = from; b <= to; ++b)
            text[b] = true;
    }
    constexpr TextTable()
    {
        mark(32, 126);
        text['+'] = false;
        text['='] = false;
        for (int b : {138, 154, 163, 165, 170, 175, 179, 185, 186, 188})
            text[b] = true;
        mark(140, 143);
        mark(156, 159);
        mark(190, 214);
        mark(216, 222);
        mark(224, 246);
        mark(248, 254);
    }
};
constexpr TextTable textTable;

// The capitals of the code page and their small letters: A..Z, the capitals
// among 0x8A..0xBC, and 0xC0..0xDE but the multiplication sign.
struct CaseTable {
    std::array<unsigned char, 256> lower{}; // 0 = not a capital
    constexpr CaseTable()
    {
        for (int b = 'A'; b <= 'Z'; ++b)
            lower[b] = static_cast<unsigned char>(b + 0x20);
        for (int b : {0x8A, 0x8C, 0x8D, 0x8E, 0x8F})
            lower[b] = static_cast<unsigned char>(b + 0x10);
        lower[0xA3] = 0xB3;
        lower[0xA5] = 0xB9;
        lower[0xAA] = 0xBA;
        lower[0xAF] = 0xBF;
        lower[0xBC] = 0xBE;
        for (int b = 0xC0; b <= 0xDE; ++b) {
            if (b != 0xD7)
                lower[b] = static_cast<unsigned char>(b + 0x20);
        }
    }
};
constexpr CaseTable caseTable;

} // namespace

int windows1250Byte(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80)
        return u;
    if (u > highestMapped)
        return -1;
    const unsigned char b = reverse.bytes[u];
    return b == 0 ? -1 : b;
}

QChar windows1250Char(unsigned char byte)
{
    return byte < 0x80 ? QChar(byte) : QChar(upperHalf[byte - 0x80]);
}

bool isTextCharacter(QChar ch)
{
    const int b = windows1250Byte(ch);
    if (b >= 0)
        return textTable.text[b];
    return ch.isLetterOrNumber() || ch.isMark();
}

bool isUpperCaseLetter(QChar ch)
{
    const int b = windows1250Byte(ch);
    if (b >= 0)
        return caseTable.lower[b] != 0;
    return ch.isUpper();
}

QChar lowerCaseLetter(QChar ch)
{
    const int b = windows1250Byte(ch);
    if (b >= 0)
        return caseTable.lower[b] != 0 ? windows1250Char(caseTable.lower[b]) : ch;
    return ch.isUpper() ? ch.toLower() : ch;
}

} // namespace tolvane
