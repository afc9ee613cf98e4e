#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <random>
#include <vector>

namespace tolvane::bench {

// Makes large subtitle files for the benchmarks, the same bytes for the same
// seed on every machine: only the raw output of std::mt19937 is used, never
// a standard distribution, whose results differ between libraries. Texts
// are UTF-8 with a few accented words and some formatting marks, like the
// files users bring, so decoding and tag translation take their real paths.
class SubtitleGenerator {
public:
    explicit SubtitleGenerator(quint32 seed = 20240601);

    // "{start}{end}line|line" lines with growing frame numbers.
    QByteArray microDvd(int lines);

    // Blocks of counter, time line, one text line and an empty line. One
    // text line per block keeps 62000 blocks inside the 250000-line store.
    QByteArray subRip(int blocks);

    // Blocks of counter, time line and text line with no empty line before
    // any counter. A text without any empty line is not recognised as
    // SubRip, so two blocks in five carry an empty line between their time
    // line and their text instead: just enough for the kind test.
    QByteArray subRipWithoutSeparators(int blocks);

    // MicroDVD lines with every emptyEvery-th line (from the second on)
    // empty. The kind test wants three quarters of the lines in MicroDVD
    // form, so 4 is the densest that is still opened.
    QByteArray microDvdWithEmptyLines(int lines, int emptyEvery);

    // Records with one and the same text, each starting on the frame where
    // the previous one ends: the repair merges them all into one.
    QByteArray repeatedMicroDvd(int records);

private:
    quint32 next(quint32 bound); // 0 .. bound-1
    quint32 between(quint32 low, quint32 high) { return low + next(high - low + 1); }
    QString displayLine(int minLength, int maxLength);
    QString microDvdText();
    QString microDvdLine(quint64 &frame);
    QString subRipText();
    QString subRipTimeLine(quint64 &ms);

    std::mt19937 m_random;
};

// The five benchmark inputs with their file names.
struct BenchInput {
    QString name;
    QByteArray bytes;
};

std::vector<BenchInput> benchInputs();

} // namespace tolvane::bench
