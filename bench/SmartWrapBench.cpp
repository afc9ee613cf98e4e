// Smart wrap of 100000 records, by characters and by display width, in both
// forms of the document: the whole command (its editor rewrite and report
// included), and its parts, to show where the time goes. Then one large
// subtitle of hostile content (a tag before every word, tags with dialogue
// dashes, a soup of braces, one endless word) beside a plain text of the
// same size: each should cost about what the plain text costs.

#include "bench/BenchEngine.h"
#include "bench/BenchMain.h"
#include "bench/SubtitleGenerator.h"

#include "document/DocumentStore.h"
#include "document/RecordWriter.h"
#include "layout/TextLayoutMeasurer.h"
#include "texttools/SmartWrap.h"
#include "texttools/TagMarks.h"
#include "texttools/WrapByCharacters.h"
#include "texttools/WrapByWidth.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace tolvane::bench {

namespace {

constexpr int Records = 100000;

// The record texts of the generated MicroDVD file: two display lines of
// 16 to 22 characters, some in italics, some with a dialogue dash; in SubRip
// form the italics are angle-bracket tags.
std::vector<QString> recordTexts(TimingBase base)
{
    const QString file = QString::fromUtf8(SubtitleGenerator().microDvd(Records));
    std::vector<QString> texts;
    texts.reserve(Records);
    for (const QStringView line : QStringView(file).split(u'\n')) {
        const qsizetype second = line.indexOf(u"}{");
        const qsizetype close = second < 0 ? -1 : line.indexOf(u'}', second + 2);
        if (close < 0)
            continue;
        QString text = line.mid(close + 1).toString();
        if (base == TimingBase::Times && text.startsWith(u"{y:i}"))
            text = QStringLiteral("<i>") + text.mid(5) + QStringLiteral("</i>");
        texts.push_back(std::move(text));
    }
    return texts;
}

void load(BenchEngine &bench, TimingBase base, const std::vector<QString> &texts)
{
    DocumentStore &store = *bench.store;
    store.Reinitialization();
    for (int i = 1; i <= int(texts.size()); ++i) {
        store.RecordStart[i] = 1000 + 3000 * (i - 1);
        store.RecordEnd[i] = store.RecordStart[i] + 2500;
        store.RecordText[i] = texts[i - 1];
    }
    store.RecordCount = int(texts.size());
    store.Base = base;
    store.Kind = base == TimingBase::Frames ? SubtitleKind::MicroDvd : SubtitleKind::SubRip;
    store.DocumentLoaded = true;
    store.Verified = true;
    store.ProgrammaticUpdate = true;
    LinesInText(bench.engine);
    store.ProgrammaticUpdate = false;
}

void restore(DocumentStore &store, const std::vector<QString> &texts)
{
    for (int i = 1; i <= int(texts.size()); ++i)
        store.RecordText[i] = texts[i - 1];
    store.ChangeCount = store.ReportedChangeCount = 0;
}

SmartWrapSettings settingsFor(WrapMethod method)
{
    SmartWrapSettings settings; // by width: 1024x768 at 99 %, Arial 35 px
    settings.method = method;
    settings.characters = 40;
    settings.resolutionWidth = 1024;
    return settings;
}

// The whole command over the given record texts, each run on the same texts.
void runWholeCommand(benchmark::State &state, TimingBase base, const std::vector<QString> &texts,
                     WrapMethod method)
{
    BenchEngine bench;
    load(bench, base, texts);
    TextLayoutMeasurer measurer;
    const SmartWrapSettings settings = settingsFor(method);
    for (auto _ : state) {
        state.PauseTiming();
        restore(*bench.store, texts);
        state.ResumeTiming();
        SmartWrap(bench.engine, settings, &measurer);
        benchmark::DoNotOptimize(bench.editor.text().constData());
    }
    state.counters["records"] = bench.store->RecordCount;
    state.counters["changes"] = bench.store->ChangeCount;
}

// The whole command.
void BM_SmartWrap(benchmark::State &state, TimingBase base, WrapMethod method)
{
    runWholeCommand(state, base, recordTexts(base), method);
}

// The wrap of the record texts alone: tags out, breaks, tags back.
void BM_WrapRecords(benchmark::State &state, TimingBase base, WrapMethod method)
{
    const std::vector<QString> texts = recordTexts(base);
    TextLayoutMeasurer measurer;
    const SmartWrapSettings settings = settingsFor(method);
    const TagDelimiters delimiters = base == TimingBase::Frames ? TagDelimiters{u'{', u'}'}
                                                                : TagDelimiters{u'<', u'>'};
    const int width = WrapWidth(settings.resolutionWidth, settings.zonePercent);
    for (auto _ : state) {
        qint64 changes = 0;
        for (const QString &original : texts) {
            QString text = original;
            text.replace(u'|', u' ');
            TagMarks marks = ExtractTags(text, delimiters);
            if (method == WrapMethod::ByCharacters)
                changes += WrapByCharacters(text, marks, settings.characters);
            else
                changes += WrapByWidth(text, marks, base, settings.font, width, measurer);
            InsertTags(text, marks);
            benchmark::DoNotOptimize(text.constData());
        }
        benchmark::DoNotOptimize(changes);
    }
}

// The text layout alone: one run per record in the player font.
void BM_LayoutOnly(benchmark::State &state)
{
    const std::vector<QString> texts = recordTexts(TimingBase::Frames);
    TextLayoutMeasurer measurer;
    const PlayerFont font;
    std::vector<std::vector<TextRun>> runs;
    runs.reserve(texts.size());
    for (const QString &text : texts) {
        QString plain = text;
        plain.replace(u'|', u' ');
        runs.push_back({TextRun{plain, font.family, font.pixelSize, false, false}});
    }
    const int width = WrapWidth(1024, 99);
    for (auto _ : state) {
        for (const std::vector<TextRun> &record : runs)
            benchmark::DoNotOptimize(measurer.layoutLines(record, width).size());
    }
}

// The editor rewrite that ends the command.
void BM_EditorRewrite(benchmark::State &state, TimingBase base)
{
    const std::vector<QString> texts = recordTexts(base);
    BenchEngine bench;
    load(bench, base, texts);
    for (auto _ : state) {
        ProgramLinesInText(bench.engine);
        benchmark::DoNotOptimize(bench.editor.text().constData());
    }
}

// One subtitle of about `size` characters.
enum class Hostile { Plain, TagEveryWord, TagsAndDashes, TagSoup, LongWord };

QString hostileText(Hostile kind, int size)
{
    QString text;
    text.reserve(size + 16);
    switch (kind) {
    case Hostile::Plain:
        while (text.size() < size)
            text += QStringLiteral("word ");
        break;
    case Hostile::TagEveryWord:
        while (text.size() < size)
            text += QStringLiteral("{a}x ");
        break;
    case Hostile::TagsAndDashes:
        while (text.size() < size)
            text += QStringLiteral("{a}x.- A ");
        break;
    case Hostile::TagSoup: {
        std::mt19937 random(3);
        static constexpr char16_t soup[] = u"{{}}}ab -.A|";
        while (text.size() < size)
            text += QChar(soup[random() % (std::size(soup) - 1)]);
        break;
    }
    case Hostile::LongWord:
        text.fill(u'a', size);
        break;
    }
    return text;
}

void BM_SmartWrapOneSubtitle(benchmark::State &state, Hostile kind, WrapMethod method)
{
    runWholeCommand(state, TimingBase::Frames, {hostileText(kind, int(state.range(0)))}, method);
}

void registerHostile()
{
    const struct {
        const char *name;
        Hostile kind;
    } inputs[] = {
        {"plain", Hostile::Plain},         {"tag-every-word", Hostile::TagEveryWord},
        {"tags-and-dashes", Hostile::TagsAndDashes}, {"tag-soup", Hostile::TagSoup},
        {"long-word", Hostile::LongWord},
    };
    for (const auto &input : inputs) {
        for (const WrapMethod method : {WrapMethod::ByCharacters, WrapMethod::ByDisplayWidth}) {
            const std::string name = std::string(method == WrapMethod::ByCharacters ? "OneSubtitleByCharacters/"
                                                                                    : "OneSubtitleByWidth/")
                                     + input.name;
            registerTimed(name, BM_SmartWrapOneSubtitle, input.kind, method)->Arg(50000)->Arg(2750000)->Iterations(1);
        }
    }
}

void registerAll()
{
    for (const TimingBase base : {TimingBase::Frames, TimingBase::Times}) {
        const std::string form = base == TimingBase::Frames ? "microdvd" : "subrip";
        const std::string input = "/" + form + "-" + std::to_string(Records);
        registerTimed("SmartWrapByCharacters" + input, BM_SmartWrap, base, WrapMethod::ByCharacters);
        registerTimed("SmartWrapByWidth" + input, BM_SmartWrap, base, WrapMethod::ByDisplayWidth);
        registerTimed("WrapRecordsByCharacters" + input, BM_WrapRecords, base, WrapMethod::ByCharacters);
        registerTimed("WrapRecordsByWidth" + input, BM_WrapRecords, base, WrapMethod::ByDisplayWidth);
        registerTimed("EditorRewrite" + input, BM_EditorRewrite, base);
    }
    registerTimed("LayoutOnly/microdvd-" + std::to_string(Records), BM_LayoutOnly);
    registerHostile();
}

} // namespace

} // namespace tolvane::bench

int main(int argc, char **argv)
{
    // Measuring text needs the font system; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    tolvane::bench::registerAll();
    return tolvane::bench::runRegistered(argc, argv);
}
