#pragma once

#include <QStringView>
#include <QtGlobal>

namespace tolvane {

// A clock time read from the front of a text: "[-]h:mm:ss[.f]", hours of
// one or two digits, minutes and seconds of two, a fraction of one to three
// digits (tenths, hundredths or milliseconds). A leading "-" gives a
// negative value, which the SubRip form writes with its sign so that the
// verification points at it.
struct ClockTime {
    qint64 ms = 0;
    // Characters read; 0 when the text does not begin with a clock time.
    qsizetype length = 0;
};

ClockTime readClockTime(QStringView text);

} // namespace tolvane
