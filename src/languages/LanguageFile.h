#pragma once

#include "texts/InterfaceTexts.h"

#include <QByteArray>
#include <QString>

namespace tolvane {

// A language file is a plain text file of one entry per line, in the
// table's order: B1..B20, L1..L26, R1..R12, M1..M21, T1..T5, H1..H25,
// A1..A6, C1..C11, P1..P8, E1..E63, then our own messages from E64 on. A
// line starting with "//" is a comment, an empty line is skipped; in an
// entry "\n" stands for a line break and then "\t" for a tab.

// Larger files are refused unread: the whole table is a few kilobytes.
constexpr qint64 MaxLanguageFileBytes = 1024 * 1024;
// An entry longer than this is cut. Captions are laid out on one line, and
// the window and its pictures grow with the longest: one of a few thousand
// characters made the main window tens of thousands of pixels wide. The
// longest text of a shipped language is under 200 characters.
constexpr int MaxLanguageEntryLength = 512;

// Reads the entries of text into texts, in order. A text that ends early
// leaves the later entries of the file's list as they were; our own
// messages (E64 on) become the built-in English first, so a file written
// before them shows them in English.
void readLanguageText(QStringView text, InterfaceTexts &texts);

enum class LanguageFileResult {
    Read,
    Missing, // nothing by that name: the texts stay as they are
    Refused, // not a readable regular file, too big, or not text
};

// The file at path decoded as every text file is (byte-order mark, valid
// UTF-8, else Windows-1250) and read into texts; texts are untouched
// unless it was read.
LanguageFileResult readLanguageFile(const QString &path, InterfaceTexts &texts);

// The refusal of a language file that could not be read.
QString languageFileError(const InterfaceTexts &texts, const QString &path);

// The built-in English texts written as a language file (UTF-8, CR LF),
// with comments that name the order of the entries.
QByteArray englishLanguageFile();

} // namespace tolvane
