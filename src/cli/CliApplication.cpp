#include "cli/CliApplication.h"

#include "cli/CliDialogs.h"
#include "cli/CliOptions.h"
#include "cli/TextToolOptions.h"
#include "commands/OpenFile.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/FileNames.h"
#include "document/FormSwitch.h"
#include "document/LineLocation.h"
#include "document/MemoryEditorZone.h"
#include "document/RegularFiles.h"
#include "document/SaveFile.h"
#include "document/Settings.h"
#include "document/TextEncoding.h"
#include "document/TimeValues.h"
#include "layout/TextLayoutMeasurer.h"
#include "texts/InterfaceTexts.h"
#include "texts/MessageText.h"
#include "texttools/GoToRecord.h"
#include "texttools/LoadSaveText.h"
#include "texttools/SearchWords.h"
#include "texttools/SmartWrap.h"
#include "timing/ChangeReport.h"
#include "timing/FrameRateBoxes.h"
#include "timing/FrameRateChange.h"
#include "timing/MultiplyShift.h"
#include "timing/TwoPointTransform.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace tolvane::cli {

namespace {

constexpr int Passed = 0;
constexpr int Failed = 1;
constexpr int WrongUsage = 2;

// Prints a text byte-exact in the document's encoding.
int printText(Engine &engine, const QString &text)
{
    const std::optional<QByteArray> bytes = encodeText(text, engine.store.Encoding);
    if (!bytes) {
        engine.dialogs.error(unencodableMessage(engine.texts, engine.store.OpenFileName));
        return Failed;
    }
    // A full disk, /dev/full or a closed output shows up at the write or
    // only at the flush; either way the text did not arrive.
    const bool written = std::fwrite(bytes->constData(), 1, size_t(bytes->size()), stdout) == size_t(bytes->size());
    if (std::fflush(stdout) != 0 || !written || std::ferror(stdout)) {
        engine.dialogs.error(engine.texts.text(TextKey::E37) + QStringLiteral(" standard output!"));
        return Failed;
    }
    return Passed;
}

// Prints the editor text byte-exact in the document's encoding.
int printText(Engine &engine)
{
    return printText(engine, engine.editor.text());
}

// Writes lines of ASCII on standard output.
int printLines(Engine &engine, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    const QByteArray bytes = text.toLatin1();
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    if (std::fflush(stdout) != 0 || !written || std::ferror(stdout)) {
        engine.dialogs.error(engine.texts.text(TextKey::E37) + QStringLiteral(" standard output!"));
        return Failed;
    }
    return Passed;
}

// text-export -o: saved as -o saves a subtitle. A name already taken is
// replaced only after Yes to the overwrite question, and its previous file
// becomes its backup, so the subtitle itself is never lost to its texts.
bool exportTextFile(Engine &engine, const QString &path)
{
    if (nameTaken(path)
        && engine.dialogs.ask(MessageIcon::Question, engine.texts.text(TextKey::E29), Buttons::YesNo, Answer::No)
            != Answer::Yes)
        return false;
    const std::optional<QByteArray> bytes = encodeText(recordTextsFileText(engine.store), engine.store.Encoding);
    if (!bytes) {
        engine.dialogs.error(unencodableMessage(engine.texts, path));
        return false;
    }
    const QString target = finalLinkTarget(path);
    return writeKeepingBackup(engine, path, target + QStringLiteral(".bak"), *bytes, 0);
}

// "Search" from the beginning, then "Search again" until nothing more is
// found: each match as LINE:COLUMN of the editor text.
int runSearch(Engine &engine, const CliOptions &options)
{
    SearchState state;
    state.text = options.searchText;
    state.wholeWord = options.wholeWord;
    state.perfectMatch = options.matchCase;
    state.fromBeginning = true;
    // The same walk as Search and Search again, reading the text once.
    QStringList found;
    for (const MatchPlace &place : searchWalk(engine.editor.text(), state))
        found.append(QString::number(place.line) + QLatin1Char(':') + QString::number(place.column));
    engine.dialogs.information(engine.texts.text(TextKey::E36));
    if (found.isEmpty())
        return Failed;
    return printLines(engine, found);
}

// The subtitle the go-to dialog would move to, after the check its field
// makes when it is left.
int runLocate(Engine &engine, const CliOptions &options)
{
    const DocumentStore &store = engine.store;
    if (store.RecordCount < 1)
        return Failed;
    int record = 1;
    switch (options.locate) {
    case CliOptions::Locate::Line:
        record = int(checkNumberField(options.locateValue, store.RecordCount).value_or(1));
        break;
    case CliOptions::Locate::Time:
        record = recordAtTime(store, options.locateTimeMs);
        break;
    case CliOptions::Locate::Frame:
        record = recordAtFrame(store, checkNumberField(options.locateValue, lastFrame(store)).value_or(1));
        break;
    }
    return printLines(engine, {QString::number(record)});
}

// The amount box holds at most 8 digits; anything larger is out of range
// for its check anyway.
qint32 shiftMs(const DocumentStore &store, qint64 amount)
{
    const qint64 ms = msFromBoxValue(store, std::min<qint64>(amount, 99999999));
    return qint32(std::min<qint64>(ms, MaxShiftValue + 1));
}

// The moment a point box takes: a frame (at least 1 for the second point,
// as its box shows) or milliseconds.
qint64 pointMs(const DocumentStore &store, qint64 value, bool second)
{
    if (store.ValueUnits == ValueUnit::Frames && second)
        value = std::max<qint64>(value, 1);
    return msFromBoxValue(store, value);
}

// Runs the retiming command the way its button does, after the same range
// checks the boxes make. False when it refused with a message.
bool runRetiming(Engine &engine, const CliOptions &options)
{
    DocumentStore &store = engine.store;
    const QString &command = options.command;
    if (command == QLatin1String("shift")) {
        store.ValueUnits = options.units;
        store.ShiftValue = shiftMs(store, options.shiftBy < 0 ? -options.shiftBy : options.shiftBy);
        if (!ShiftValueExitCheck(engine))
            return false;
        if (options.shiftBy > 0)
            Increase(engine, store.ShiftValue);
        else if (options.shiftBy < 0)
            return Decrease(engine, store.ShiftValue).isNull();
        return true;
    }
    if (command == QLatin1String("multiply")) {
        store.Multiplier = options.factor;
        if (!MultiplierExitCheck(engine))
            return false;
        Multiply(engine, store.Multiplier);
        return true;
    }
    if (command == QLatin1String("transform")) {
        if (options.firstLine > store.RecordCount || options.secondLine > store.RecordCount) {
            engine.dialogs.error(QStringLiteral("record number above the ") + QString::number(store.RecordCount)
                                 + QStringLiteral(" records"));
            return false;
        }
        store.ValueUnits = options.units;
        store.FirstPointLine = int(options.firstLine);
        store.SecondPointLine = int(options.secondLine);
        store.FirstPointValue = pointMs(store, options.firstValue, false);
        store.SecondPointValue = pointMs(store, options.secondValue, true);
        const TransformResult result = TwoPointTransform(engine, !options.piecewise);
        return result == TransformResult::Changed || result == TransformResult::NoChange;
    }
    if (command == QLatin1String("wrap")) {
        std::unique_ptr<TextLayoutMeasurer> measurer;
        if (options.wrap.method == WrapMethod::ByDisplayWidth)
            measurer = std::make_unique<TextLayoutMeasurer>();
        SmartWrap(engine, options.wrap, measurer.get());
        return true;
    }
    if (isTextToolCommand(command))
        return runTextTool(engine, options);
    if (command == QLatin1String("fps")) {
        if (ChangeFrameRate(engine, TargetFrameRateExitCheck(store, options.targetRate)))
            ChangeReport(engine);
        return true;
    }
    return true;
}

} // namespace

int run(const QStringList &arguments)
{
    QString error;
    const std::optional<CliOptions> options = parseOptions(arguments, error);
    if (!options) {
        std::fprintf(stderr, "tolvane-cli: %s\n%s", error.toUtf8().constData(),
                     usageText().toUtf8().constData());
        return WrongUsage;
    }

    // The store holds a million entries; keep it off the stack.
    auto store = std::make_unique<DocumentStore>();
    Settings settings;
    settings.AdvancedRepair = !options->basicRepair;
    settings.CommaInSubRip = !options->dot;
    InterfaceTexts texts;
    CliDialogs dialogs(stderr, options->yes);
    MemoryEditorZone editor;
    Engine engine{*store, settings, texts, dialogs, editor};

    store->FrameRate = options->fps;
    store->AppliedFrameRate = options->fps;
    // Opening changes the current folder, so names are made absolute first.
    const QString output = absoluteFileName(options->output);
    store->OpenFileName = absoluteFileName(options->file);

    const QString fromFile = absoluteFileName(options->fromFile);
    if (!OpenFile(engine) || !store->Verified)
        return Failed;
    const QString &command = options->command;
    if (command == QLatin1String("search"))
        return runSearch(engine, *options);
    if (command == QLatin1String("locate"))
        return runLocate(engine, *options);
    if (command == QLatin1String("text-export")) {
        if (output.isEmpty())
            return printText(engine, recordTextsFileText(*store));
        return exportTextFile(engine, output) ? Passed : Failed;
    }
    if (command == QLatin1String("text-import") && loadTextFile(engine, fromFile) == LoadTextOutcome::Refused)
        return Failed;
    // SubRip form holds no frames: the window disables the rate change there.
    if (options->command == QLatin1String("fps") && store->Base == TimingBase::Times) {
        std::fprintf(stderr, "tolvane-cli: fps changes the frames of a MicroDVD file; this file is in SubRip form\n%s",
                     usageText().toUtf8().constData());
        return WrongUsage;
    }
    if (!runRetiming(engine, *options))
        return Failed;
    // The split writes its own two files and leaves the document as it was.
    if (options->command == QLatin1String("split"))
        return Passed;
    if (options->to) {
        checkFormButton(engine, *options->to);
        if (store->Base != *options->to)
            return Failed;
    }
    if (output.isEmpty())
        return printText(engine);
    return saveDocumentAs(engine, output) ? Passed : Failed;
}

} // namespace tolvane::cli
