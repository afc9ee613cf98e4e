#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace tolvane {

struct Engine;

// Two points of a straight line: at firstNumber characters a subtitle shows
// for firstTime seconds, at secondNumber characters for secondTime seconds.
// A field left empty holds -1.
struct DisplayTimeSettings {
    int firstNumber = 1;
    double firstTime = 1.0;
    int secondNumber = 50;
    double secondTime = 4.0;

    bool operator==(const DisplayTimeSettings &) const = default;
};

// The settings the command may run with: both times from one frame to 100
// seconds, not falling, and 0 <= firstNumber < secondNumber <= 1000
// (firstNumber at most 999).
bool displayTimeSettingsValid(const DisplayTimeSettings &settings, double frameRate);

// How long a text of `characters` characters shows, in milliseconds,
// rounded half to even; negative when the line falls below zero there.
qint64 displayDuration(const DisplayTimeSettings &settings, qint64 characters);

// The character count of a record text as the command measures it: its
// formatting tags left out (braces in MicroDVD form, angle brackets in
// SubRip form), spaces and line separators counted.
qint64 displayLength(QString text, bool microDvdForm);

// The command after its dialog: every end becomes start + duration, never
// past the next start and never before its own start. Each end that moves
// as the document shows it (its frame in MicroDVD form) is a change; the
// editor is rewritten only when something changed. Without a
// document only the no-subtitle notice runs.
void DisplayTime(Engine &engine, const DisplayTimeSettings &settings);

// The dialog's number field: digits only, its value -1 when empty.
struct DisplayNumberField {
    QString text;
    int value = -1;
};
DisplayNumberField displayNumberField(QStringView typed);

// The dialog's time field: digits, "," and "." only; its value the decimal
// it reads, -1 when empty, and the previous value while it holds more than
// one separator.
struct DisplayTimeField {
    QString text;
    double value = -1.0;
};
DisplayTimeField displayTimeField(QStringView typed, double previous);

// The text a time field shows after it was left, and before the dialog
// shows: the value in general decimal form with the given separator.
QString displayTimeText(double value, QChar separator);

} // namespace tolvane
