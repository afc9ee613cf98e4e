/*
 * Drives the preview window: it builds the controls, opens a film in m_player, shows its frames in
 * VideoWindow and keeps bar, status line and buttons in step with it. A film passes through
 * renderFile and then startFilm; from there a timer copies the player's position to the bar, and a
 * move of the bar by the user seeks the player. Much of the state sits in m_active (a film is
 * open), m_movieReady (its start is complete) and in which of btnPlay and btnPause is enabled.
 * Clicks, menu items and keys end in the same handlers, the keys by way of eventFilter and
 * previewKey. Choices that outlast a film, such as volume and step, are written to the shared
 * settings, and the film's path to the shared store.
 */
#include "preview/VideoPlayerForm.h"

#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/FileNames.h"
#include "document/PlayerFont.h"
#include "options/AppSettings.h"
#include "preview/ColorControlForm.h"
#include "preview/MpvPlayer.h"
#include "preview/VideoPictureWidget.h"
#include "texts/InterfaceTexts.h"
#include "timing/FrameRateChange.h"
#include "widgets/Captions.h"
#include "widgets/HoverControls.h"
#include "widgets/LeaveRule.h"
#include "widgets/ModalState.h"
#include "widgets/PlayerFontDialog.h"
#include "widgets/SubtitleFileDialogs.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace tolvane {

namespace {

constexpr int PositionTimerMs = 10;
// One unit of the position bar in milliseconds. Bar values are converted with this both ways, so a
// time read back from the bar is a multiple of 10 ms.
constexpr int BarStepMs = 10;
// Steps 0..12; with VolumePerStep the top step gives 12 * 833 = 9996, just inside the player's
// 10000.
constexpr int VolumeSteps = 12;
constexpr int VolumeDefault = 6;
// One step of the volume bar on the player's linear 0..10000 scale.
constexpr int VolumePerStep = 833;
// Seconds to jump when the step box is left empty.
constexpr int DefaultStep = 5;
constexpr int MinimumHeight = 392;

const QString VideoFilter = QStringLiteral(
    "Video files (*.avi *.divx *.mpeg *.mpg *.dat *.wmv *.mp4 *.rmvb *.mkv *.vob *.qt *.rm *.asf *.m1v *.m2v "
    "*.m2p *.mpe *.mpa *.mov *.asx *.ram *.flv);;All files (*)");
// Stands in the store's MoviePath in place of a path after a film failed to open. FormShow and
// btnPlayClick compare with it, so the refused film is not tried again until another path is
// stored.
const QString Rejected = QStringLiteral("Error");

// The names here must match the object names given in the constructor; a renamed control needs its
// entry changed too.
constexpr Caption PreviewCaptions[] = {
    {"btnPlay", TextKey::H15, CaptionPart::ToolTip},
    {"btnPause", TextKey::H16, CaptionPart::ToolTip},
    {"btnStop", TextKey::H17, CaptionPart::ToolTip},
    {"btnRewind", TextKey::H18, CaptionPart::ToolTip},
    {"btnForward", TextKey::H19, CaptionPart::ToolTip},
    {"btnOpenMovie", TextKey::H20, CaptionPart::ToolTip},
    {"btnChooseFont", TextKey::H21, CaptionPart::ToolTip},
    {"tbSoundLevel", TextKey::H22, CaptionPart::ToolTip},
    {"btnMute", TextKey::H23, CaptionPart::ToolTip, u" (M)"},
    {"btnMarkIn", TextKey::H24, CaptionPart::ToolTip},
    {"btnMarkOut", TextKey::H25, CaptionPart::ToolTip},
};

// The buttons take no keyboard focus, so a click leaves it where it was. That is why handlers that
// must end the editing of the step box call moveFocusFromStepBox themselves.
TMySpeedButton *newButton(const char *name, QWidget *parent)
{
    auto *button = new TMySpeedButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(20, 20));
    return button;
}

// Whole seconds, with the fraction cut off: 3723456 ms is 3723 s and gives 01:02:03. Hours are not
// wrapped, so from 100 hours on the text grows wider.
QString clockText(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Leaves out the keypad modifier, so a key on the numeric keypad counts as pressed without
// modifiers. previewKey reads the keypad flag separately where it matters.
Qt::KeyboardModifiers plainModifiers(const QKeyEvent *event)
{
    return event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

TVideoPlayerForm::TVideoPlayerForm(Services services, VideoPreviewHost host, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_services(services)
    , m_host(std::move(host))
{
    setObjectName(QStringLiteral("VideoPlayerForm"));
    // Closing the preview, even as the last visible window, does not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);

    VideoWindow = new VideoPictureWidget(this);
    tbMoviePosition = new QSlider(Qt::Horizontal, this);
    tbMoviePosition->setObjectName(QStringLiteral("tbMoviePosition"));
    tbMoviePosition->setTickPosition(QSlider::TicksBelow);
    tbMoviePosition->setTickInterval(60);
    tbMoviePosition->setRange(0, 0);
    tbMoviePosition->setFocusPolicy(Qt::StrongFocus);

    auto *buttonPanel = new QWidget(this);
    buttonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    QStyle *look = style();
    btnPlay = newButton("btnPlay", buttonPanel);
    btnPlay->setIcon(look->standardIcon(QStyle::SP_MediaPlay));
    btnPause = newButton("btnPause", buttonPanel);
    btnPause->setIcon(look->standardIcon(QStyle::SP_MediaPause));
    btnStop = newButton("btnStop", buttonPanel);
    btnStop->setIcon(look->standardIcon(QStyle::SP_MediaStop));
    btnRewind = newButton("btnRewind", buttonPanel);
    btnRewind->setIcon(look->standardIcon(QStyle::SP_MediaSeekBackward));
    eStep = new QLineEdit(QString::number(m_services.settings.PlayerStep), buttonPanel);
    eStep->setObjectName(QStringLiteral("eStep"));
    // With the digits-only validator this keeps the box to 0..99 or empty; eStepExit deals with
    // the empty box and with zero.
    eStep->setMaxLength(2);
    eStep->setFixedWidth(eStep->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    eStep->setAlignment(Qt::AlignCenter);
    // Digits only; Backspace and Tab keep their work.
    eStep->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), eStep));
    btnForward = newButton("btnForward", buttonPanel);
    btnForward->setIcon(look->standardIcon(QStyle::SP_MediaSeekForward));
    btnMarkIn = newButton("btnMarkIn", buttonPanel);
    btnMarkIn->setText(QStringLiteral("["));
    btnMarkOut = newButton("btnMarkOut", buttonPanel);
    btnMarkOut->setText(QStringLiteral("]"));
    btnOpenMovie = newButton("btnOpenMovie", buttonPanel);
    btnOpenMovie->setIcon(look->standardIcon(QStyle::SP_DialogOpenButton));
    btnChooseFont = newButton("btnChooseFont", buttonPanel);
    btnChooseFont->setText(QStringLiteral("Font..."));
    btnMute = newButton("btnMute", buttonPanel);
    btnMute->setIcon(look->standardIcon(QStyle::SP_MediaVolume));
    btnMute->setCheckable(true);
    // Tied to toggled rather than clicked, so the icon also follows the M key, which toggles the
    // button in code.
    connect(btnMute, &QToolButton::toggled, this, [this](bool down) {
        btnMute->setIcon(style()->standardIcon(down ? QStyle::SP_MediaVolumeMuted : QStyle::SP_MediaVolume));
    });
    tbSoundLevel = new QSlider(Qt::Horizontal, buttonPanel);
    tbSoundLevel->setObjectName(QStringLiteral("tbSoundLevel"));
    tbSoundLevel->setRange(0, VolumeSteps);
    tbSoundLevel->setPageStep(1);
    tbSoundLevel->setTickPosition(QSlider::TicksBelow);
    tbSoundLevel->setFixedWidth(100);
    // A saved position outside 0..12 falls back to the default, so 15 or -1 gives 6. The slider
    // gets its value before tbSoundLevelChange is connected, so that fallback is not written to
    // the settings here.
    tbSoundLevel->setValue(m_services.settings.PlayerVolumePosition >= 0
                                   && m_services.settings.PlayerVolumePosition <= VolumeSteps
                               ? m_services.settings.PlayerVolumePosition
                               : VolumeDefault);

    auto *buttons = new QHBoxLayout(buttonPanel);
    buttons->setContentsMargins(4, 2, 12, 2);
    buttons->setSpacing(2);
    for (QWidget *control : std::initializer_list<QWidget *>{btnPlay, btnPause, btnStop, btnRewind, eStep,
                                                               btnForward, btnMarkIn, btnMarkOut})
        buttons->addWidget(control);
    buttons->addStretch();
    for (QWidget *control : std::initializer_list<QWidget *>{btnOpenMovie, btnChooseFont, btnMute, tbSoundLevel})
        buttons->addWidget(control);

    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setTextFormat(Qt::PlainText);
    StatusBar->setFrameShape(QFrame::StyledPanel);
    StatusBar->setFrameShadow(QFrame::Sunken);
    StatusBar->setMinimumHeight(StatusBar->fontMetrics().height() + 6);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(VideoWindow, 1);
    layout->addWidget(tbMoviePosition);
    layout->addWidget(buttonPanel);
    layout->addWidget(StatusBar);
    // Taken once all rows are in the layout, since the width hint comes from the widgets it
    // already holds.
    setMinimumSize(layout->sizeHint().width(), MinimumHeight);
    resize(minimumWidth() + 120, 480);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    QMenu *aspect = PopupMenu->addMenu(QStringLiteral("Aspect Ratio"));
    m_aspectGroup = new QActionGroup(this);
    const auto aspectItem = [&](const char *name, const QString &text, QKeySequence key) {
        QAction *item = aspect->addAction(text);
        item->setObjectName(QLatin1String(name));
        item->setShortcut(key);
        // Limits the shortcut to the menu itself. Pressed in the window, the key is handled by
        // previewKey, and the action serves to show it beside the item.
        item->setShortcutContext(Qt::WidgetShortcut);
        item->setCheckable(true);
        // The group is exclusive by default, so checking one aspect item unchecks the other two.
        m_aspectGroup->addAction(item);
        return item;
    };
    StretchedMenu = aspectItem("StretchedMenu", QStringLiteral("Stretched"), QKeySequence(Qt::Key_S));
    LetterBoxMenu = aspectItem("LetterBoxMenu", QStringLiteral("Letter Box"), QKeySequence(Qt::Key_L));
    CropMenu = aspectItem("CropMenu", QStringLiteral("Crop"), QKeySequence(Qt::Key_C));
    LetterBoxMenu->setChecked(true);
    ImageControlMenu = PopupMenu->addAction(QStringLiteral("Image Control"));
    ImageControlMenu->setObjectName(QStringLiteral("ImageControlMenu"));
    ImageControlMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    ImageControlMenu->setShortcutContext(Qt::WidgetShortcut);

    m_player = new MpvPlayer(this);
    m_colorControl = new TColorControlForm(m_services.settings, m_services.texts, this);
    // Keys the panel hands over go through the same table as the window's own, so playing and
    // seeking can be controlled while the panel has the keyboard.
    m_colorControl->previewKey = [this](QKeyEvent *event) { return previewKey(event); };
    connect(m_colorControl, &TColorControlForm::brightnessChanged, m_player, &MpvPlayer::setBrightness);
    connect(m_colorControl, &TColorControlForm::contrastChanged, m_player, &MpvPlayer::setContrast);
    connect(m_colorControl, &TColorControlForm::closed, this, [this] {
        activateWindow();
        VideoWindow->setFocus(Qt::OtherFocusReason);
    });

    connect(m_player, &MpvPlayer::frameChanged, this, [this] { VideoWindow->setFrame(m_player->frame()); });
    connect(m_player, &MpvPlayer::renderFailed, this, &TVideoPlayerForm::FilterGraphGraphRenderFailed);
    // At the end the last frame stays and the film counts as paused.
    connect(m_player, &MpvPlayer::endReached, this, [this] {
        if (m_active)
            setPlayingButtons(false);
    });
    // The player learns the picture's size from the widget and the widget gets its frames from the
    // player; both connections are needed for the picture to follow a resized window.
    connect(VideoWindow, &VideoPictureWidget::resized, m_player, &MpvPlayer::setRenderSize);
    connect(VideoWindow, &VideoPictureWidget::doubleClicked, this, &TVideoPlayerForm::toggleMaximized);
    connectOverlay();

    m_positionTimer = new QTimer(this);
    m_positionTimer->setInterval(PositionTimerMs);
    connect(m_positionTimer, &QTimer::timeout, this, &TVideoPlayerForm::positionTimerTick);

    connect(btnPlay, &QToolButton::clicked, this, &TVideoPlayerForm::btnPlayClick);
    connect(btnPause, &QToolButton::clicked, this, &TVideoPlayerForm::btnPauseClick);
    connect(btnStop, &QToolButton::clicked, this, &TVideoPlayerForm::btnStopClick);
    connect(btnRewind, &QToolButton::clicked, this, &TVideoPlayerForm::btnRewindClick);
    connect(btnForward, &QToolButton::clicked, this, &TVideoPlayerForm::btnForwardClick);
    connect(btnMarkIn, &QToolButton::clicked, this, &TVideoPlayerForm::btnMarkInClick);
    connect(btnMarkOut, &QToolButton::clicked, this, &TVideoPlayerForm::btnMarkOutClick);
    connect(btnOpenMovie, &QToolButton::clicked, this, &TVideoPlayerForm::btnOpenMovieClick);
    connect(btnChooseFont, &QToolButton::clicked, this, &TVideoPlayerForm::btnChooseFontClick);
    connect(btnMute, &QToolButton::clicked, this, &TVideoPlayerForm::btnMuteClick);
    connect(tbSoundLevel, &QSlider::valueChanged, this, &TVideoPlayerForm::tbSoundLevelChange);
    connect(tbMoviePosition, &QSlider::valueChanged, this, &TVideoPlayerForm::tbMoviePositionChange);
    connect(StretchedMenu, &QAction::triggered, this, &TVideoPlayerForm::StretchedMenuClick);
    connect(LetterBoxMenu, &QAction::triggered, this, &TVideoPlayerForm::LetterBoxMenuClick);
    connect(CropMenu, &QAction::triggered, this, &TVideoPlayerForm::CropMenuClick);
    connect(ImageControlMenu, &QAction::triggered, this, &TVideoPlayerForm::ImageControlMenuClick);
    whenLeft(eStep, [this] { eStepExit(); });

    // The keys of the key table, on every control of the window.
    installEventFilter(this);
    // Must come after all controls are created, because findChildren finds just those that exist
    // now. A control added later needs the filter installed by hand, or the preview's keys do
    // nothing while it has the focus.
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);
    // The image control panel handles its own keys and clicks.
    m_colorControl->removeEventFilter(this);
    for (QWidget *control : m_colorControl->findChildren<QWidget *>())
        control->removeEventFilter(this);
    // Menus are child widgets too and were caught by the loop above. Without the filter they keep
    // their own handling of arrows, Escape and clicks.
    PopupMenu->removeEventFilter(this);
    aspect->removeEventFilter(this);

    // Needs the buttons in place and leaves Play as the one enabled transport button, as no film
    // is open yet.
    setStoppedButtons();
    applyVolume();
    applyTexts();
}

TVideoPlayerForm::~TVideoPlayerForm() = default;

MpvPlayer &TVideoPlayerForm::player()
{
    return *m_player;
}

TColorControlForm &TVideoPlayerForm::colorControl()
{
    return *m_colorControl;
}

bool TVideoPlayerForm::isShowing() const
{
    return isVisible();
}

// The enabled Pause button doubles as the playing flag, so code that changes the buttons also
// changes what this reports.
bool TVideoPlayerForm::isPlaying() const
{
    return m_active && btnPause->isEnabled();
}

void TVideoPlayerForm::pause()
{
    if (isPlaying())
        btnPauseClick();
}

// The test of m_active matters: Play is enabled after a stop as well, and there btnPlayClick would
// open the film from its beginning instead of resuming it.
void TVideoPlayerForm::resume()
{
    if (m_active && btnPlay->isEnabled())
        btnPlayClick();
}

void TVideoPlayerForm::applyTexts()
{
    applyCaptions(this, PreviewCaptions, m_services.texts);
    const QString title = m_services.texts.text(TextKey::M21);
    setWindowTitle(m_captionFile.isEmpty() ? title : title + QStringLiteral(" - '") + m_captionFile + u'\'');
    m_colorControl->applyTexts();
    // A paused film's status line waits for no move to speak the language.
    updateStatus();
}

// Keeps the file name without its folder, so "/films/a.mkv" puts 'a.mkv' in the title. An empty
// path leaves the bare title.
void TVideoPlayerForm::setCaptionFile(const QString &path)
{
    m_captionFile = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    applyTexts();
}

// Read from the bar, not from the player, so during a drag it is the time under the handle. A bar
// value of 1234 is 12340 ms.
qint64 TVideoPlayerForm::filmTime() const
{
    return qint64(tbMoviePosition->value()) * BarStepMs;
}

// ---------------------------------------------------------------- showing and closing

void TVideoPlayerForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. They must not run the opening work again.
    if (!event->spontaneous())
        FormShow();
}

void TVideoPlayerForm::FormShow()
{
    DocumentStore &store = m_services.store;
    applyTexts();
    overlayShown();
    // The video in use (found beside the subtitle when it was opened), else
    // the one beside it now, unless the last one chosen was refused.
    if (store.MoviePath != Rejected) {
        // An existing file in the store wins over a search beside the subtitle. When nothing is
        // found, or the result is the name already noted, store and title stay as they are. The
        // film itself is opened later, by Play.
        const QString found
            = fileExists(store.MoviePath) ? store.MoviePath : FindVideoFile(store.OpenFileName);
        if (!found.isEmpty() && found != m_dialogFileName) {
            m_dialogFileName = found;
            store.MoviePath = found;
            setCaptionFile(found);
        }
    }
    // The editor moved while the preview was closed: the film follows once.
    if (m_active && m_movieReady) {
        // Reached when the window was closed with a film still open. The film goes one second past
        // the pending time, so 62000 ms becomes 63000 ms. The bar is set here too, through
        // setBarPosition, which keeps the change from causing a second seek.
        if (const std::optional<qint64> start = m_seek.takePending()) {
            const qint64 target = *start + 1000;
            m_player->seek(target);
            setBarPosition(target);
        }
    }
    if (m_host.setLoadFromVideoFileEnabled)
        m_host.setLoadFromVideoFileEnabled(false);
}

void TVideoPlayerForm::closeEvent(QCloseEvent *event)
{
    // Closing is never refused; a playing film pauses.
    if (m_active && btnPause->isEnabled())
        btnPauseClick();
    // Follows the pause above, because btnPauseClick still reports the film's time to m_seek and
    // that has to happen before m_seek is told of the closing. The film is not stopped: m_active
    // stays set and the next FormShow can go on with it.
    m_overlay.closed();
    m_seek.closed();
    moveFocusFromStepBox();
    event->accept();
    m_colorControl->hide();
    if (m_host.previewClosed)
        m_host.previewClosed();
}

void TVideoPlayerForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
}

// Moving the focus ends the editing of the step box, which has eStepExit store the typed number.
// The bar receives the focus because it accepts it and the buttons do not.
void TVideoPlayerForm::moveFocusFromStepBox()
{
    if (eStep->hasFocus())
        tbMoviePosition->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- the film

bool TVideoPlayerForm::renderFile(const QString &path)
{
    // The old film's state is dropped before the new one is opened, so button handlers, ticks and
    // an end signal arriving meanwhile find no active film.
    m_movieReady = false;
    m_active = false;
    m_positionTimer->stop();
    overlayRedrawn();
    // A failure runs FilterGraphGraphRenderFailed before open returns.
    return m_player->open(path);
}

void TVideoPlayerForm::startFilm(const QString &path)
{
    m_active = true;
    m_services.store.MoviePath = path;
    // While the host's callback runs, m_active is set but m_movieReady is not, so a press of Play
    // in that time does nothing. When the callback returns false, the keyboard is brought back to
    // the preview.
    if (m_host.adoptFrameRate && !m_host.adoptFrameRate(path)) {
        activateWindow();
        VideoWindow->setFocus(Qt::OtherFocusReason);
    }
    m_movieReady = true;
    applyVolume();
    setPlayingButtons(true);
    m_player->setBrightness(playerBrightness(m_services.settings.PlayerBrightness));
    m_player->setContrast(playerContrast(m_services.settings.PlayerContrast));
    m_positionTimer->start();
    // Gives the bar its length and position at once instead of after the first timer interval.
    positionTimerTick();
    m_player->play();
}

// Resets everything before the message is shown, so the window is already in its stopped state
// while the dialog is open. Callers of renderFile therefore have nothing to clean up when it
// returns false.
void TVideoPlayerForm::FilterGraphGraphRenderFailed()
{
    m_active = false;
    m_movieReady = false;
    m_positionTimer->stop();
    m_services.store.MoviePath = Rejected;
    m_dialogFileName.clear();
    setCaptionFile(QString());
    setStoppedButtons();
    m_services.dialogs.error(m_services.texts.text(m_player->pictureTooLarge() ? TextKey::VideoPictureTooLarge
                                                                               : TextKey::InvalidVideoFile));
    activateWindow();
    VideoWindow->setFocus(Qt::OtherFocusReason);
}

// With false this is the paused state: Play is enabled, Pause is not, and stop, jumps and marks
// still work. That differs from setStoppedButtons, which leaves Play alone enabled.
void TVideoPlayerForm::setPlayingButtons(bool playing)
{
    btnPlay->setEnabled(!playing);
    btnPause->setEnabled(playing);
    for (QWidget *button : std::initializer_list<QWidget *>{btnStop, btnRewind, btnForward, btnMarkIn, btnMarkOut})
        button->setEnabled(true);
}

void TVideoPlayerForm::setStoppedButtons()
{
    btnPlay->setEnabled(true);
    for (QWidget *button :
         std::initializer_list<QWidget *>{btnPause, btnStop, btnRewind, btnForward, btnMarkIn, btnMarkOut})
        button->setEnabled(false);
}

void TVideoPlayerForm::btnOpenMovieClick()
{
    moveFocusFromStepBox();
    const QString folder =
        m_dialogFileName.isEmpty() ? currentFolder() : QFileInfo(m_dialogFileName).absolutePath();
    std::optional<QString> chosen;
    {
        // The inner braces end the scope as soon as the dialog returns, before an error message or
        // the opening of the film.
        const ModalScope active(m_services.modal);
        chosen = m_services.files.chooseOpenFile(QString(), VideoFilter, folder);
    }
    if (!chosen)
        return;
    if (!fileExists(*chosen)) {
        m_services.dialogs.error(u'"' + *chosen + QStringLiteral("\" ")
                                 + m_services.texts.text(TextKey::DoesNotExist));
        return;
    }
    // Reached only with an existing file, so cancelling the dialog or naming a missing file leaves
    // the current film running.
    btnStopClick();
    VideoWindow->update();
    if (!renderFile(*chosen))
        return;
    // Noted after the successful open, because the failure handler clears both this name and the
    // title.
    m_dialogFileName = *chosen;
    setCaptionFile(*chosen);
    startFilm(*chosen);
}

void TVideoPlayerForm::btnPlayClick()
{
    moveFocusFromStepBox();
    // An open film just goes on from where it stands. After a stop m_active is false, so the code
    // below opens the stored path again from the start.
    if (m_active) {
        if (!m_movieReady)
            return;
        setPlayingButtons(true);
        overlayRedrawn();
        VideoWindow->update();
        m_player->play();
        return;
    }
    const QString path = m_services.store.MoviePath;
    if (path == Rejected || !fileExists(path))
        return;
    if (renderFile(path))
        startFilm(path);
}

void TVideoPlayerForm::btnPauseClick()
{
    moveFocusFromStepBox();
    if (!m_active)
        return;
    btnPlay->setEnabled(true);
    btnPause->setEnabled(false);
    m_player->pause();
    // The order counts: the tick brings the bar to the place where the player paused, and filmTime
    // then reads that place from the bar for m_seek. With an older bar value m_seek would get a
    // time from before the pause.
    positionTimerTick();
    m_seek.paused(filmTime());
}

void TVideoPlayerForm::btnStopClick()
{
    moveFocusFromStepBox();
    if (!m_active)
        return;
    m_player->stop();
    // Cleared before the bar goes back to zero. The bar's change runs updateStatus, which then
    // returns early and does not write a status line for the stopped film.
    m_active = false;
    m_positionTimer->stop();
    overlayRedrawn();
    VideoWindow->update();
    setBarPosition(0);
    StatusBar->clear();
    setStoppedButtons();
}

void TVideoPlayerForm::btnRewindClick()
{
    if (!m_active)
        return;
    // The step is in seconds and the result stops at the start: at 3000 ms with a step of 5, the
    // target is 0 rather than -2000.
    const qint64 target = qMax<qint64>(0, m_player->positionMs() - qint64(m_services.settings.PlayerStep) * 1000);
    m_player->seek(target);
    // An enabled Play button means the film is paused here; the bar then shows the target without
    // waiting for a tick.
    if (btnPlay->isEnabled())
        setBarPosition(target);
}

void TVideoPlayerForm::btnForwardClick()
{
    if (!m_active)
        return;
    // Stops at the film's end: at 58000 ms of 60000 with a step of 5, the target is 60000.
    const qint64 target =
        qMin(m_player->lengthMs(), m_player->positionMs() + qint64(m_services.settings.PlayerStep) * 1000);
    m_player->seek(target);
    if (btnPlay->isEnabled())
        setBarPosition(target);
}

void TVideoPlayerForm::sendFilmTime(TransformPoint point)
{
    if (m_active && m_host.sendTimeToPoint)
        m_host.sendTimeToPoint(point, filmTime());
}

void TVideoPlayerForm::btnMarkInClick()
{
    sendFilmTime(TransformPoint::First);
}

void TVideoPlayerForm::btnMarkOutClick()
{
    sendFilmTime(TransformPoint::Second);
}

void TVideoPlayerForm::btnChooseFontClick()
{
    moveFocusFromStepBox();
    std::optional<PlayerFont> chosen;
    {
        const ModalScope active(m_services.modal);
        chosen = m_services.fontDialog.choosePlayerFont(m_services.playerFont, this);
    }
    if (!chosen)
        return;
    m_services.playerFont = *chosen;
    overlayFontChanged();
}

// Opens nothing: it notes the name, which keeps FormShow from taking the same path as new, and
// stops a running film. The next Play opens the path held in the store.
void TVideoPlayerForm::videoChosen(const QString &path)
{
    m_dialogFileName = path;
    setCaptionFile(path);
    btnStopClick();
}

void TVideoPlayerForm::Reinitialization()
{
    // Stopping first means closeEvent finds no playing film, so it does not pause and report a
    // time for a film that is being dropped.
    btnStopClick();
    if (isVisible())
        close();
    m_dialogFileName.clear();
    setCaptionFile(QString());
}

// ---------------------------------------------------------------- position, status, volume

void TVideoPlayerForm::setBarPosition(qint64 ms)
{
    // The slider signals its change inside setValue, so the flag covers exactly that call. Without
    // it tbMoviePositionChange would take the change for the user's and seek the film.
    m_settingBar = true;
    tbMoviePosition->setValue(int(ms / BarStepMs));
    m_settingBar = false;
}

void TVideoPlayerForm::positionTimerTick()
{
    // While the user holds the handle the bar is theirs; a tick would pull it back to the player's
    // position.
    if (!m_active || tbMoviePosition->isSliderDown())
        return;
    m_settingBar = true;
    // The length goes first because a slider clamps its value to its range; with the initial range
    // of 0..0 any position would end up as 0.
    tbMoviePosition->setMaximum(int(m_player->lengthMs() / BarStepMs));
    tbMoviePosition->setValue(int(m_player->positionMs() / BarStepMs));
    m_settingBar = false;
}

void TVideoPlayerForm::tbMoviePositionChange()
{
    // The user moved the bar (a drag, a click beside the handle): the film
    // follows.
    if (!m_settingBar && m_active)
        m_player->seek(filmTime());
    updateStatus();
}

void TVideoPlayerForm::updateStatus()
{
    if (!m_active)
        return;
    const InterfaceTexts &texts = m_services.texts;
    const double rate = m_services.store.FrameRate;
    const qint64 length = m_player->lengthMs();
    // Shows time and frame number, each as current/total. The bar counts hundredths of a second,
    // hence the division by 100: value 1234 at 25 fps gives 308.5, rounded to 309. The length is
    // in milliseconds, so 60000 gives 1500 frames.
    const QString text = u' ' + texts.text(TextKey::L22) + QStringLiteral(": %1/%2   ").arg(clockText(filmTime()), clockText(length))
        + texts.text(TextKey::L23)
        + QStringLiteral(": %1/%2")
              .arg(std::llround(tbMoviePosition->value() * rate / 100.0))
              .arg(std::llround(double(length) * rate / 1000.0));
    // Several 10 ms steps can fall in the same frame and second, and the label is then left alone.
    if (StatusBar->text() != text)
        StatusBar->setText(text);
}

void TVideoPlayerForm::applyVolume()
{
    // Mute sends 0 but leaves the slider where it is, so unmuting brings back the old level.
    // Position 6 gives 4998.
    m_player->setVolume(btnMute->isChecked() ? 0 : tbSoundLevel->value() * VolumePerStep);
}

void TVideoPlayerForm::tbSoundLevelChange()
{
    // Saved even while muted; applyVolume then keeps the sound at 0 until the mute button is
    // released.
    m_services.settings.PlayerVolumePosition = tbSoundLevel->value();
    applyVolume();
}

void TVideoPlayerForm::btnMuteClick()
{
    applyVolume();
}

void TVideoPlayerForm::eStepExit()
{
    const QString text = eStep->text();
    // An empty box gives 5, "0" or "00" gives 1, so that a jump always moves, and "07" gives 7.
    // The cleaned number is written back to the box.
    const int step = text.isEmpty() ? DefaultStep : qMax(1, text.toInt());
    m_services.settings.PlayerStep = step;
    eStep->setText(QString::number(step));
}

// ---------------------------------------------------------------- picture

void TVideoPlayerForm::StretchedMenuClick()
{
    // The S key calls this directly, without triggering the action, so the check mark has to be
    // set here. The same holds for the other two aspects.
    StretchedMenu->setChecked(true);
    m_player->setAspect(MpvPlayer::Aspect::Stretched);
}

void TVideoPlayerForm::LetterBoxMenuClick()
{
    LetterBoxMenu->setChecked(true);
    m_player->setAspect(MpvPlayer::Aspect::LetterBox);
}

void TVideoPlayerForm::CropMenuClick()
{
    CropMenu->setChecked(true);
    m_player->setAspect(MpvPlayer::Aspect::Crop);
}

void TVideoPlayerForm::ImageControlMenuClick()
{
    moveFocusFromStepBox();
    // The panel is placed by screen coordinates, so the picture's corner is mapped from the widget
    // to the screen.
    m_colorControl->showOver(QRect(VideoWindow->mapToGlobal(QPoint(0, 0)), VideoWindow->size()));
}

void TVideoPlayerForm::toggleMaximized()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

// ---------------------------------------------------------------- keys and mouse

bool TVideoPlayerForm::previewKey(QKeyEvent *event, bool inStepBox)
{
    const Qt::KeyboardModifiers modifiers = plainModifiers(event);
    const int key = event->key();
    // Stands before the modifier test, which turns away other combinations. It applies in the step
    // box too, where Ctrl+C opens the image control instead of copying.
    if (key == Qt::Key_C && modifiers == Qt::ControlModifier) {
        ImageControlMenuClick();
        return true;
    }
    if (modifiers != Qt::NoModifier)
        return false;
    // Plus and minus change the volume from the numeric keypad alone; on the main keys they are
    // passed on.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const auto volumeStep = [this](int step) {
        // Going through the slider is enough: its change signal saves and applies the level. At
        // either end the bounded value stays the same and nothing is signalled.
        tbSoundLevel->setValue(qBound(0, tbSoundLevel->value() + step, VolumeSteps));
    };
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Left:
        // In the step box Backspace and the arrows belong to the editing. Comma and period have no
        // such test, since the box takes digits only, and so they jump from there as well.
        if (inStepBox)
            return false;
        btnRewindClick();
        return true;
    case Qt::Key_Comma:
        btnRewindClick();
        return true;
    case Qt::Key_Right:
        if (inStepBox)
            return false;
        btnForwardClick();
        return true;
    case Qt::Key_Period:
        btnForwardClick();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Plus:
        if (inStepBox || (key == Qt::Key_Plus && !keypad))
            return false;
        volumeStep(1);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Minus:
        if (inStepBox || (key == Qt::Key_Minus && !keypad))
            return false;
        volumeStep(-1);
        return true;
    case Qt::Key_Space:
        // Toggles between playing and paused; after a stop Play is enabled, so Space opens the
        // film again.
        if (btnPlay->isEnabled())
            btnPlayClick();
        else if (btnPause->isEnabled())
            btnPauseClick();
        return true;
    case Qt::Key_Escape:
        // The panel over the picture closes first, even when the window
        // system left the keyboard with the preview.
        if (m_colorControl->isVisible())
            m_colorControl->close();
        else if (isMaximized())
            showNormal();
        else
            close();
        return true;
    case Qt::Key_C:
        CropMenuClick();
        return true;
    case Qt::Key_L:
        LetterBoxMenuClick();
        return true;
    case Qt::Key_S:
        StretchedMenuClick();
        return true;
    case Qt::Key_M:
        btnMute->toggle();
        // Toggling in code changes the icon but does not emit clicked, so the volume has to be
        // applied by this call.
        btnMuteClick();
        return true;
    default:
        return false;
    }
}

bool TVideoPlayerForm::eventFilter(QObject *watched, QEvent *event)
{
    // The areas that drag the window or maximize it. The button panel is known by its object name
    // because no member holds it.
    const bool surface = watched == VideoWindow || watched == StatusBar
        || watched->objectName() == QLatin1String("ButtonPanel");
    switch (event->type()) {
    case QEvent::KeyPress:
        // An unused key travels from the focused control up through its parents, each with this
        // filter. Looking at the focused control and the window alone skips the panels in between.
        if (watched != this && !static_cast<QWidget *>(watched)->hasFocus())
            break;
        // A key eStep passes on (an arrow) reaches the window: still eStep's.
        return previewKey(static_cast<QKeyEvent *>(event), eStep->hasFocus());
    case QEvent::FocusIn:
        // Delayed until the current event is finished, because the mouse press that brings the
        // focus also places the cursor and would clear the selection.
        if (watched == eStep)
            QTimer::singleShot(0, eStep, &QLineEdit::selectAll);
        break;
    case QEvent::ContextMenu:
        if (watched == VideoWindow) {
            PopupMenu->exec(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (surface && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // Returning true consumes the double click, so the picture does not answer it with its
            // own doubleClicked signal and toggle the window back.
            toggleMaximized();
            return true;
        }
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A click on the preview closes the image control over it, whether
        // or not the window system moves the keyboard with it.
        if (m_colorControl->isVisible())
            m_colorControl->close();
        // Just records the start of a possible drag; the press still goes on to the control. A
        // maximized window is not dragged.
        if (surface && mouse->button() == Qt::LeftButton && !isMaximized()) {
            m_dragStart = mouse->globalPosition().toPoint();
            m_windowStart = pos();
            m_dragging = true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_dragging && surface && (mouse->buttons() & Qt::LeftButton)) {
            // Measured from the press in screen coordinates, so errors do not add up from move to
            // move. Pressed at (100,100) with the window at (50,50), a pointer at (130,110) puts
            // the window at (80,60). Movements below the system's drag distance count as a click.
            const QPoint moved = mouse->globalPosition().toPoint() - m_dragStart;
            if (moved.manhattanLength() >= QApplication::startDragDistance()) {
                // The window system moves the window where it can; else we do.
                if (windowHandle() && windowHandle()->startSystemMove())
                    m_dragging = false;
                else
                    move(m_windowStart + moved);
            }
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tolvane
