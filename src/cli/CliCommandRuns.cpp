#include "cli/CliCommandRuns.h"

#include "cli/CliCommand.h"
#include "cli/CliExitStatus.h"
#include "cli/CliOptions.h"
#include "cli/TextLayoutParts.h"
#include "commands/SubtitleCheck.h"
#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/EditorZone.h"
#include "document/FileNames.h"
#include "document/FormSwitch.h"
#include "document/RegularFiles.h"
#include "document/SaveFile.h"
#include "document/TextEncoding.h"
#include "document/VideoFacts.h"
#include "document/WebVttWriter.h"
#include "texts/InterfaceTexts.h"
#include "texts/MessageText.h"
#include "texttools/DisplayTime.h"
#include "texttools/GoToRecord.h"
#include "texttools/LoadSaveText.h"
#include "texttools/RemoveComments.h"
#include "texttools/SearchWords.h"
#include "texttools/SmartWrap.h"
#include "texttools/SplitSubtitle.h"
#include "texttools/TextMeasurer.h"
#include "timing/ChangeReport.h"
#include "timing/FrameRateBoxes.h"
#include "timing/FrameRateChange.h"
#include "timing/MultiplyShift.h"
#include "timing/TwoPointTransform.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

namespace tolvane::cli {

namespace {

// Writes bytes on standard output.
int printBytes(Engine &engine, const QByteArray &bytes)
{
    // A full disk, /dev/full or a closed output shows up at the write or
    // only at the flush; either way the text did not arrive.
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    if (std::fflush(stdout) != 0 || !written || std::ferror(stdout)) {
        engine.dialogs.error(engine.texts.text(TextKey::CannotWriteIn) + QStringLiteral(" standard output!"));
        return Failed;
    }
    return Passed;
}

// Prints a text byte-exact in the document's encoding.
int printText(Engine &engine, const QString &text)
{
    int bad = -1;
    const std::optional<QByteArray> bytes = encodeText(text, engine.store.Encoding, &bad);
    if (!bytes) {
        engine.dialogs.error(unencodableRefusal(engine, engine.store.OpenFileName, text, bad));
        return Failed;
    }
    return printBytes(engine, *bytes);
}

// The WebVTT text of the records in the document's encoding. A character it
// cannot hold is named by its record as the SubRip form's text places it:
// that text holds the same record texts.
std::optional<QByteArray> encodeWebVtt(Engine &engine, const QString &name, const QString &text)
{
    std::optional<QByteArray> bytes = encodeText(text, engine.store.Encoding);
    if (!bytes) {
        int bad = -1;
        const QString form = engine.editor.text();
        encodeText(form, engine.store.Encoding, &bad);
        engine.dialogs.error(unencodableRefusal(engine, name, form, bad));
    }
    return bytes;
}

// -o PATH.vtt: saved as -o saves a subtitle (the overwrite question, the
// previous file kept as the backup, a link followed), the document staying
// the file it was read as. A new file gets the permissions of the
// document's file, as Save as gives them.
bool saveWebVtt(Engine &engine, const QString &path, const QString &text)
{
    if (!confirmOverwrite(engine, path))
        return false;
    const std::optional<QByteArray> bytes = encodeWebVtt(engine, path, text);
    if (!bytes)
        return false;
    const int permissions = fileNameKind(path) == FileNameKind::Regular ? 0 : engine.store.OpenedAttributes;
    return writeKeepingBackup(engine, path, finalLinkTarget(path) + QStringLiteral(".bak"), *bytes, permissions);
}

// WebVTT is written from the SubRip form, which --to vtt and a .vtt name
// switch to first, as --to srt does.
int finishWebVtt(CommandRun &run)
{
    Engine &engine = run.engine;
    checkFormButton(engine, TimingBase::Times);
    if (engine.store.Base != TimingBase::Times)
        return Failed;
    const QString text = writeWebVtt(engine.store);
    if (run.output.isEmpty()) {
        const std::optional<QByteArray> bytes = encodeWebVtt(engine, engine.store.OpenFileName, text);
        return bytes ? printBytes(engine, *bytes) : Failed;
    }
    return saveWebVtt(engine, run.output, text) ? Passed : Failed;
}

// Writes lines of ASCII on standard output.
int printLines(Engine &engine, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return printBytes(engine, text.toLatin1());
}

// The end of every command that changes the document: the form switch of
// --to, then the editor text printed byte-exact in the document's encoding,
// or saved with -o; or else the WebVTT text, printed or saved.
int finishDocument(CommandRun &run)
{
    Engine &engine = run.engine;
    if (writesWebVtt(run.options))
        return finishWebVtt(run);
    if (run.options.to) {
        checkFormButton(engine, *run.options.to);
        if (engine.store.Base != *run.options.to)
            return Failed;
    }
    if (run.output.isEmpty())
        return printText(engine, engine.editor.text());
    return saveDocumentAs(engine, run.output) ? Passed : Failed;
}

int finishUnlessRefused(CommandRun &run, bool done)
{
    return done ? finishDocument(run) : Failed;
}

// text-export -o: saved as -o saves a subtitle. A name already taken is
// replaced only after Yes to the overwrite question, and its previous file
// becomes its backup, so the subtitle itself is never lost to its texts.
bool exportTextFile(Engine &engine, const QString &path)
{
    return mayWriteOver(engine, path) && saveTextFile(engine, path);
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

} // namespace

int runVerify(CommandRun &run)
{
    return finishDocument(run);
}

// Each retiming command runs the way its button does, after the same range
// checks the boxes make; one that refuses has shown its message.
int runShift(CommandRun &run)
{
    Engine &engine = run.engine;
    DocumentStore &store = engine.store;
    const CliOptions &options = run.options;
    store.ValueUnits = options.units;
    store.ShiftValue = shiftMs(store, options.shiftBy < 0 ? -options.shiftBy : options.shiftBy);
    if (!ShiftValueExitCheck(engine))
        return Failed;
    if (options.shiftBy > 0)
        Increase(engine, store.ShiftValue);
    else if (options.shiftBy < 0 && !Decrease(engine, store.ShiftValue).isNull())
        return Failed;
    return finishDocument(run);
}

int runMultiply(CommandRun &run)
{
    Engine &engine = run.engine;
    engine.store.Multiplier = run.options.factor;
    if (!MultiplierExitCheck(engine))
        return Failed;
    Multiply(engine, engine.store.Multiplier);
    return finishDocument(run);
}

int runTransform(CommandRun &run)
{
    Engine &engine = run.engine;
    DocumentStore &store = engine.store;
    const CliOptions &options = run.options;
    if (options.firstLine > store.RecordCount || options.secondLine > store.RecordCount) {
        engine.dialogs.error(QStringLiteral("record number above the ") + QString::number(store.RecordCount)
                             + QStringLiteral(" records"));
        return Failed;
    }
    store.ValueUnits = options.units;
    store.FirstPointLine = int(options.firstLine);
    store.SecondPointLine = int(options.secondLine);
    store.FirstPointValue = pointMs(store, options.firstValue, false);
    store.SecondPointValue = pointMs(store, options.secondValue, true);
    const TransformResult result = TwoPointTransform(engine, !options.piecewise);
    return finishUnlessRefused(run, result == TransformResult::Changed || result == TransformResult::NoChange);
}

int runFrameRate(CommandRun &run)
{
    Engine &engine = run.engine;
    // SubRip form holds no frames: the window disables the rate change there.
    if (engine.store.Base == TimingBase::Times) {
        std::fprintf(stderr, "tolvane-cli: fps changes the frames of a MicroDVD file; this file is in SubRip form\n%s",
                     usageText().toUtf8().constData());
        return WrongUsage;
    }
    // A rate outside the box's range gives way to the box's first rate.
    TargetRateBox box;
    if (ChangeFrameRate(engine, TargetFrameRateExitCheck(box, run.options.targetRate)))
        ChangeReport(engine);
    return finishDocument(run);
}

int runWrap(CommandRun &run)
{
    std::unique_ptr<TextMeasurer> measurer;
    if (run.options.wrap.method == WrapMethod::ByDisplayWidth) {
        // Only the program with the font system is given this command.
        const auto newMeasurer = textLayoutParts().newMeasurer;
        if (!newMeasurer)
            return Failed;
        measurer = newMeasurer();
    }
    SmartWrap(run.engine, run.options.wrap, measurer.get());
    return finishDocument(run);
}

// The text tools run as their dialogs' OK does.
int runDisplayTime(CommandRun &run)
{
    DisplayTime(run.engine, run.options.textTools.displayTime);
    return finishDocument(run);
}

int runStripComments(CommandRun &run)
{
    RemoveComments(run.engine, run.options.textTools.comments);
    return finishDocument(run);
}

// The split writes its own two files and leaves the document as it was.
int runSplit(CommandRun &run)
{
    Engine &engine = run.engine;
    const TextToolOptions &tools = run.options.textTools;
    const qint64 moment = tools.splitUnit == SplitUnit::Frame
        ? splitMomentFromFrameText(engine.store, tools.splitAt).value_or(0)
        : splitMomentFromTimeText(tools.splitAt).value_or(0);
    const std::optional<SplitFileNames> names = SplitSubtitle(engine, moment, tools.splitUnit, tools.segment);
    if (!names)
        return Failed;
    engine.dialogs.information(splitResultText(engine, *names));
    return Passed;
}

int runTextExport(CommandRun &run)
{
    if (run.output.isEmpty())
        return printText(run.engine, recordTextsFileText(run.engine.store));
    return exportTextFile(run.engine, run.output) ? Passed : Failed;
}

int runTextImport(CommandRun &run)
{
    return finishUnlessRefused(run, loadTextFile(run.engine, run.fromFile) != LoadTextOutcome::Refused);
}

// "Search" from the beginning, then "Search again" until nothing more is
// found: each match as LINE:COLUMN of the editor text.
int runSearch(CommandRun &run)
{
    Engine &engine = run.engine;
    SearchState state;
    state.text = run.options.searchText;
    state.wholeWord = run.options.wholeWord;
    state.perfectMatch = run.options.matchCase;
    state.fromBeginning = true;
    // The same walk as Search and Search again, reading the text once.
    QStringList found;
    for (const MatchPlace &place : searchWalk(engine.editor.text(), state))
        found.append(QString::number(place.line) + QLatin1Char(':') + QString::number(place.column));
    engine.dialogs.information(engine.texts.text(TextKey::TextNotFound));
    if (found.isEmpty())
        return Failed;
    return printLines(engine, found);
}

namespace {

void appendNumber(QByteArray &out, int value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

// FILE:LINE:COLUMN: error: MESSAGE as compilers write it (FILE: error:
// MESSAGE for the whole text), each CR LF inside written as \n, in UTF-8.
// A file may hold a repair on every line: the lines are made straight into
// the bytes, and a message met just before (every repair of a kind holds
// the same text) is not encoded again.
class LintLines {
public:
    explicit LintLines(const QString &file) : m_file(file.toUtf8()) {}

    void add(const Finding &finding)
    {
        m_out += m_file;
        if (finding.line > 0) {
            m_out += ':';
            appendNumber(m_out, finding.line);
            m_out += ':';
            appendNumber(m_out, std::max(1, finding.column));
        }
        m_out += finding.kind == Finding::Kind::Error ? QByteArrayView(": error: ")
                                                      : QByteArrayView(": note: would repair: ");
        if (finding.message.constData() != m_lastMessage.constData() || finding.message != m_lastMessage) {
            m_lastMessage = finding.message;
            m_lastBytes = QString(finding.message).replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).toUtf8();
        }
        m_out += m_lastBytes;
        m_out += '\n';
    }
    const QByteArray &bytes() const { return m_out; }

private:
    const QByteArray m_file;
    QByteArray m_out;
    QString m_lastMessage;
    QByteArray m_lastBytes;
};

} // namespace

// The check of every fault instead of the cycle: the question on the way is
// answered as verify's --yes answers it.
int runLint(CommandRun &run)
{
    Engine &engine = run.engine;
    const std::vector<Finding> findings = CheckSubtitle(
        engine, run.options.yes ? CheckAnswers::Accept : CheckAnswers::Decline, !run.options.noRepairs);
    LintLines lines(run.file);
    bool faulty = false;
    for (const Finding &finding : findings) {
        faulty = faulty || finding.kind == Finding::Kind::Error;
        lines.add(finding);
    }
    const int printed = printBytes(engine, lines.bytes());
    return printed != Passed || faulty ? Failed : Passed;
}

// The subtitle the go-to dialog would move to, after the check its field
// makes when it is left.
int runLocate(CommandRun &run)
{
    const DocumentStore &store = run.engine.store;
    const CliOptions &options = run.options;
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
    return printLines(run.engine, {QString::number(record)});
}

namespace {

// The rate as the rate box shows it: three decimals at most, no trailing
// zeros.
QString rateText(double rate)
{
    QString text = QString::number(rate, 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

void reportUnreadableVideo(Engine &engine, const QString &path, TextKey unreadable)
{
    const InterfaceTexts &texts = engine.texts;
    switch (fileNameKind(path)) {
    case FileNameKind::Missing:
        engine.dialogs.error(quoted(path) + QLatin1Char(' ') + texts.text(TextKey::DoesNotExist));
        break;
    case FileNameKind::Other:
        engine.dialogs.error(texts.text(TextKey::CannotOpen) + QLatin1Char(' ') + quoted(path)
                             + QLatin1Char(' ') + texts.text(TextKey::ForReading));
        break;
    case FileNameKind::Regular:
        engine.dialogs.error(texts.text(unreadable));
        break;
    }
}

int runProbe(CommandRun &run)
{
    const QString &path = run.options.file;
    const VideoFacts facts = run.engine.video.probe(path);
    if (facts.pictureTooLarge) {
        run.engine.dialogs.error(run.engine.texts.text(TextKey::VideoPictureTooLarge));
        return Failed;
    }
    if (facts.frameRate <= 0 && facts.lengthMs <= 0) {
        reportUnreadableVideo(run.engine, path, TextKey::VideoLengthUnknown);
        return Failed;
    }
    return printLines(run.engine, {QStringLiteral("fps: ") + rateText(facts.frameRate),
                                   QStringLiteral("duration_ms: ") + QString::number(facts.lengthMs)});
}

bool mayWriteOver(Engine &engine, const QString &path)
{
    return !nameTaken(path)
        || engine.dialogs.ask(MessageIcon::Question, engine.texts.text(TextKey::FileExistsOverwrite),
                              Buttons::YesNo, Answer::No)
        == Answer::Yes;
}

} // namespace tolvane::cli
