// The main window's side of the video: the preview switch, "Load from video
// file" and the rate a video gives.

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/FileNames.h"
#include "document/NoSubtitleNotice.h"
#include "preview/VideoPlayerForm.h"
#include "texts/InterfaceTexts.h"
#include "timing/FrameRateChange.h"
#include "ui/CommandCatalogue.h"
#include "ui/MainForm.h"
#include "ui/TimingPanels.h"
#include "ui/WindowPreviewHost.h"
#include "widgets/DialogsAboveWindow.h"
#include "widgets/SubtitleFileDialogs.h"

#include <QAction>
#include <QLineEdit>

namespace tolvane {

namespace {

const QString VideoFilter = QStringLiteral(
    "Video files (*.avi *.divx *.mpeg *.mpg *.dat *.wmv *.mp4 *.rmvb *.mkv *.vob *.qt *.rm *.asf *.m1v *.m2v "
    "*.m2p *.mpe *.mpa *.mov *.asx *.ram *.flv);;All files (*)");
// Stored in MoviePath in place of a path once a video has been refused;
// btnLoadFromVideoFileClick() then treats it like an empty path.
const QString Rejected = QStringLiteral("Error");

} // namespace

// Builds the player on the first call and returns the same one afterwards. Code that merely wants
// to inform an existing player tests m_videoPlayer instead, since calling this would create it.
TVideoPlayerForm &TMainForm::videoPlayer()
{
    if (!m_videoPlayer) {
        VideoPreviewHost host = windowPreviewHost(*this);
        host.adoptFrameRate = [this](const QString &video) {
            // Read before the adoption, which can replace the store's rate; showAdoptedFrameRate()
            // needs the former value to compare with.
            const double oldRate = m_store.FrameRate;
            if (!AdoptVideoFrameRate(*m_engine, video, MessageIcon::Error))
                return false;
            showAdoptedFrameRate(oldRate);
            recordRateStep();
            return true;
        };
        auto form = std::make_unique<TVideoPlayerForm>(
            TVideoPlayerForm::Services{m_store, m_modal, m_appSettings, m_texts, *m_dialogs, *m_files,
                                       *m_playerFontDialog, m_playerFont},
            std::move(host));
        // The plain pointer is taken before the unique_ptr is moved into setPreview(), because
        // form no longer owns the player after that. m_videoPlayer does not own it either.
        TVideoPlayerForm *made = form.get();
        new DialogsAboveWindow(*made);
        setPreview(std::move(form));
        m_videoPlayer = made;
    }
    return *m_videoPlayer;
}

// Refreshes the displays after the player has adopted a rate. The transform points are shown anew
// only when values are in time units and the rate differs: going from 25 to 25 leaves them alone.
void TMainForm::showAdoptedFrameRate(double oldRate)
{
    m_timing->showFrameRateFromVideo();
    if (m_store.ValueUnits == ValueUnit::Time && m_store.FrameRate != oldRate)
        m_timing->showTransformPoints();
    // The status bar's times of MicroDVD frames follow the rate.
    m_state.refresh();
}

void TMainForm::sbVideoPreviewClick()
{
    // The button and the menu item share one action, down while the
    // preview shows.
    if (!m_store.DocumentLoaded) {
        // A click has already flipped the checkable action by the time this runs, so each refusal
        // has to put it back up.
        m_commands->action("VideoPreviewMenu")->setChecked(false);
        NoSubtitleNotice();
        return;
    }
    if (m_store.RecordCount < 1) {
        m_commands->action("VideoPreviewMenu")->setChecked(false);
        return;
    }
    if (videoPreviewShowing()) {
        videoPlayer().close();
        return;
    }
    m_commands->action("VideoPreviewMenu")->setChecked(true);
    TVideoPlayerForm &player = videoPlayer();
    player.show();
}

void TMainForm::btnLoadFromVideoFileClick()
{
    if (!m_store.DocumentLoaded) {
        NoSubtitleNotice();
        return;
    }
    // The dialog starts with the video in use, if any.
    const bool rejected = m_store.MoviePath == Rejected || m_store.MoviePath.isEmpty();
    // Without a usable video the dialog opens in the current folder, otherwise at the video
    // itself.
    const QString start = rejected ? currentFolder() : m_store.MoviePath;
    std::optional<QString> chosen;
    {
        // The block ends the modal scope with the file dialog, before the messages and the reading
        // of the video below.
        const ModalScope active(m_modal);
        chosen = m_files->chooseOpenFile(QString(), VideoFilter, start);
    }
    // Cancelling keeps the former MoviePath, whereas a missing or refused file replaces it with
    // the marker.
    if (!chosen)
        return;
    // Paints at once instead of waiting for the event loop, so the area the dialog covered is
    // redrawn before the video is examined.
    repaint();
    if (!fileExists(*chosen)) {
        m_dialogs->error(u'"' + *chosen + QStringLiteral("\" ") + m_texts.text(TextKey::DoesNotExist));
        m_store.MoviePath = Rejected;
        return;
    }
    if (!AdoptVideoFrameRate(*m_engine, *chosen, MessageIcon::Information)) {
        m_store.MoviePath = Rejected;
        return;
    }
    m_store.MoviePath = *chosen;
    if (m_videoPlayer)
        m_videoPlayer->videoChosen(*chosen);
    m_store.FirstPointLine = 1;
    m_store.SecondPointLine = m_store.RecordCount;
    m_timing->showFrameRateFromVideo();
    m_timing->showTransformPoints();
    recordRateStep();
}

} // namespace tolvane
