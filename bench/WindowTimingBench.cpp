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
#include "ui/WindowStatusBar.h"
#include "widgets/HoverControls.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>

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

    // Without the status bar: the window as it was before it had one, to
    // tell what the status bar costs.
    explicit Window(const QString &path, bool statusBar = true)
    {
        form = std::make_unique<TMainForm>(*store, settings, texts, MainFormServices{&dialogs, nullptr, {}});
        if (!statusBar)
            delete form->findChild<WindowStatusBar *>();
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
void BM_Button(benchmark::State &state, int records, bool subRipForm, const Click &click, const Click &undo,
               bool statusBar)
{
    Window window(inputPath(records), statusBar);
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
void BM_OpenFile(benchmark::State &state, int records, bool statusBar)
{
    const QString path = inputPath(records);
    for (auto _ : state) {
        Window window(path, statusBar);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.form->windowTitle());
        state.PauseTiming();
        window.form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}

// One key pressed in the editor of a shown window, the caret in the middle
// of the document: from the press to the window idle again (the text
// changed, the caret moved, the status bar and the rest of the window
// shown). Typing alternates a letter and Backspace, and the caret up and
// down, so that every press meets the same line; Return adds a line, which
// moves the lines after it. The first press, which turns the document into
// an edited one, is not timed.
enum class Keys { Typing, Return, UpDown };

void BM_KeyPress(benchmark::State &state, int records, bool subRipForm, Keys keys, bool statusBar)
{
    Window window(inputPath(records), statusBar);
    if (subRipForm)
        window.form->rbSubRipClick();
    TMainForm &form = *window.form;
    form.resize(1000, 700);
    form.show();
    QPlainTextEdit *editor = form.reManualEditZone;
    const QTextBlock middle = editor->document()->findBlockByNumber(editor->document()->blockCount() / 2);
    QTextCursor caret(middle);
    caret.movePosition(QTextCursor::EndOfBlock);
    editor->setTextCursor(caret);
    const auto pressKey = [&](Qt::Key key, const QString &typed) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        QApplication::sendEvent(editor, &release);
        QCoreApplication::processEvents();
    };
    pressKey(Qt::Key_A, QStringLiteral("a"));
    int changes = 0;
    QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [&changes] { ++changes; });
    bool second = false;
    for (auto _ : state) {
        switch (keys) {
        case Keys::Typing:
            second ? pressKey(Qt::Key_Backspace, QString()) : pressKey(Qt::Key_A, QStringLiteral("a"));
            break;
        case Keys::Return:
            pressKey(Qt::Key_Return, QStringLiteral("\r"));
            break;
        case Keys::UpDown:
            pressKey(second ? Qt::Key_Up : Qt::Key_Down, QString());
            break;
        }
        second = !second;
    }
    // Every press reached the text (the editor refuses keys past its limit).
    if (keys != Keys::UpDown && changes < state.iterations())
        state.SkipWithError("the keys did not change the text");
    state.counters["lines"] = editor->blockCount();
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
// 640 pixels at 120 px each record breaks in two, by 100 characters it is
// one line again, so every wrap changes all of them.
void smartWrap(TMainForm &form, bool byWidth)
{
    SmartWrapSettings settings;
    settings.method = byWidth ? WrapMethod::ByDisplayWidth : WrapMethod::ByCharacters;
    settings.characters = 100;
    settings.resolutionWidth = 640;
    settings.font.pixelSize = 120;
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
    registerTimed("OpenFile/microdvd-" + std::to_string(MaxEntries), BM_OpenFile, MaxEntries, true)->Iterations(3);
    registerTimed("OpenFile/microdvd-" + std::to_string(MaxEntries) + "/no-status-bar", BM_OpenFile, MaxEntries, false)
        ->Iterations(3);
    // A key press with the largest documents loaded (250000 records, 9.5 MB
    // in MicroDVD form; in SubRip form 62500, as 250000 take more than the
    // editor lets a user type into, but the caret moves over them), with
    // the status bar and without it.
    struct KeyCase {
        const char *name;
        Keys keys;
        int records;
        bool subRip;
    };
    const KeyCase keyCases[] = {
        {"Typing/microdvd-250000", Keys::Typing, MaxEntries, false},
        {"Return/microdvd-250000", Keys::Return, MaxEntries, false},
        {"UpDown/microdvd-250000", Keys::UpDown, MaxEntries, false},
        {"Typing/subrip-62500", Keys::Typing, MaxEntries / 4, true},
        {"Return/subrip-62500", Keys::Return, MaxEntries / 4, true},
        {"UpDown/subrip-250000", Keys::UpDown, MaxEntries, true},
    };
    for (const KeyCase &c : keyCases) {
        for (const bool statusBar : {true, false}) {
            const std::string name = std::string("KeyPress/") + c.name + (statusBar ? "/status-bar" : "/no-status-bar");
            registerTimed(name, BM_KeyPress, c.records, c.subRip, c.keys, statusBar)
                ->Iterations(1000)
                ->Unit(benchmark::kMicrosecond);
        }
    }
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
            registerTimed(name, BM_Button, records, subRip, button.click, button.undo, true)->Iterations(5);
        }
    }
    // What reading the whole text again after a rewrite adds to a button.
    for (const bool subRip : {false, true}) {
        const std::string name = std::string("Increase") + (subRip ? "/subrip-" : "/microdvd-")
            + std::to_string(MaxEntries) + "/no-status-bar";
        registerTimed(name, BM_Button, MaxEntries, subRip, buttons[0].click, buttons[0].undo, false)->Iterations(5);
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
