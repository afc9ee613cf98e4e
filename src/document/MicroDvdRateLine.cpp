#include "document/MicroDvdRateLine.h"

#include "document/CharacterClasses.h"
#include "document/DocumentStore.h"
#include "document/TimeValues.h"

namespace tolvane {

namespace {

// The digits from k on; k is left after them.
QStringView digitsFrom(QStringView line, qsizetype &k)
{
    const qsizetype from = k;
    while (k < line.size() && isDigit(line[k]))
        ++k;
    return line.sliced(from, k - from);
}

// "{" digits "}{" digits "}" at the start of the line; k is left after it.
bool readFramePair(QStringView line, qsizetype &k, QStringView &first, QStringView &second)
{
    k = 0;
    if (line.isEmpty() || line[0] != u'{')
        return false;
    k = 1;
    first = digitsFrom(line, k);
    if (k + 1 >= line.size() || line[k] != u'}' || line[k + 1] != u'{')
        return false;
    k += 2;
    second = digitsFrom(line, k);
    if (k >= line.size() || line[k] != u'}')
        return false;
    ++k;
    return true;
}

bool isMicroDvdLine(QStringView line)
{
    qsizetype k = 0;
    QStringView first;
    QStringView second;
    return readFramePair(line, k, first, second);
}

bool isFrameZeroOrOne(QStringView digits)
{
    return digits == u"0" || digits == u"1";
}

// {1}{1}23.976 or {0}{0}25 (a "," for the point as well): the rate, or a
// negative value when the line is not a rate line.
double rateOfLine(QStringView line)
{
    qsizetype k = 0;
    QStringView first;
    QStringView second;
    if (!readFramePair(line, k, first, second) || !isFrameZeroOrOne(first) || !isFrameZeroOrOne(second))
        return -1.0;
    const QStringView rate = line.sliced(k).trimmed();
    bool anyDigit = false;
    for (const QChar ch : rate)
        anyDigit = anyDigit || isDigit(ch);
    return anyDigit ? ParseDecimal(rate, -1.0) : -1.0;
}

} // namespace

// Taken when the first line is a rate line and more than half of the other
// non-empty lines are MicroDVD lines; the MicroDVD rules then point at the
// others. The rate line is left out of the lines they verify.
std::optional<SubtitleReading> readMicroDvdWithRateLine(const DocumentStore &store)
{
    const int n = store.LineCount;
    if (n < 2)
        return std::nullopt;
    const double rate = rateOfLine(store.LineStore[1]);
    if (rate < 0.0)
        return std::nullopt;
    qint64 nonEmpty = 0;
    qint64 microDvd = 0;
    for (int i = 2; i <= n; ++i) {
        const QString &line = store.LineStore[i];
        if (line.isEmpty())
            continue;
        ++nonEmpty;
        if (isMicroDvdLine(line))
            ++microDvd;
    }
    if (microDvd == 0 || 2 * microDvd <= nonEmpty)
        return std::nullopt;

    SubtitleReading reading;
    reading.kind = SubtitleKind::MicroDvd;
    reading.fileKind = SubtitleKind::MicroDvd;
    reading.converted = true;
    reading.frameRate = rate;
    qsizetype size = 0;
    for (int i = 2; i <= n; ++i)
        size += store.LineStore[i].size() + 2;
    reading.text.reserve(size);
    for (int i = 2; i <= n; ++i) {
        if (i > 2)
            reading.text += QStringLiteral("\r\n");
        reading.text += store.LineStore[i];
    }
    return reading;
}

} // namespace tolvane
