// Arbitrary bytes through the readers that convert a kind into the SubRip
// form: WebVTT, SubStation (SSA and Advanced SubStation) and SubViewer 2.0,
// each alone or as the kind is read at opening. Checked: a reader leaves
// the store as it was, a converted text is in the SubRip form's kind with
// what it left out counted, and the SubRip rules verify it to a store that
// keeps its promises.
//
// Input layout: byte 0 chooses the reader (bits 0-1: WebVTT, SubStation,
// SubViewer 2.0, the kind reading of opening) and the repair mode (bit 2),
// byte 1 answers the questions, the rest is the file.

#include "BitDialogs.h"
#include "FuzzCheck.h"
#include "commands/VerificationCycle.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/FileReader.h"
#include "document/MemoryEditorZone.h"
#include "document/Settings.h"
#include "document/SubStationReader.h"
#include "document/SubViewer2Reader.h"
#include "document/SubtitleReading.h"
#include "document/TextEncoding.h"
#include "document/WebVttReader.h"
#include "texts/InterfaceTexts.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tolvane::fuzz {

namespace {

struct ReaderFuzz {
    DocumentStore file;
    // The converted text is verified in a store of its own, as opening
    // replaces the lines with it.
    DocumentStore store;
    Settings settings;
    InterfaceTexts texts;
    BitDialogs dialogs;
    MemoryEditorZone editor;
    Engine engine{store, settings, texts, dialogs, editor};
};

ReaderFuzz &readerFuzz()
{
    static ReaderFuzz *fuzz = new ReaderFuzz;
    return *fuzz;
}

struct StoreLines {
    int lineCount;
    int recordCount;
    QStringList lines;

    explicit StoreLines(const DocumentStore &store)
        : lineCount(store.LineCount)
        , recordCount(store.RecordCount)
    {
        for (int i = 1; i <= store.LineCount; ++i)
            lines.append(store.LineStore[i]);
    }

    bool operator==(const StoreLines &) const = default;
};

std::optional<SubtitleReading> readWith(int reader, const DocumentStore &file)
{
    switch (reader) {
    case 0:
        if (!isWebVttText(file))
            return std::nullopt;
        return readWebVtt(file);
    case 1:
        return readSubStation(file);
    case 2:
        return readSubViewer2(file);
    default:
        return ReadSubtitleKind(file);
    }
}

bool convertingKind(SubtitleKind kind)
{
    return kind == SubtitleKind::WebVtt || kind == SubtitleKind::Ssa || kind == SubtitleKind::AdvancedSsa
        || kind == SubtitleKind::SubViewer;
}

void verifyConverted(ReaderFuzz &f, const QString &text, SubtitleKind kind)
{
    DocumentStore &store = f.store;
    store.Reinitialization();
    splitFileText(text, store);
    check(store.LineCount >= 0 && store.LineCount <= MaxEntries);
    store.Kind = kind;
    store.Base = timingBaseFor(kind);
    store.DocumentLoaded = true;
    store.JustLoaded = true;
    f.editor.setReadOnly(false);
    f.editor.setText(text);
    if (TextInLines(f.engine))
        checkRecords(store);
}

} // namespace

} // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tolvane;
    using namespace tolvane::fuzz;
    if (size < 2)
        return 0;
    const int reader = data[0] & 3;
    ReaderFuzz &f = readerFuzz();
    f.settings.AdvancedRepair = data[0] & 4;
    f.dialogs.reset(data[1]);

    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const QString text = decodeText(bytes).text;
    f.file.Reinitialization();
    splitFileText(text, f.file);
    check(f.file.LineCount >= 0 && f.file.LineCount <= MaxEntries);
    const StoreLines before(f.file);

    const std::optional<SubtitleReading> reading = readWith(reader, f.file);
    check(StoreLines(f.file) == before);
    if (!reading)
        return 0;
    check(reading->dropped >= 0);
    if (!reading->converted) {
        check(reader == 3 || reading->kind == SubtitleKind::Unknown);
        return 0;
    }
    check(reading->kind != SubtitleKind::Unknown);
    if (reader != 3 || convertingKind(reading->fileKind))
        check(reading->kind == SubtitleKind::SubRip);
    verifyConverted(f, reading->text, reading->kind);
    return 0;
}
