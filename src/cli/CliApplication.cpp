#include "cli/CliApplication.h"

#include "cli/CliCommand.h"
#include "cli/CliDialogs.h"
#include "cli/CliExitStatus.h"
#include "cli/CliOptions.h"
#include "commands/OpenFile.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/FileNames.h"
#include "document/MemoryEditorZone.h"
#include "document/Settings.h"
#include "document/TextEncoding.h"
#include "preview/VideoFileProbe.h"
#include "texts/InterfaceTexts.h"

#include <cstdio>

namespace tolvane::cli {

namespace {

// --help and -h print the usage, --version the version; both on standard
// output, and both have done their job.
std::optional<int> answerAboutItself(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return std::nullopt;
    const QString &first = arguments[1];
    QByteArray text;
    if (first == QLatin1String("--help") || first == QLatin1String("-h"))
        text = usageText().toUtf8();
    else if (first == QLatin1String("--version"))
        text = QByteArrayLiteral("tolvane-cli " TOLVANE_VERSION "\n");
    else if (first == QLatin1String("encodings") && arguments.size() == 2)
        for (const TextEncoding &encoding : knownEncodings())
            text += encodingName(encoding).toUtf8() + '\n';
    else
        return std::nullopt;
    const bool written = std::fwrite(text.constData(), 1, size_t(text.size()), stdout) == size_t(text.size());
    return std::fflush(stdout) == 0 && written ? Passed : Failed;
}

} // namespace

int run(const QStringList &arguments)
{
    if (const std::optional<int> status = answerAboutItself(arguments))
        return *status;
    QString error;
    const std::optional<CliOptions> options = parseOptions(arguments, error);
    if (!options) {
        std::fprintf(stderr, "tolvane-cli: %s\n%s", error.toUtf8().constData(),
                     usageText().toUtf8().constData());
        return WrongUsage;
    }

    // The store holds a million entries; keep it off the stack. It is left
    // to the system to take back with the whole process: giving back the
    // texts of a large subtitle one by one took a twentieth of its run.
    static DocumentStore *const store = new DocumentStore;
    Settings settings;
    settings.AdvancedRepair = !options->basicRepair;
    settings.CommaInSubRip = !options->dot;
    // The encoding to write is given, or the file's: never silently another.
    settings.OfferUtf8OnSave = false;
    InterfaceTexts texts;
    CliDialogs dialogs(stderr, options->yes);
    MemoryEditorZone editor;
    // Opened exactly as the editor's Open does, with the same video reader.
    const VideoFileProbe video;
    Engine engine{*store, settings, texts, dialogs, editor, video};
    const CliCommand &command = *findCommand(options->command);
    if (!command.opensSubtitle) {
        CommandRun commandRun{engine, *options, options->output, options->fromFile, options->video, options->file};
        return command.run(commandRun);
    }

    store->FrameRate = options->fps;
    store->AppliedFrameRate = options->fps;
    // Opening changes the current folder, so names are made absolute first.
    const QString output = absoluteFileName(options->output);
    store->OpenFileName = absoluteFileName(options->file);
    const QString fromFile = absoluteFileName(options->fromFile);
    const QString videoFile = absoluteFileName(options->video);
    if (options->encoding)
        store->ChosenEncodings.insert(store->OpenFileName, *options->encoding);
    if (!command.verifies) {
        if (!OpenFileForCheck(engine))
            return Failed;
    } else if (!OpenFile(engine) || !store->Verified) {
        return Failed;
    }
    if (options->outputEncoding)
        store->Encoding = *options->outputEncoding;
    CommandRun commandRun{engine, *options, output, fromFile, videoFile, options->file};
    return command.run(commandRun);
}

} // namespace tolvane::cli
