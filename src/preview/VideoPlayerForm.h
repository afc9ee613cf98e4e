#pragma once

#include "preview/PreviewSeek.h"
#include "preview/SubtitleOverlay.h"
#include "preview/VideoPreview.h"
#include "preview/VideoPreviewHost.h"
#include "widgets/TranslatableForm.h"

#include <QWidget>

class QActionGroup;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QSlider;
class QTimer;

namespace tolvane {

class Dialogs;
class DocumentStore;
class InterfaceTexts;
class MpvPlayer;
class PlayerFontDialog;
class SubtitleFileDialogs;
class TColorControlForm;
class TMySpeedButton;
class VideoPictureWidget;
struct AppSettings;
struct ModalState;
struct PlayerFont;

// The video preview: a stay-on-top window that plays the film of the
// subtitle, moves through it and sends its time to the points of the
// two-point transform.
//
// The film is "active" from a successful load until Stop; Stop keeps the
// file in the player but Play from there loads it again, so a video chosen
// meanwhile in the main window takes its place. The picture is painted by
// a widget of ours from the player's software frames.
class TVideoPlayerForm : public QWidget, public VideoPreview, public TranslatableForm {
    Q_OBJECT

public:
    // The services of the main window the preview uses; files gives the
    // video open dialog, modal is the window's flag set while a dialog is up.
    struct Services {
        DocumentStore &store;
        ModalState &modal;
        AppSettings &settings;
        const InterfaceTexts &texts;
        Dialogs &dialogs;
        SubtitleFileDialogs &files;
        PlayerFontDialog &fontDialog;
        PlayerFont &playerFont;
    };

    TVideoPlayerForm(Services services, VideoPreviewHost host, QWidget *parent = nullptr);
    ~TVideoPlayerForm() override;

    // What the rest of the program needs of the preview.
    bool isShowing() const override;
    bool isPlaying() const override;
    void pause() override;
    void resume() override;
    // The subtitle over the film and the editor following each other.
    void overlayTick() override;
    void documentRewritten() override;
    void editorCaretMoved(int caretLine, bool seekByDoubleClick) override;
    const SubtitleOverlay &overlay() const { return m_overlay; }

    void applyTexts() override;

    // The film time shown by the position bar, in ms.
    qint64 filmTime() const;
    // The main window chose a video ("Load from video file"): the open
    // dialog and the caption take it, and the film stops.
    void videoChosen(const QString &path);
    // The document closed: the film stops, the window closes and forgets
    // its video's name.
    void Reinitialization();
    PreviewSeek &seek() { return m_seek; }
    MpvPlayer &player();
    TColorControlForm &colorControl();

    // The handlers of the window, by the controls' names.
    void btnPlayClick();
    void btnPauseClick();
    void btnStopClick();
    void btnRewindClick();
    void btnForwardClick();
    void btnMarkInClick();
    void btnMarkOutClick();
    void btnOpenMovieClick();
    void btnChooseFontClick();
    void btnMuteClick();
    void tbSoundLevelChange();
    void tbMoviePositionChange();
    void eStepExit();
    void StretchedMenuClick();
    void LetterBoxMenuClick();
    void CropMenuClick();
    void ImageControlMenuClick();
    // A key of the key table; true when it acted. eStep lets through only
    // the keys that do not edit it.
    bool previewKey(QKeyEvent *event, bool inStepBox = false);

    VideoPictureWidget *VideoWindow = nullptr;
    QSlider *tbMoviePosition = nullptr;
    TMySpeedButton *btnPlay = nullptr;
    TMySpeedButton *btnPause = nullptr;
    TMySpeedButton *btnStop = nullptr;
    TMySpeedButton *btnRewind = nullptr;
    TMySpeedButton *btnForward = nullptr;
    QLineEdit *eStep = nullptr;
    TMySpeedButton *btnMarkIn = nullptr;
    TMySpeedButton *btnMarkOut = nullptr;
    TMySpeedButton *btnOpenMovie = nullptr;
    TMySpeedButton *btnChooseFont = nullptr;
    TMySpeedButton *btnMute = nullptr;
    QSlider *tbSoundLevel = nullptr;
    QLabel *StatusBar = nullptr;
    QMenu *PopupMenu = nullptr;
    QAction *StretchedMenu = nullptr;
    QAction *LetterBoxMenu = nullptr;
    QAction *CropMenu = nullptr;
    QAction *ImageControlMenu = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormShow();
    // Loads the file into a fresh player state; false after the failure
    // steps ran.
    bool renderFile(const QString &path);
    // What follows a successful load (open video, and Play from stopped).
    void startFilm(const QString &path);
    void FilterGraphGraphRenderFailed();
    void setPlayingButtons(bool playing);
    void setStoppedButtons();
    void moveFocusFromStepBox();
    void setBarPosition(qint64 ms);
    void positionTimerTick();
    void updateStatus();
    void applyVolume();
    void setCaptionFile(const QString &path);
    void toggleMaximized();
    void sendFilmTime(TransformPoint point);
    // The overlay's part of showing the window, of a new size of the
    // picture or a new font, and of Stop, Play and a new video.
    void connectOverlay();
    void overlayShown();
    void overlayFontChanged();
    void overlayRedrawn();

    Services m_services;
    VideoPreviewHost m_host;
    MpvPlayer *m_player = nullptr;
    TColorControlForm *m_colorControl = nullptr;
    QTimer *m_positionTimer = nullptr;
    QActionGroup *m_aspectGroup = nullptr;
    PreviewSeek m_seek;
    SubtitleOverlay m_overlay;
    QString m_dialogFileName;
    QString m_captionFile; // the part " - 'name'" of the caption
    bool m_active = false;
    bool m_movieReady = false;
    bool m_settingBar = false;
    QPoint m_dragStart;
    QPoint m_windowStart;
    bool m_dragging = false;
};

} // namespace tolvane
