// Arbitrary bytes through the road of a file: decoding, line splitting, the
// text and kind checks, the verification cycle in both repair modes, the
// form switch and the encoding for saving.
//
// Input layout: byte 0 chooses the run (see Options), byte 1 holds the
// answers to questions and warnings (one bit each, used in turn), the rest
// is the file.

#include "BitDialogs.h"
#include "FuzzCheck.h"
#include "commands/OpenFile.h"
#include "commands/VerificationCycle.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/FileReader.h"
#include "document/FormSwitch.h"
#include "document/KindDetection.h"
#include "document/MemoryEditorZone.h"
#include "document/Settings.h"
#include "document/SubtitleReading.h"
#include "document/TextEncoding.h"
#include "texts/InterfaceTexts.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace tolvane::fuzz {

namespace {

struct Options {
    bool advancedRepair;
    TimingBase switchTo;
    bool commaInSubRip;
    bool throughFile;
    double frameRate;

    explicit Options(std::uint8_t b)
        : advancedRepair(b & 0x01)
        , switchTo(b & 0x02 ? TimingBase::Times : TimingBase::Frames)
        , commaInSubRip(b & 0x04)
        , throughFile(b & 0x08)
    {
        static constexpr double rates[] = {25.0, 23.976, 29.97, 1.0};
        frameRate = rates[(b >> 4) & 0x03];
    }
};

// The process keeps one store, as the program does, and empties it between
// documents.
struct FuzzEngine {
    DocumentStore store;
    Settings settings;
    InterfaceTexts texts;
    BitDialogs dialogs;
    MemoryEditorZone editor;
    Engine engine{store, settings, texts, dialogs, editor};
    QTemporaryDir folder;
    // Opening a file makes its folder the current one; libFuzzer's own
    // relative paths must keep working.
    QString startFolder = QDir::currentPath();
};

FuzzEngine &fuzzEngine()
{
    static FuzzEngine *engine = new FuzzEngine;
    return *engine;
}

// The same steps as opening a file, on bytes in memory.
bool loadFromMemory(FuzzEngine &f, const QByteArray &bytes)
{
    DocumentStore &store = f.store;
    const DecodedText decoded = decodeText(bytes);
    store.Encoding = decoded.encoding;
    splitFileText(decoded.text, store);
    check(store.LineCount >= 0 && store.LineCount <= MaxEntries);
    // Every reading of the kind, the converting readers included.
    SubtitleReading reading = ReadSubtitleKind(store);
    if (reading.converted) {
        store.clearUsedEntries();
        splitFileText(reading.text, store);
        check(store.LineCount >= 0 && store.LineCount <= MaxEntries);
    }
    if (!CheckTextContent(f.engine))
        return false;
    store.Kind = reading.kind;
    store.Base = timingBaseFor(store.Kind);
    if (store.Kind == SubtitleKind::Unknown)
        return false;
    store.DocumentLoaded = true;
    store.JustLoaded = true;
    store.OpenFileName = f.folder.filePath(QStringLiteral("input.txt"));
    store.LoadedFileName = store.OpenFileName;
    f.editor.setReadOnly(false);
    QString text;
    for (int i = 1; i <= store.LineCount; ++i) {
        if (i > 1)
            text += u"\r\n";
        text += store.LineStore[i];
    }
    f.editor.setText(text);
    TextInLines(f.engine);
    return store.DocumentLoaded;
}

bool loadThroughFile(FuzzEngine &f, const QByteArray &bytes)
{
    const QString path = f.folder.filePath(QStringLiteral("input.txt"));
    writeFuzzFile(path, bytes);
    f.store.OpenFileName = path;
    return OpenFile(f.engine);
}

void switchAndEncode(FuzzEngine &f, TimingBase target)
{
    checkFormButton(f.engine, target);
    const std::optional<QByteArray> encoded = encodeText(f.editor.text(), f.store.Encoding);
    if (encoded)
        check(!encoded->isEmpty() || f.editor.text().isEmpty());
}

} // namespace

} // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tolvane;
    using namespace tolvane::fuzz;
    if (size < 2)
        return 0;
    const Options options(data[0]);
    FuzzEngine &f = fuzzEngine();
    f.store.Reinitialization();
    f.store.ConvertWarningDisabled = false;
    f.store.FrameRate = options.frameRate;
    f.editor.setText(QString());
    f.settings.AdvancedRepair = options.advancedRepair;
    f.settings.CommaInSubRip = options.commaInSubRip;
    f.dialogs.reset(data[1]);

    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const bool loaded = options.throughFile ? loadThroughFile(f, bytes) : loadFromMemory(f, bytes);
    QDir::setCurrent(f.startFolder);
    if (!loaded)
        return 0;
    if (f.store.Verified)
        checkRecords(f.store);

    // The first cycle's result in the other form, then the text as it came
    // from the file verified again with the other repair mode, as the verify
    // command does after an edit.
    switchAndEncode(f, options.switchTo);
    f.settings.AdvancedRepair = !options.advancedRepair;
    f.editor.setText(pastedEditorText(bytes));
    if (TextInLines(f.engine))
        checkRecords(f.store);
    switchAndEncode(f, options.switchTo == TimingBase::Times ? TimingBase::Frames : TimingBase::Times);
    return 0;
}
