#include "document/TimeValues.h"

#include "document/CharacterClasses.h"

#include <cmath>
#include <limits>

namespace tolvane {

namespace {

// Value of the character at 1-based position k as a digit; a position past
// the end of the text reads as 0.
int digitAt(QStringView text, int k)
{
    if (k < 1 || k > text.size())
        return 0;
    return text[k - 1].unicode() - u'0';
}

} // namespace

void FormatTimeInto(char16_t (&text)[12], quint32 ms, bool comma)
{
    Q_ASSERT(ms < TimeTextLimit);
    const quint32 hours = ms / 3600000u;
    const quint32 minutes = (ms / 60000u) % 60u;
    const quint32 seconds = (ms / 1000u) % 60u;
    const quint32 millis = ms % 1000u;
    text[0] = char16_t(u'0' + hours / 10);
    text[1] = char16_t(u'0' + hours % 10);
    text[2] = u':';
    text[3] = char16_t(u'0' + minutes / 10);
    text[4] = char16_t(u'0' + minutes % 10);
    text[5] = u':';
    text[6] = char16_t(u'0' + seconds / 10);
    text[7] = char16_t(u'0' + seconds % 10);
    text[8] = comma ? u',' : u'.';
    text[9] = char16_t(u'0' + millis / 100);
    text[10] = char16_t(u'0' + millis / 10 % 10);
    text[11] = char16_t(u'0' + millis % 10);
}

QString FormatTime(quint32 ms, bool comma)
{
    char16_t text[12];
    FormatTimeInto(text, ms, comma);
    return QString(reinterpret_cast<const QChar *>(text), 12);
}

QString FormatAnyTime(qint64 ms, QChar point)
{
    const quint64 a = ms < 0 ? 0 - quint64(ms) : quint64(ms);
    return QStringLiteral("%1%2:%3:%4%5%6")
        .arg(ms < 0 ? QStringLiteral("-") : QString())
        .arg(a / 3600000, 2, 10, QLatin1Char('0'))
        .arg(a / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(a / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(point)
        .arg(a % 1000, 3, 10, QLatin1Char('0'));
}

qint64 ParseTimeText(QStringView text)
{
    return qint64(digitAt(text, 1)) * 36000000 + qint64(digitAt(text, 2)) * 3600000
        + qint64(digitAt(text, 4)) * 600000 + qint64(digitAt(text, 5)) * 60000
        + qint64(digitAt(text, 7)) * 10000 + qint64(digitAt(text, 8)) * 1000
        + qint64(digitAt(text, 10)) * 100 + qint64(digitAt(text, 11)) * 10 + qint64(digitAt(text, 12));
}

double ParseDecimal(QStringView text, double defaultValue)
{
    const int length = int(text.size());
    if (length == 0)
        return defaultValue;
    int separators = 0;
    int digits = 0;
    int separatorPos = length + 1; // 1-based
    for (int k = 1; k <= length; ++k) {
        const QChar ch = text[k - 1];
        if (ch == u',' || ch == u'.') {
            ++separators;
            separatorPos = k;
        } else if (isDigit(ch)) {
            ++digits;
        }
    }
    if (separators > 1 || separators + digits != length)
        return defaultValue;
    double sum = 0.0;
    for (int k = 1; k < separatorPos; ++k)
        sum += double(digitAt(text, k) * std::pow(10.0L, separatorPos - 1 - k));
    for (int k = separatorPos + 1; k <= length; ++k)
        sum += double(digitAt(text, k) * std::pow(10.0L, separatorPos - k));
    return sum;
}

bool IsDigitsOnly(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar ch : text) {
        if (!isDigit(ch))
            return false;
    }
    return true;
}

int CountOccurrences(QStringView pattern, QStringView text)
{
    if (pattern.isEmpty())
        return 0;
    int count = 0;
    qsizetype from = 0;
    while ((from = text.indexOf(pattern, from)) >= 0) {
        ++count;
        from += pattern.size();
    }
    return count;
}

qint64 roundHalfEven(long double value)
{
    constexpr long double low = static_cast<long double>(std::numeric_limits<qint64>::min());
    constexpr long double high = static_cast<long double>(std::numeric_limits<qint64>::max());
    if (!(value > low))
        return std::numeric_limits<qint64>::min();
    if (!(value < high))
        return std::numeric_limits<qint64>::max();
    // Truncate, then settle the fraction; an exact half goes to the even
    // neighbour. (The library's nearbyint does the same but is far slower.)
    qint64 whole = static_cast<qint64>(value);
    const long double fraction = value - static_cast<long double>(whole);
    if (fraction > 0.5L || (fraction == 0.5L && (whole & 1)))
        ++whole;
    else if (fraction < -0.5L || (fraction == -0.5L && (whole & 1)))
        --whole;
    return whole;
}

namespace {

// A whole frame rate (25, the default, and 24, 30, 50, 60) and a value well
// inside the range give the very result of the long double formula in
// integers: the exact quotient is numerator / denominator, and its remainder
// says which way it rounds, where the formula is exact enough never to land
// on the wrong side of a half. The x87 unit the formula needs took a
// thirtieth of a large conversion.
constexpr qint64 WholeValueLimit = qint64(1) << 40;
constexpr double WholeRateLimit = 1e6;

bool isWholeRate(double frameRate)
{
    return frameRate >= 1.0 && frameRate <= WholeRateLimit && frameRate == std::floor(frameRate);
}

qint64 quotientHalfEven(qint64 numerator, qint64 denominator)
{
    qint64 quotient = numerator / denominator;
    const qint64 remainder = numerator % denominator;
    const qint64 twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice > denominator || (twice == denominator && (quotient & 1)))
        quotient += remainder < 0 ? -1 : 1;
    return quotient;
}

} // namespace

qint64 framesFromMs(qint64 ms, double frameRate)
{
    if (isWholeRate(frameRate) && ms > -WholeValueLimit && ms < WholeValueLimit)
        return quotientHalfEven(ms * qint64(frameRate), 1000);
    return roundHalfEven(static_cast<long double>(ms) * frameRate / 1000.0L);
}

qint64 msFromFrames(qint64 frames, double frameRate)
{
    if (isWholeRate(frameRate) && frames > -WholeValueLimit && frames < WholeValueLimit)
        return quotientHalfEven(frames * 1000, qint64(frameRate));
    return roundHalfEven(static_cast<long double>(frames) * 1000.0L / frameRate);
}

} // namespace tolvane
