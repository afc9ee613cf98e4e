#pragma once

#include <QChar>

namespace tolvane {

// Character classes of the program. A character that Windows-1250 holds is
// judged by that code page's byte tables; any other by its Unicode
// properties. Nothing else in the program knows code pages.

// The Windows-1250 byte of ch, or -1 when the code page does not hold it.
int windows1250Byte(QChar ch);
// The character of a Windows-1250 byte (undefined bytes map to U+FFFD).
QChar windows1250Char(unsigned char byte);

// A text character of the load check.
bool isTextCharacter(QChar ch);
// "0" to "9".
inline bool isDigit(QChar ch) { return ch.unicode() >= '0' && ch.unicode() <= '9'; }
// A capital letter: A..Z and the accented capitals of the code page.
bool isUpperCaseLetter(QChar ch);
// The small letter of a capital (as isUpperCaseLetter judges it); every
// other character unchanged.
QChar lowerCaseLetter(QChar ch);

} // namespace tolvane
