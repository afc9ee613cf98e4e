#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace tolvane {

// The first time that two hour digits cannot write: 100 hours.
constexpr quint32 TimeTextLimit = 100u * 3600000u;

// The time text hh:nn:ss,zzz (comma) or hh:nn:ss.zzz (dot) of a millisecond
// value read as unsigned. Hours run on past 24; callers keep the value below
// TimeTextLimit.
QString FormatTime(quint32 ms, bool comma);
// The same 12 characters into text, for writers that build one large text.
void FormatTimeInto(char16_t (&text)[12], quint32 ms, bool comma);

// The time text of any millisecond value: a "-" below 0, then hh:nn:ss
// with as many hour digits as the value needs (at least two), point, zzz.
// For a value below TimeTextLimit it is FormatTime's text.
QString FormatAnyTime(qint64 ms, QChar point);

// Milliseconds from the fixed positions of a time text of at least 12
// characters; the separators are not looked at and digits are not checked.
qint64 ParseTimeText(QStringView text);

// The value of a decimal text (digits with at most one "," or "."), or
// defaultValue when the text is not one.
double ParseDecimal(QStringView text, double defaultValue);

// True when the text is not empty and made of "0" to "9" only.
bool IsDigitsOnly(QStringView text);

// Non-overlapping occurrences of pattern in text, from the left.
int CountOccurrences(QStringView pattern, QStringView text);

// Round to nearest, halves to even, computed in extended precision.
qint64 roundHalfEven(long double value);

qint64 framesFromMs(qint64 ms, double frameRate);
qint64 msFromFrames(qint64 frames, double frameRate);

} // namespace tolvane
