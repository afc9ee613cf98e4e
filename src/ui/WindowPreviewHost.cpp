#include "ui/WindowPreviewHost.h"

#include "document/DocumentStore.h"
#include "document/EditorZone.h"
#include "document/LineLocation.h"
#include "document/Settings.h"
#include "ui/CommandCatalogue.h"
#include "ui/MainForm.h"
#include "ui/TimingPanels.h"
#include "widgets/HoverControls.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>

namespace tolvane {

VideoPreviewHost windowPreviewHost(TMainForm &window)
{
    VideoPreviewHost host;
    host.goToRecord = [&window](int record) {
        Engine &engine = window.engine();
        if (engine.store.RecordCount < 1)
            return;
        GoToLine(engine, std::clamp(record, 1, engine.store.RecordCount));
    };
    host.caretPosition = [&window] { return window.engine().editor.caretPosition(); };
    // Without building the text: each line break but the last block's is
    // one character in the widget and two in the text.
    host.textLength = [&window] {
        const QTextDocument *document = window.reManualEditZone->document();
        return document->characterCount() - 1 + document->blockCount() - 1;
    };
    host.setCaretPosition = [&window](int position) { window.engine().editor.setCaretPosition(position); };
    host.sendTimeToPoint = [&window](TransformPoint point, qint64 filmMs) {
        TimingPanels &timing = *window.timingPanels();
        const Engine &engine = window.engine();
        const bool first = point == TransformPoint::First;
        (first ? timing.eFirstPoint : timing.eSecondPoint)
            ->setText(filmTimeText(engine.store, filmMs, engine.settings.CommaInSubRip));
        if (first)
            timing.eFirstPointExit();
        else
            timing.eSecondPointExit();
    };
    // "Load from video file" waits while the preview shows: it gives the
    // rate of its own film.
    host.setLoadFromVideoFileEnabled = [&window](bool enabled) { window.facts().setPreviewShown(!enabled); };
    host.previewClosed = [&window] {
        window.commands().action("VideoPreviewMenu")->setChecked(false);
        window.facts().setPreviewShown(false);
    };
    return host;
}

} // namespace tolvane
