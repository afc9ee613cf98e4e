#pragma once

#include <QString>
#include <QStringView>

namespace tolvane {

class DocumentStore;

// Character codes of the keys the value boxes let through besides the
// characters they take: Ctrl+C, Backspace, Tab, Ctrl+V and Ctrl+X. Enter
// and Esc have a meaning of their own.
namespace BoxKeyCode {
constexpr char16_t Copy = 3;
constexpr char16_t Backspace = 8;
constexpr char16_t Tab = 9;
constexpr char16_t Enter = 13;
constexpr char16_t Paste = 22;
constexpr char16_t Cut = 24;
constexpr char16_t Escape = 27;
} // namespace BoxKeyCode

enum class BoxKeyAction {
    Pass,      // the box takes the key
    Drop,      // the key is swallowed
    ExitCheck, // Enter: swallowed, and the box's range check runs
    Restore,   // Esc: swallowed, and the box shows its value in use again
};

// What a typed character does in a box that takes digits and the given
// punctuation. A digit is dropped when the box already holds digitLimit
// characters or more and nothing is selected; 0 means no such limit.
BoxKeyAction filterBoxKey(char16_t code, QStringView punctuation, qsizetype length, bool hasSelection,
                          qsizetype digitLimit);

// A box's text after its text-changed rule: digits and the given
// punctuation only, cut to limit characters.
struct CleanedText {
    QString text;
    bool removed = false; // characters other than those were deleted
    bool cut = false;     // the text was longer than limit
    bool rewritten() const { return removed || cut; }
};
CleanedText cleanBoxText(QStringView text, QStringView punctuation, qsizetype limit);

// General decimal form with up to 15 significant digits and the given
// decimal separator: "1", "1.5", "23.976".
QString decimalText(double value, QChar separator);

// The factor box. Its text sets Multiplier as it is typed: -1 while empty,
// the last accepted factor while the text is no decimal.
constexpr qsizetype MultiplierTextLimit = 32;
constexpr QStringView MultiplierPunctuation = u",.";
void MultiplierTextChanged(DocumentStore &store, QStringView cleanedText);

// The amount box. It takes whole numbers of the current unit, at most
// MaxDigits of them, so that no amount over the limit in milliseconds
// can be typed; ShiftValue follows the text in milliseconds, -1 while empty.
int MaxDigits(const DocumentStore &store);
void ShiftValueTextChanged(DocumentStore &store, QStringView cleanedText);
QString shiftValueText(const DocumentStore &store);

} // namespace tolvane
