#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tolvane {

class DocumentStore;

// What the go-to dialogs remember for the whole run: the number reached
// last through "Goto line..." or "Goto frame..." (the two share it) and the
// time reached last through "Goto time...".
struct GoToState {
    qint64 number = 1;
    qint64 timeMs = 0;

    void Reinitialization()
    {
        number = 1;
        timeMs = 0;
    }
};

// The subtitle (1..RecordCount) a time leads to: the one holding it, in a
// gap the one whose boundary is nearer (a tie goes to the earlier
// boundary), before the first the first, after the last the last.
// RecordCount must be at least 1.
int recordAtTime(const DocumentStore &store, qint64 ms);

// The subtitle a frame number leads to, at the document's frame rate.
int recordAtFrame(const DocumentStore &store, qint64 frame);

// The highest frame "Goto frame..." offers: the frame of the last end.
qint64 lastFrame(const DocumentStore &store);

// The number of digits of value: the length the number fields allow.
int digitCount(qint64 value);

// Leaving the line or frame field: a text of digits is clamped to
// 1..highest; anything else is refused (nothing).
std::optional<qint64> checkNumberField(const QString &text, qint64 highest);

// The time field on every change: only digits, ":", "," and "." stay, and
// at most the first 12 characters.
QString filterTimeField(const QString &text);

// Leaving the time field: hh:mm:ss,zzz or hh:mm:ss.zzz, minutes and
// seconds below 60, gives its milliseconds; anything else is refused.
std::optional<qint64> checkTimeField(const QString &text);

// Keys the fields take as typed: digits, the clipboard and undo control
// keys and Backspace and Tab; the time field also ":" and ".".
bool numberFieldAccepts(char16_t key);
bool goToTimeFieldAccepts(char16_t key);

} // namespace tolvane
