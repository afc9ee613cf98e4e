// The text commands of the window's panel of additional commands, each with
// a dialog of its own: display time, split subtitle, smart wrap, remove
// comments.

#include "document/DocumentStore.h"
#include "layout/TextLayoutMeasurer.h"
#include "options/AppSettings.h"
#include "options/PlayerFontSetting.h"
#include "texttools/DisplayTimeForm.h"
#include "texttools/RemoveCommentsForm.h"
#include "texttools/SmartWrapForm.h"
#include "texttools/SplitSubtitleForm.h"
#include "ui/CommandDeclaration.h"
#include "ui/MainForm.h"

#include <QLocale>

namespace tolvane {

namespace {

QChar decimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 ? point.front() : QLatin1Char('.');
}

// Every text command needs a subtitle; without one the notice tells so.
bool documentForTextTool(TMainForm &window)
{
    const bool loaded = window.engine().store.DocumentLoaded;
    if (!loaded)
        window.NoSubtitleNotice();
    return loaded;
}

void btnDisplayTimeClick(TMainForm &window)
{
    if (!documentForTextTool(window))
        return;
    Engine &engine = window.engine();
    TDisplayTimeForm dialog(engine.texts, window.displayTimeSettings(), engine.store.FrameRate, decimalSeparator(),
                            &window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    window.displayTimeSettings() = dialog.settings();
    DisplayTime(engine, window.displayTimeSettings());
    window.noteDocument(DocumentEvent::Rewritten);
}

void btnSplitSubtitleClick(TMainForm &window)
{
    Engine &engine = window.engine();
    // A document emptied by the text tools has no moment to split at.
    if (engine.store.DocumentLoaded && engine.store.RecordCount < 1) {
        window.NoSubtitleNotice();
        return;
    }
    if (!documentForTextTool(window))
        return;
    // The film found beside the subtitle (or chosen for the preview) gives
    // the default moment, its middle; without one it is the subtitle's.
    AppSettings &settings = window.appSettings();
    TSplitSubtitleForm dialog(engine, window.fileDialogs(), engine.store.MoviePath, settings.SegmentText, &window);
    if (dialog.exec() == QDialog::Accepted && dialog.writtenNames())
        engine.dialogs.information(splitResultText(engine, *dialog.writtenNames()));
    settings.SegmentText = dialog.segmentText();
}

void btnSmartWrapClick(TMainForm &window)
{
    if (!documentForTextTool(window))
        return;
    auto &dialog = window.forms().get<TSmartWrapForm>();
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // A font confirmed in the dialog stays even when the wrap is cancelled;
    // the settings follow it, so that applying them again keeps it.
    window.appSettings().PlayerFont = fontSettingFrom(window.playerFont());
    if (!confirmed)
        return;
    window.repaint();

    DocumentStore &store = window.engine().store;
    const qint64 reported = store.ReportedChangeCount;
    TextLayoutMeasurer measurer;
    SmartWrap(window.engine(), dialog.settings(), &measurer);
    // A file gone from the disk does not keep the Save menu item back here:
    // saving writes it anew.
    if (qint64(store.ChangeCount) - reported >= 1)
        window.noteDocument(DocumentEvent::Rewritten);
}

void btnRemoveCommentsClick(TMainForm &window)
{
    if (!documentForTextTool(window))
        return;
    TRemoveCommentsForm dialog(window.engine().texts, &window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RemoveComments(window.engine(), dialog.settings());
    window.noteDocument(DocumentEvent::Rewritten);
}

} // namespace

std::vector<CommandDeclaration> textToolCommands()
{
    constexpr CommandButton panel = CommandButton::AdditionalCommands;
    constexpr Facts current = Fact::RecordsCurrent;
    return {
        CommandDeclaration{.button = "btnDisplayTime", .caption = TextKey::B10, .hint = TextKey::H13, .place = panel,
         .buttonRule = current, .run = btnDisplayTimeClick},
        CommandDeclaration{.button = "btnSplitSubtitle", .caption = TextKey::B11, .place = panel, .buttonRule = current,
         .run = btnSplitSubtitleClick},
        CommandDeclaration{.button = "btnSmartWrap", .caption = TextKey::B12, .place = panel, .buttonRule = current, .run = btnSmartWrapClick},
        CommandDeclaration{.button = "btnRemoveComments", .caption = TextKey::B13, .place = panel, .buttonRule = current,
         .run = btnRemoveCommentsClick},
    };
}

} // namespace tolvane
