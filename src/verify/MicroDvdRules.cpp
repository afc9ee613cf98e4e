#include "verify/MicroDvdRules.h"

#include "document/CharacterClasses.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/Settings.h"
#include "texts/InterfaceTexts.h"
#include "verify/FaultReport.h"
#include "verify/FaultSink.h"

#include <QString>

#include <algorithm>
#include <optional>

namespace tolvane {

namespace {

struct LineFault {
    QString reason;
    int column;
};

const QChar OpenBrace = QLatin1Char('{');
const QChar CloseBrace = QLatin1Char('}');

// One MicroDVD line, with 1-based positions as the rules speak of them.
class DvdLine {
public:
    explicit DvdLine(QString &text) : m_text(text) {}

    int length() const { return int(m_text.size()); }
    QChar at(int position) const { return m_text.at(position - 1); }
    void insert(int position, const QString &s) { m_text.insert(position - 1, s); }
    void insert(int position, QChar c) { m_text.insert(position - 1, c); }

private:
    QString &m_text;
};

// Makes sure the line has room for "{a}{b}"; returns the fault when it may not.
std::optional<LineFault> checkLength(const Engine &engine, DvdLine &line, bool advanced, qint32 &changes)
{
    if (line.length() >= 4)
        return std::nullopt;
    if (!advanced)
        return LineFault{engine.texts.text(TextKey::LineShorterThanFour), line.length() + 1};
    line.insert(1, QStringLiteral("{0}{0}"));
    changes += 2;
    return std::nullopt;
}

std::optional<LineFault> checkOpeningBrace(const Engine &engine, DvdLine &line, bool advanced, qint32 &changes)
{
    if (line.at(1) == OpenBrace)
        return std::nullopt;
    if (isDigit(line.at(2))) {
        line.insert(1, OpenBrace);
        changes += 1;
    } else if (advanced) {
        line.insert(1, QStringLiteral("{0"));
        changes += 1;
    } else {
        return LineFault{engine.texts.text(TextKey::OpeningBraceMissing), 1};
    }
    return std::nullopt;
}

// Walks the start value from position 2; on success *close is the position
// of its closing brace.
std::optional<LineFault> checkStartValue(const Engine &engine, DvdLine &line, bool advanced, qint32 &changes,
                                         int *close)
{
    int k = 2;
    while (k < line.length()) {
        const QChar c = line.at(k);
        if (c == CloseBrace) {
            *close = k;
            return std::nullopt;
        }
        if (isDigit(c)) {
            ++k;
            continue;
        }
        // "{12{34}" lost only its closing brace: that repair is safe in both modes.
        const QChar next = line.at(k + 1);
        const bool nextValueStarts = c == OpenBrace && (isDigit(next) || next == CloseBrace);
        if (!nextValueStarts && !advanced)
            return LineFault{CharacterFault(engine, c), k};
        line.insert(k, CloseBrace);
        changes += 1;
        *close = k;
        return std::nullopt;
    }
    return LineFault{engine.texts.text(TextKey::LineTooShort), line.length() + 1};
}

std::optional<LineFault> checkSecondBrace(const Engine &engine, DvdLine &line, bool advanced, qint32 &changes,
                                          int m)
{
    const QChar c = line.at(m);
    if (c == OpenBrace)
        return std::nullopt;
    if (isDigit(c) || c == CloseBrace) {
        line.insert(m, OpenBrace);
        changes += 1;
    } else if (advanced) {
        // Both characters of an empty end value count as one repair.
        line.insert(m, QStringLiteral("{}"));
        changes += 1;
    } else {
        return LineFault{engine.texts.text(TextKey::OpeningBraceMissing), m};
    }
    return std::nullopt;
}

std::optional<LineFault> checkEndValue(const Engine &engine, DvdLine &line, qint32 &changes, int m)
{
    int j = m;
    while (j < line.length()) {
        ++j;
        const QChar c = line.at(j);
        if (c == CloseBrace)
            return std::nullopt;
        if (!isDigit(c)) {
            line.insert(j, CloseBrace);
            changes += 1;
            return std::nullopt;
        }
    }
    return LineFault{engine.texts.text(TextKey::ClosingBraceMissing), line.length() + 1};
}

// Checks and repairs one non-empty line; the fault names the column in the
// line as repaired so far.
std::optional<LineFault> verifyLine(const Engine &engine, QString &text, bool advanced, qint32 &changes)
{
    DvdLine line(text);
    if (auto fault = checkLength(engine, line, advanced, changes))
        return fault;
    if (auto fault = checkOpeningBrace(engine, line, advanced, changes))
        return fault;
    int close = 0;
    if (auto fault = checkStartValue(engine, line, advanced, changes, &close))
        return fault;
    const int m = close + 1;
    if (auto fault = checkSecondBrace(engine, line, advanced, changes, m))
        return fault;
    return checkEndValue(engine, line, changes, m);
}

} // namespace

// Empty lines are dropped and the following lines move up, so that line i is
// record i again. Moving everything up once per empty line is quadratic on
// large files; the walk below compacts with a read and a write position
// instead. Every slot between the two positions is empty, which is what lets
// swap() move a line without copying it. When the rules stop at a fault the
// lines not yet walked are moved up as well, so that the store, the line
// number of the report and the editor text look as if the empty lines met
// so far had been taken out one at a time. When they go on, the line with
// the fault stays as it is and the walk goes on with the next line.
void VerifyMicroDvdLines(Engine &engine, FaultSink &sink)
{
    DocumentStore &store = engine.store;
    auto &lines = store.LineStore;
    const bool advanced = engine.settings.AdvancedRepair;
    const int last = std::clamp(store.RecordCount, 0, MaxEntries);

    int write = 1;
    for (int read = 1; read <= last; ++read) {
        if (lines[read].isEmpty()) {
            store.ChangeCount += 1;
            sink.repaired(write, Repair::EmptyLine);
            continue;
        }
        if (write != read)
            lines[write].swap(lines[read]);

        qint32 changes = 0;
        const auto fault = verifyLine(engine, lines[write], advanced, changes);
        store.ChangeCount += changes;
        if (fault && !sink.goesOn()) {
            const int gap = read - write;
            if (gap > 0) {
                for (int q = read + 1; q <= last; ++q)
                    lines[q - gap].swap(lines[q]);
            }
            store.RecordCount = last - gap;
            sink.lineFault(write, fault->column, lines[write], fault->reason);
            return;
        }
        if (fault)
            sink.lineFault(write, fault->column, lines[write], fault->reason);
        else if (changes > 0)
            sink.repaired(write, Repair::FrameBraces);
        ++write;
    }
    store.RecordCount = write - 1;
}

} // namespace tolvane
