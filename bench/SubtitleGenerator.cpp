/*
 * Builds synthetic MicroDVD and SubRip files in memory from a seeded random source and returns
 * them as UTF-8 with CR LF line ends. The timing helpers take the running frame or millisecond by
 * reference and move it to the end of the record just made, so times rise through a file. The
 * order of the random draws is part of the output: adding, dropping or moving one changes what
 * follows for the same seed.
 */
#include "bench/SubtitleGenerator.h"

#include <array>

namespace tolvane::bench {

namespace {

// The count must match the list: a shorter list would leave null pointers among the entries
// displayLine draws from.
constexpr std::array<const char16_t *, 48> Words = {
    u"the",    u"night",   u"is",     u"long",   u"and",    u"we",    u"have", u"nothing",
    u"left",   u"to",      u"lose",   u"where",  u"were",   u"you",   u"when", u"it",
    u"began",  u"I",       u"never",  u"said",   u"that",   u"come",  u"back", u"tomorrow",
    u"please", u"Maybe",   u"she",    u"knows",  u"more",   u"than",  u"her",  u"brother",
    u"café",   u"déjà",    u"vu",     u"žena",   u"říká",   u"ďábel", u"město", u"Łódź",
    u"über",   u"naïve",   u"garçon", u"Don't",  u"listen", u"him",   u"now",  u"OK",
};

constexpr QStringView LineBreak = u"\r\n";

void appendLine(QString &text, QStringView line)
{
    text += line;
    text += LineBreak;
}

QString twoDigits(quint64 value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// Hours are padded to two digits but do not wrap: 3661005 ms gives 01:01:01,005.
QString timeText(quint64 ms)
{
    return twoDigits(ms / 3600000) + QLatin1Char(':') + twoDigits(ms / 60000 % 60) + QLatin1Char(':')
        + twoDigits(ms / 1000 % 60) + QLatin1Char(',')
        + QString::number(ms % 1000).rightJustified(3, QLatin1Char('0'));
}

} // namespace

SubtitleGenerator::SubtitleGenerator(quint32 seed)
    : m_random(seed)
{
}

quint32 SubtitleGenerator::next(quint32 bound)
{
    return quint32(m_random() % bound);
}

// Adds words up to a drawn target length, but stops short of it rather than pass maxLength: at 22,
// a line of 18 characters refuses "brother", since 18 + 1 + 7 is 26. The closing mark is not
// counted, so a line can end one over.
QString SubtitleGenerator::displayLine(int minLength, int maxLength)
{
    const int target = int(between(quint32(minLength), quint32(maxLength)));
    QString line;
    while (line.size() < target) {
        const QString word = QString::fromUtf16(Words[next(Words.size())]);
        if (!line.isEmpty() && line.size() + 1 + word.size() > maxLength)
            break;
        if (!line.isEmpty())
            line += QLatin1Char(' ');
        line += word;
    }
    if (next(3) == 0)
        line += next(2) == 0 ? QLatin1Char('.') : QLatin1Char('?');
    return line;
}

QString SubtitleGenerator::microDvdText()
{
    // Separate statements fix which line is drawn first; within one expression the order of the
    // two calls would be unspecified.
    QString first = displayLine(16, 22);
    QString second = displayLine(16, 22);
    if (next(25) == 0)
        first.prepend(u"{y:i}");
    if (next(40) == 0)
        second.prepend(u"- ");
    return first + QLatin1Char('|') + second;
}

QString SubtitleGenerator::microDvdLine(quint64 &frame)
{
    // About 42 frames a record: 150000 records end near 70 hours at 25 fps,
    // inside what SubRip form can write.
    const quint64 start = frame + between(1, 4);
    const quint64 end = start + between(20, 60);
    frame = end;
    return QLatin1Char('{') + QString::number(start) + QStringLiteral("}{") + QString::number(end)
        + QLatin1Char('}') + microDvdText();
}

QString SubtitleGenerator::subRipText()
{
    QString line = displayLine(34, 46);
    if (next(25) == 0)
        line = QStringLiteral("<i>") + line + QStringLiteral("</i>");
    return line;
}

QString SubtitleGenerator::subRipTimeLine(quint64 &ms)
{
    // At 500 + 4000 ms a block, 62000 blocks end at 77.5 hours, so the hours keep two digits.
    const quint64 start = ms + between(50, 500);
    const quint64 end = start + between(1000, 4000);
    ms = end;
    return timeText(start) + QStringLiteral(" --> ") + timeText(end);
}

QByteArray SubtitleGenerator::microDvd(int lines)
{
    return microDvdWithEmptyLines(lines, 0);
}

QByteArray SubtitleGenerator::microDvdWithEmptyLines(int lines, int emptyEvery)
{
    QString text;
    text.reserve(qsizetype(lines) * 66);
    quint64 frame = 0;
    for (int i = 1; i <= lines; ++i) {
        if (emptyEvery > 0 && i % emptyEvery == 2 % emptyEvery)
            appendLine(text, {});
        else
            appendLine(text, microDvdLine(frame));
    }
    return text.toUtf8();
}

QByteArray SubtitleGenerator::subRip(int blocks)
{
    QString text;
    text.reserve(qsizetype(blocks) * 88);
    quint64 ms = 0;
    for (int j = 1; j <= blocks; ++j) {
        appendLine(text, QString::number(j));
        appendLine(text, subRipTimeLine(ms));
        appendLine(text, subRipText());
        appendLine(text, {});
    }
    return text.toUtf8();
}

QByteArray SubtitleGenerator::subRipWithoutSeparators(int blocks)
{
    QString text;
    text.reserve(qsizetype(blocks) * 88);
    quint64 ms = 0;
    for (int j = 1; j <= blocks; ++j) {
        appendLine(text, QString::number(j));
        appendLine(text, subRipTimeLine(ms));
        // The empty line falls between times and text, in blocks 1, 3, 6, 8 and so on; none
        // separates one block from the next.
        if (j % 5 == 1 || j % 5 == 3)
            appendLine(text, {});
        appendLine(text, subRipText());
    }
    return text.toUtf8();
}

QByteArray SubtitleGenerator::repeatedMicroDvd(int records)
{
    const QString same = microDvdText();
    QString text;
    // The 20 covers four braces, CR LF and two seven-digit frame numbers; 100000 records end at
    // frame 4000000.
    text.reserve(qsizetype(records) * (same.size() + 20));
    quint64 frame = 0;
    for (int i = 1; i <= records; ++i) {
        const quint64 end = frame + 40;
        appendLine(text, QLatin1Char('{') + QString::number(frame) + QStringLiteral("}{")
                             + QString::number(end) + QLatin1Char('}') + same);
        frame = end;
    }
    return text.toUtf8();
}

// Each input has its own generator and seed, so changing one leaves the bytes of the others as
// they were.
std::vector<BenchInput> benchInputs()
{
    std::vector<BenchInput> inputs;
    inputs.push_back({QStringLiteral("microdvd-150000.sub"), SubtitleGenerator(1).microDvd(150000)});
    inputs.push_back({QStringLiteral("subrip-62000.srt"), SubtitleGenerator(2).subRip(62000)});
    inputs.push_back({QStringLiteral("subrip-no-separators-62000.srt"),
                      SubtitleGenerator(3).subRipWithoutSeparators(62000)});
    inputs.push_back({QStringLiteral("microdvd-empty-lines-150000.sub"),
                      SubtitleGenerator(4).microDvdWithEmptyLines(150000, 4)});
    inputs.push_back({QStringLiteral("microdvd-repeats-100000.sub"), SubtitleGenerator(5).repeatedMicroDvd(100000)});
    return inputs;
}

} // namespace tolvane::bench
