// The kind test on large texts: the share test alone where it decides (every
// file that opened before the structural readings existed), and every
// reading in turn on a text of no kind, which passes through all of them
// before it is refused; then texts that each reading takes.

#include "bench/BenchMain.h"
#include "bench/SubtitleGenerator.h"

#include "document/DocumentStore.h"
#include "document/FileReader.h"
#include "document/KindDetection.h"
#include "document/SubtitleReading.h"
#include "document/TextEncoding.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace tolvane::bench {

namespace {

// Builds a time such as 01:02:03.45 from 3723450 ms with a point of "." and two fraction digits;
// with "," and three digits the same value gives 01:02:03,450. Hours are padded to two digits but
// grow wider from 100 on.
QByteArray timeText(qint64 ms, const char *point, int fraction)
{
    // Two digits mean hundredths, so the last millisecond digit is cut, not rounded: 459 ms
    // becomes 45.
    const qint64 scale = fraction == 2 ? 10 : 1;
    return QStringLiteral("%1:%2:%3%4%5")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(point))
        .arg(ms % 1000 / scale, fraction, 10, QLatin1Char('0'))
        .toLatin1();
}

// Ordinary prose: the text every reading looks at and refuses.
QByteArray prose(int lines)
{
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "It was " + QByteArray::number(i) + " o'clock, and nobody, not even the cat, had come home.\n";
    return text;
}

// The ten names in the events' Format line match the ten fields of each Dialogue line, so the
// empty Name and Effect fields must keep their commas.
QByteArray advancedSubStation(int events)
{
    QByteArray text = "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize\n"
                      "Style: Default,Arial,20\n\n[Events]\n"
                      "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
    for (int i = 0; i < events; ++i) {
        const qint64 start = qint64(i) * 3000;
        text += "Dialogue: 0," + timeText(start, ".", 2).mid(1) + ',' + timeText(start + 2500, ".", 2).mid(1)
            + ",Default,,0,0,0,,{\\i1}Line " + QByteArray::number(i) + "{\\i0}\\Nand its second half\n";
    }
    return text;
}

// The blank line after the header and after each cue separates the blocks. Cue 1 runs from
// 00:00:03.000 to 00:00:05.500.
QByteArray webVtt(int cues)
{
    QByteArray text = "WEBVTT\n\n";
    for (int i = 0; i < cues; ++i) {
        const qint64 start = qint64(i) * 3000;
        text += timeText(start, ".", 3) + " --> " + timeText(start + 2500, ".", 3) + " align:start\n<v Ann>Line "
            + QByteArray::number(i) + " &amp; more\n\n";
    }
    return text;
}

// Each block starts directly with its time line, where SubRip normally has a counter first.
QByteArray subRipWithoutNumbers(int blocks)
{
    QByteArray text;
    for (int i = 0; i < blocks; ++i) {
        const qint64 start = qint64(i) * 3000;
        text += timeText(start, ",", 3) + " --> " + timeText(start + 2500, ",", 3) + "\nLine "
            + QByteArray::number(i) + "\n\n";
    }
    return text;
}

QByteArray timePrefixed(int lines)
{
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        text += QByteArray::number(i / 3600) + ':' + QByteArray::number(i / 60 % 60).rightJustified(2, '0') + ':'
            + QByteArray::number(i % 60).rightJustified(2, '0') + ":Line " + QByteArray::number(i) + "|second\n";
        // A blank line after every other one: below the share of the
        // time-prefixed kind.
        if (i % 2 == 0)
            text += '\n';
    }
    return text;
}

struct Text {
    std::string name;
    QByteArray bytes;
};

std::vector<Text> texts()
{
    std::vector<Text> result;
    for (const BenchInput &input : benchInputs())
        result.push_back({input.name.toStdString(), input.bytes});
    // The number in each name is typed by hand and must be changed together with the argument.
    result.push_back({"prose-250000", prose(250000)});
    result.push_back({"ass-200000", advancedSubStation(200000)});
    result.push_back({"vtt-80000", webVtt(80000)});
    result.push_back({"srt-without-numbers-80000", subRipWithoutNumbers(80000)});
    result.push_back({"tmplayer-120000", timePrefixed(120000)});
    return result;
}

template <typename Test>
void BM_Kind(benchmark::State &state, const QByteArray &bytes, Test test)
{
    auto store = std::make_unique<DocumentStore>();
    // Decoding and splitting happen once, outside the timed loop; the test takes the store as
    // const, so each iteration reads the same lines.
    const QString text = decodeText(bytes).text;
    splitFileText(text, *store);
    for (auto _ : state) {
        auto result = test(*store);
        benchmark::DoNotOptimize(result);
    }
    state.counters["lines"] = store->LineCount;
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void registerAll()
{
    for (const Text &text : texts()) {
        // The template argument is spelled out because a bare BM_Kind cannot be deduced as a
        // function argument. The benchmark keeps its own copy of the bytes, which it needs because
        // the list from texts() is gone before anything runs.
        registerTimed("DetectSubtitleKind/" + text.name, BM_Kind<SubtitleKind (*)(const DocumentStore &)>, text.bytes,
                      &DetectSubtitleKind);
        registerTimed("ReadSubtitleKind/" + text.name, BM_Kind<SubtitleReading (*)(const DocumentStore &)>, text.bytes,
                      &ReadSubtitleKind);
    }
}

} // namespace

} // namespace tolvane::bench

int main(int argc, char **argv)
{
    // Registering builds all the texts before the options are read, so even a filtered run pays
    // for generating them.
    tolvane::bench::registerAll();
    return tolvane::bench::runRegistered(argc, argv);
}
