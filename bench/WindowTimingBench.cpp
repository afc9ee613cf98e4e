// The retiming buttons of the main window on a file of 250000 records:
// the engine's work and the new text in the editor widget, as the user
// waits for it. Runs on the offscreen platform.

#include "bench/BenchEngine.h"
#include "bench/BenchMain.h"

#include "history/DocumentHistory.h"
#include "layout/TextLayoutMeasurer.h"
#include "options/AppSettings.h"
#include "texttools/SmartWrap.h"
#include "texts/InterfaceTexts.h"
#include "ui/MainForm.h"
#include "ui/TimingPanels.h"
#include "widgets/HoverControls.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace tolvane::bench {

namespace {

// MicroDVD lines 280 ms apart at 25 fps, short enough for 250000 of them
// to stay under the 10 MB limit.
QByteArray microDvdLines(int count)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * 36);
    for (int i = 0; i < count; ++i) {
        const qint64 start = 25 + qint64(i) * 7;
        bytes += '{' + QByteArray::number(start) + "}{" + QByteArray::number(start + 5) + "}Line "
                 + QByteArray::number(i + 1) + "|and more\r\n";
    }
    return bytes;
}

struct Window {
    std::unique_ptr<DocumentStore> store = std::make_unique<DocumentStore>();
    AppSettings settings;
    InterfaceTexts texts;
    AgreeingDialogs dialogs;
    std::unique_ptr<TMainForm> form;

    explicit Window(const QString &path)
    {
        form = std::make_unique<TMainForm>(*store, settings, texts, MainFormServices{&dialogs, nullptr, {}});
        store->OpenFileName = path;
        if (!form->openNamedFile() || !store->Verified) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
            std::exit(1);
        }
    }
};

QString inputPath(int records)
{
    static QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("records-%1.sub").arg(records));
    if (QFile::exists(name))
        return name;
    QFile file(name);
    const QByteArray bytes = microDvdLines(records);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
        std::exit(1);
    }
    return name;
}

using Click = std::function<void(TMainForm &)>;

// Each click is followed by its opposite, untimed, so that every timed one
// starts from the same document.
void BM_Button(benchmark::State &state, int records, bool subRipForm, const Click &click, const Click &undo)
{
    Window window(inputPath(records));
    if (subRipForm)
        window.form->rbSubRipClick();
    for (auto _ : state) {
        click(*window.form);
        QCoreApplication::processEvents();
        state.PauseTiming();
        undo(*window.form);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["records"] = window.store->RecordCount;
    state.counters["lines"] = window.form->reManualEditZone->blockCount();
}

// A new window opening a file of `records` MicroDVD lines (250000 lines
// are 9.5 MB), up to its text shown and its title set.
void BM_OpenFile(benchmark::State &state, int records)
{
    const QString path = inputPath(records);
    for (auto _ : state) {
        Window window(path);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.form->windowTitle());
        state.PauseTiming();
        window.form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}

void setAmount(TMainForm &form, const char *text)
{
    form.timingPanels()->eIncreaseDecreaseValue->setText(QString::fromLatin1(text));
    form.timingPanels()->eIncreaseDecreaseValueExit();
}

void setFactor(TMainForm &form, const char *text)
{
    form.timingPanels()->eMultiplyValue->setText(QString::fromLatin1(text));
    form.timingPanels()->eMultiplyValueExit();
}

// Smart wrap as its button runs it after the dialog's OK: by the width of
// 640 pixels at 60 px each record breaks in two, by 100 characters it is
// one line again, so every wrap changes all of them.
void smartWrap(TMainForm &form, bool byWidth)
{
    SmartWrapSettings settings;
    settings.method = byWidth ? WrapMethod::ByDisplayWidth : WrapMethod::ByCharacters;
    settings.characters = 100;
    settings.resolutionWidth = 640;
    settings.font.pixelSize = 60;
    TextLayoutMeasurer measurer;
    SmartWrap(form.engine(), settings, &measurer);
    form.noteDocument(DocumentEvent::Rewritten);
}

// Twenty changes in a row, smart wraps and shifts taking turns, each a step
// of the history; the counters give the memory the steps took and how many
// the bound kept.
void BM_TwentyChanges(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Window window(inputPath(MaxEntries));
        state.ResumeTiming();
        for (int i = 0; i < 20; ++i) {
            if (i % 2 == 0) {
                smartWrap(*window.form, i % 4 == 0);
            } else {
                setAmount(*window.form, "50");
                window.form->timingPanels()->btnIncreaseClick();
            }
            QCoreApplication::processEvents();
        }
        state.counters["history_MB"] = double(window.form->history().bytes()) / (1 << 20);
        state.counters["steps"] = window.form->history().stepCount();
        state.counters["bound_MB"] = window.settings.UndoMemoryMB;
        state.PauseTiming();
        window.form.reset();
        state.ResumeTiming();
    }
}

// One undo of a smart wrap over every record, the editor showing the text
// before it again; redone untimed.
void BM_UndoSmartWrap(benchmark::State &state)
{
    Window window(inputPath(MaxEntries));
    smartWrap(*window.form, true);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.form->UndoMenuClick();
        QCoreApplication::processEvents();
        state.PauseTiming();
        window.form->RedoMenuClick();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["records"] = window.store->RecordCount;
    state.counters["step_MB"] = double(window.form->history().bytes()) / (1 << 20);
}

void registerAll()
{
    struct Button {
        const char *name;
        bool microDvdOnly;
        Click click;
        Click undo;
    };
    const Button buttons[] = {
        {"Increase", false,
         [](TMainForm &f) {
             setAmount(f, "50");
             f.timingPanels()->btnIncreaseClick();
         },
         [](TMainForm &f) { f.timingPanels()->btnDecreaseClick(); }},
        {"Multiply", false,
         [](TMainForm &f) {
             setFactor(f, "1.25");
             f.timingPanels()->btnMultiplyClick();
         },
         [](TMainForm &f) {
             setFactor(f, "0.8");
             f.timingPanels()->btnMultiplyClick();
         }},
        // The first subtitle 1 s later, the last one where it is, and back.
        {"Transform", false,
         [](TMainForm &f) {
             f.engine().store.FirstPointValue = 2000;
             f.timingPanels()->btnTransformClick();
         },
         [](TMainForm &f) {
             f.engine().store.FirstPointValue = 1000;
             f.timingPanels()->btnTransformClick();
         }},
        {"ChangeFrameRate", true,
         [](TMainForm &f) {
             f.timingPanels()->cbChangeFrameRate->setEditText(QStringLiteral("30"));
             f.timingPanels()->cbChangeFrameRateExit();
             f.timingPanels()->btnChangeFrameRateClick();
         },
         [](TMainForm &f) {
             f.timingPanels()->cbChangeFrameRate->setEditText(QStringLiteral("25"));
             f.timingPanels()->cbChangeFrameRateExit();
             f.timingPanels()->btnChangeFrameRateClick();
         }},
    };
    registerTimed("OpenFile/microdvd-" + std::to_string(MaxEntries), BM_OpenFile, MaxEntries)->Iterations(3);
    registerTimed("TwentyChanges/microdvd-" + std::to_string(MaxEntries), BM_TwentyChanges)->Iterations(1);
    registerTimed("UndoSmartWrap/microdvd-" + std::to_string(MaxEntries), BM_UndoSmartWrap)->Iterations(5);
    // 250000 records in either form (in SubRip form they take 1250000
    // lines), and 62500, the most a SubRip file can bring.
    const std::pair<int, bool> documents[] = {{MaxEntries, false}, {MaxEntries, true}, {MaxEntries / 4, true}};
    for (const auto &[records, subRip] : documents) {
        for (const Button &button : buttons) {
            if (subRip && button.microDvdOnly)
                continue;
            const std::string name = std::string(button.name) + (subRip ? "/subrip-" : "/microdvd-")
                                     + std::to_string(records);
            registerTimed(name, BM_Button, records, subRip, button.click, button.undo)->Iterations(5);
        }
    }
}

} // namespace

} // namespace tolvane::bench

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tolvane::bench::registerAll();
    return tolvane::bench::runRegistered(argc, argv);
}
