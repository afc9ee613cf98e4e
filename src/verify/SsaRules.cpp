#include "verify/SsaRules.h"

#include "document/CharacterClasses.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "texts/InterfaceTexts.h"
#include "verify/FaultSink.h"

#include <QString>

#include <algorithm>

namespace tolvane {

namespace {

const QString EventPrefix = QStringLiteral("Dialogue: Marked=");
constexpr int MinimumEventLength = 67;

// Positions 18..40 of an event line: marked value, start h:mm:ss.cc, end
// h:mm:ss.cc; 'd' stands for a digit.
constexpr char16_t TimesPattern[] = u"d,d:dd:dd.dd,d:dd:dd.dd";
constexpr int TimesFrom = 18;
constexpr int TimesLength = 23;

bool isEventLine(const QString &line)
{
    return line.startsWith(EventPrefix);
}

bool timesWellFormed(const QString &line)
{
    for (int p = 0; p < TimesLength; ++p) {
        const QChar c = line.at(TimesFrom - 1 + p);
        const char16_t expected = TimesPattern[p];
        if (expected == u'd' ? !isDigit(c) : c.unicode() != expected)
            return false;
    }
    return true;
}

} // namespace

// Record parsing takes the number of event lines from RecordCount, so the
// count starts afresh here: a failed earlier pass must not leave its count
// behind.
void VerifySsaEvents(Engine &engine, FaultSink &sink)
{
    DocumentStore &store = engine.store;
    store.RecordCount = 0;
    const int count = std::clamp(store.LineCount, 0, MaxEntries);

    // Lines before the first event are the script header; lines between
    // events are other sections and comments.
    for (int i = 1; i <= count; ++i) {
        const QString &line = store.LineStore[i];
        if (!isEventLine(line))
            continue;
        ++store.RecordCount;
        if (line.size() < MinimumEventLength)
            sink.lineFault(i, 1, line, engine.texts.text(TextKey::LineTooShort));
        else if (!timesWellFormed(line))
            sink.lineFault(i, 1, line, QString());
        else
            continue;
        if (!sink.goesOn())
            return;
    }
}

} // namespace tolvane
