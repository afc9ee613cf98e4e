#include "verify/TimePrefixedRules.h"

#include "document/CharacterClasses.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/Settings.h"
#include "texts/InterfaceTexts.h"
#include "verify/FaultReport.h"
#include "verify/FaultSink.h"

#include <QString>

#include <algorithm>

namespace tolvane {

namespace {

// hh:mm:ss: in front of the text; 'd' stands for a digit.
constexpr char16_t PrefixPattern[] = u"dd:dd:dd:";
constexpr int PrefixLength = 9;

// Record parsing reads hours, minutes and seconds from fixed positions and
// the text from position 10, so a zero time in the same shape keeps the
// whole line as text.
const QString ZeroPrefix = QStringLiteral("00:00:00:");

bool matchesPatternAt(QChar c, char16_t expected)
{
    return expected == u'd' ? isDigit(c) : c.unicode() == expected;
}

// 0-based index of the first position that breaks the prefix, or -1.
int firstPrefixFault(const QString &line)
{
    for (int p = 0; p < PrefixLength; ++p) {
        if (!matchesPatternAt(line.at(p), PrefixPattern[p]))
            return p;
    }
    return -1;
}

// Returns false after sending a fault to the sink.
bool checkStrictly(Engine &engine, FaultSink &sink, int i)
{
    const QString &line = engine.store.LineStore[i];
    if (line.size() < PrefixLength) {
        sink.lineFault(i, int(line.size()) + 1, line, engine.texts.text(TextKey::LineTooShort));
        return false;
    }
    const int p = firstPrefixFault(line);
    if (p < 0)
        return true;
    const QChar c = line.at(p);
    const char16_t expected = PrefixPattern[p];
    const QString reason = expected == u'd' ? CharacterFault(engine, c) : CharacterFault(c, QChar(expected));
    sink.lineFault(i, p + 1, line, reason);
    return false;
}

// Whether the line needed the zero time.
bool repairPrefix(QString &line)
{
    if (line.size() >= PrefixLength && firstPrefixFault(line) < 0)
        return false;
    line.prepend(ZeroPrefix);
    return true;
}

} // namespace

void VerifyTimePrefixedLines(Engine &engine, FaultSink &sink)
{
    DocumentStore &store = engine.store;
    const bool advanced = engine.settings.AdvancedRepair;
    const int count = std::clamp(store.LineCount, 0, MaxEntries);

    for (int i = 1; i <= count; ++i) {
        if (advanced) {
            if (repairPrefix(store.LineStore[i])) {
                store.ChangeCount += 1;
                sink.repaired(i, Repair::TimeLine);
            }
        } else if (!checkStrictly(engine, sink, i) && !sink.goesOn()) {
            return;
        }
    }
}

} // namespace tolvane
