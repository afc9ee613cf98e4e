#include "cli/CliApplication.h"

#include "cli/CliDialogs.h"
#include "cli/CliOptions.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/FormSwitch.h"
#include "document/MemoryEditorZone.h"
#include "document/OpenFile.h"
#include "document/SaveFile.h"
#include "document/Settings.h"
#include "document/TextEncoding.h"
#include "ui/InterfaceTexts.h"

#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace tolvane::cli {

namespace {

constexpr int Passed = 0;
constexpr int Failed = 1;
constexpr int WrongUsage = 2;

// Prints the editor text byte-exact in the document's encoding.
int printText(Engine &engine)
{
    const std::optional<QByteArray> bytes = encodeText(engine.editor.text(), engine.store.Encoding);
    if (!bytes) {
        engine.dialogs.error(engine.texts.text(u"E64") + QStringLiteral(" \"")
                             + engine.store.OpenFileName + QLatin1Char('"'));
        return Failed;
    }
    if (std::fwrite(bytes->constData(), 1, size_t(bytes->size()), stdout) != size_t(bytes->size()))
        return Failed;
    std::fflush(stdout);
    return Passed;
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
    // Opening changes the current folder, so names are made absolute first.
    const QString output = options->output.isEmpty() ? QString() : QFileInfo(options->output).absoluteFilePath();
    store->OpenFileName = QFileInfo(options->file).absoluteFilePath();

    if (!OpenFile(engine) || !store->Verified)
        return Failed;
    if (options->to)
        checkFormButton(engine, *options->to);
    if (output.isEmpty())
        return printText(engine);
    return saveDocumentAs(engine, output) ? Passed : Failed;
}

} // namespace tolvane::cli
