/*
 * Lets the user choose a split moment by frame, by time or from a video's length, then runs the
 * split. The moment in use is the store's SplitPoint, and the two fields are views of it: leaving
 * one parses its text into SplitPoint or shows the moment in use again. The constructor fills the
 * fields, FormShow proposes a default where needed, and FormActivate picks the field to start in.
 * OK settles the focused field before calling SplitSubtitle and closes the dialog only when names
 * come back.
 */
#include "texttools/SplitSubtitleForm.h"

#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/FileNames.h"
#include "document/Settings.h"
#include "texts/InterfaceTexts.h"
#include "ui/BoxKeys.h"
#include "ui/Captions.h"
#include "ui/HoverControls.h"
#include "ui/MainFormFileDialogs.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace tolvane {

namespace {

constexpr int TimeTextLength = 12;

// Every name here is also an object name set in the constructor, so a rename has to change both.
// The buttons are made with empty text and get their captions in FormShow.
constexpr Caption SplitCaptions[] = {
    {"btnLoad", TextKey::B7},
    {"rbAtFrame", TextKey::R5},
    {"rbAtTime", TextKey::R6},
    {"lbSegmentText", TextKey::L26},
    {"btnOK", TextKey::B8, CaptionPart::Text, u"  "},
    {"btnCancel", TextKey::B9},
};

const QString VideoFilter = QStringLiteral(
    "Video files (*.avi *.mkv *.mp4 *.m4v *.mpg *.mpeg *.mov *.wmv *.ogm *.ogv *.webm *.flv *.ts);;All files (*)");

TMyBitBtn *newButton(const char *name, QWidget *parent)
{
    auto *button = new TMyBitBtn(QString(), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QLineEdit *newField(const char *name, int maxLength, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(maxLength);
    return field;
}

} // namespace

// The engine and the file dialogs are kept as references, so both must outlive the dialog.
TSplitSubtitleForm::TSplitSubtitleForm(Engine &engine, MainFormFileDialogs &files,
                                       const QString &moviePath, const QString &segmentText, QWidget *parent)
    : QDialog(parent)
    , m_engine(engine)
    , m_files(files)
    , m_moviePath(moviePath)
{
    setObjectName(QStringLiteral("SplitSubtitleForm"));
    setModal(true);
    setFixedSize(330, 214);

    btnLoad = newButton("btnLoad", this);
    btnLoad->setGeometry(16, 12, 298, 30);
    rbAtFrame = new QRadioButton(this);
    rbAtFrame->setObjectName(QStringLiteral("rbAtFrame"));
    rbAtFrame->setGeometry(16, 56, 150, 24);
    rbAtFrame->setChecked(true);
    // The digit limit depends on the store and is set in FormShow.
    eFrameNumber = newField("eFrameNumber", 32767, this);
    eFrameNumber->setGeometry(176, 56, 138, 24);
    rbAtTime = new QRadioButton(this);
    rbAtTime->setObjectName(QStringLiteral("rbAtTime"));
    rbAtTime->setGeometry(16, 88, 150, 24);
    eTimeValue = newField("eTimeValue", TimeTextLength, this);
    eTimeValue->setGeometry(176, 88, 138, 24);
    lbSegmentText = new QLabel(this);
    lbSegmentText->setObjectName(QStringLiteral("lbSegmentText"));
    lbSegmentText->setGeometry(16, 124, 150, 24);
    eSegmentText = newField("eSegmentText", SegmentTextLimit, this);
    eSegmentText->setGeometry(176, 124, 138, 24);
    btnOK = newButton("btnOK", this);
    btnOK->setGeometry(56, 168, 100, 30);
    btnOK->setDefault(true);
    btnCancel = newButton("btnCancel", this);
    btnCancel->setGeometry(174, 168, 100, 30);

    const DocumentStore &store = engine.store;
    // A SplitPoint outside the subtitle is shown as moment 0 but not changed here. A frame field
    // reading "0" is what makes FormShow replace it with a default.
    const qint64 moment = splitMomentInside(store, store.SplitPoint) ? store.SplitPoint : 0;
    eFrameNumber->setText(splitFrameText(store, moment));
    eTimeValue->setText(splitTimeText(store, moment, engine.settings.CommaInSubRip));
    // QLineEdit cuts text to its maximum length: of a kept text of 15 characters, the first 12
    // stay.
    eSegmentText->setText(segmentText);

    connect(rbAtFrame, &QRadioButton::clicked, this, &TSplitSubtitleForm::rbAtFrameClick);
    connect(rbAtTime, &QRadioButton::clicked, this, &TSplitSubtitleForm::rbAtTimeClick);
    connect(btnLoad, &QPushButton::clicked, this, &TSplitSubtitleForm::btnLoadClick);
    connect(btnOK, &QPushButton::clicked, this, &TSplitSubtitleForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The list type is spelled out because line edit and radio button pointers give no common type
    // to deduce.
    for (QObject *watched : std::initializer_list<QObject *>{eFrameNumber, eTimeValue, eSegmentText, rbAtFrame, rbAtTime})
        watched->installEventFilter(this);
}

// Reads the field as it stands. Only done() and OK replace an empty text, so call this after the
// dialog has closed.
QString TSplitSubtitleForm::segmentText() const
{
    return eSegmentText->text();
}

void TSplitSubtitleForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
    // Queued, so the focus is set from the event loop, after the show event has been handled.
    QTimer::singleShot(0, this, &TSplitSubtitleForm::FormActivate);
}

void TSplitSubtitleForm::FormShow()
{
    DocumentStore &store = m_engine.store;
    eFrameNumber->setMaxLength(splitFrameDigits(store));
    setWindowTitle(m_engine.texts.text(TextKey::T3));
    applyCaptions(this, SplitCaptions, m_engine.texts);
    if (eFrameNumber->text() == QLatin1String("0")) {
        qint64 length = 0;
        // Only an existing file is probed. In all other cases the length stays 0, which makes
        // defaultSplitMoment take the middle of the subtitle; a film of 5400000 ms would propose
        // 2700000.
        if (!m_moviePath.isEmpty() && m_moviePath != QLatin1String("Error") && fileExists(m_moviePath) && !isFolder(m_moviePath))
            length = m_engine.video.probe(m_moviePath).lengthMs;
        store.SplitPoint = defaultSplitMoment(store, length);
        showMoment();
    }
    m_videoFolder = currentFolder();
}

void TSplitSubtitleForm::FormActivate()
{
    // setChecked emits no clicked signal, so the click handler is called by hand to move the
    // focus.
    if (m_engine.store.Base == TimingBase::Times) {
        rbAtTime->setChecked(true);
        rbAtTimeClick();
    } else {
        rbAtFrame->setChecked(true);
        rbAtFrameClick();
    }
}

void TSplitSubtitleForm::showMoment()
{
    const DocumentStore &store = m_engine.store;
    eFrameNumber->setText(splitFrameText(store, store.SplitPoint));
    eTimeValue->setText(splitTimeText(store, store.SplitPoint, m_engine.settings.CommaInSubRip));
}

// Selecting the whole text lets the first typed character replace it.
void TSplitSubtitleForm::focusField(QLineEdit *field)
{
    if (!isVisible())
        return;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

QLineEdit *TSplitSubtitleForm::selectedField() const
{
    return rbAtTime->isChecked() ? eTimeValue : eFrameNumber;
}

void TSplitSubtitleForm::rbAtFrameClick()
{
    focusField(eFrameNumber);
}

void TSplitSubtitleForm::rbAtTimeClick()
{
    focusField(eTimeValue);
}

// Only SplitPoint is written; the time field keeps its text. Whether the moment lies inside the
// subtitle is not checked here but in SplitSubtitle, on OK.
void TSplitSubtitleForm::eFrameNumberExit()
{
    DocumentStore &store = m_engine.store;
    if (const std::optional<qint64> moment = splitMomentFromFrameText(store, eFrameNumber->text()))
        store.SplitPoint = *moment;
    else
        showBoxValue(eFrameNumber, splitFrameText(store, store.SplitPoint));
}

void TSplitSubtitleForm::eTimeValueExit()
{
    DocumentStore &store = m_engine.store;
    if (const std::optional<qint64> moment = splitMomentFromTimeText(eTimeValue->text()))
        store.SplitPoint = *moment;
    else
        showBoxValue(eTimeValue, splitTimeText(store, store.SplitPoint, m_engine.settings.CommaInSubRip));
}

// A cancelled choice or a refused video leaves SplitPoint alone. For a file that doesn't exist the
// length stays 0, and splitMomentFromVideo gives the message.
void TSplitSubtitleForm::btnLoadClick()
{
    if (const std::optional<QString> chosen = m_files.chooseOpenFile(QString(), VideoFilter, m_videoFolder)) {
        qint64 length = 0;
        if (fileExists(*chosen)) {
            const QString path = absoluteFileName(*chosen);
            // At least one character is kept, so "/a.avi" gives "/" and not an empty folder, while
            // "/video/a.avi" gives "/video". The folder is remembered even when the video is then
            // refused.
            m_videoFolder = path.first(std::max<qsizetype>(path.lastIndexOf(u'/'), 1));
            length = m_engine.video.probe(*chosen).lengthMs;
        }
        if (const std::optional<qint64> moment = splitMomentFromVideo(m_engine, *chosen, length)) {
            m_engine.store.SplitPoint = *moment;
            showMoment();
        }
    }
    // Runs on every path, so the focus returns from the button to the field of the checked unit.
    selectedField()->setFocus(Qt::OtherFocusReason);
}

void TSplitSubtitleForm::btnOKClick()
{
    // Enter in a field confirms what it shows: its exit rule runs first.
    if (eFrameNumber->hasFocus())
        eFrameNumberExit();
    else if (eTimeValue->hasFocus())
        eTimeValueExit();
    // Filled in before the split, so that the field shows the text the new names are made with.
    if (eSegmentText->text().isEmpty())
        eSegmentText->setText(DefaultSegmentText.toString());
    const SplitUnit unit = rbAtTime->isChecked() ? SplitUnit::Time : SplitUnit::Frame;
    // A refused split leaves m_written empty and the dialog open for another try.
    m_written = SplitSubtitle(m_engine, m_engine.store.SplitPoint, unit, eSegmentText->text());
    if (m_written)
        accept();
}

// QDialog's accept() and reject() both end here, so the rule holds for OK, Cancel and Escape
// alike.
void TSplitSubtitleForm::done(int result)
{
    // FormClose: the segment text is never left empty.
    if (eSegmentText->text().isEmpty())
        eSegmentText->setText(DefaultSegmentText.toString());
    QDialog::done(result);
}

void TSplitSubtitleForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Taking the focus from a field runs its exit rule before the dialog closes, so a readable
        // text still reaches SplitPoint.
        btnCancel->setFocus(Qt::OtherFocusReason);
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// True means the key is to be swallowed, the reverse of the accept functions. The segment field is
// the fallback, so call this for the three text fields only.
bool TSplitSubtitleForm::fieldKeyPress(QObject *field, char16_t Key) const
{
    if (field == eFrameNumber)
        return !frameFieldAccepts(Key);
    if (field == eTimeValue)
        return !splitTimeFieldAccepts(Key);
    return !segmentFieldAccepts(Key);
}

bool TSplitSubtitleForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool field = watched == eFrameNumber || watched == eTimeValue || watched == eSegmentText;
    if (field && type == QEvent::KeyPress) {
        const char16_t Key = typedCharacter(static_cast<QKeyEvent *>(event), {});
        // Returning true stops the key before the field sees it. A key that yields 0 has no
        // character to check and goes through.
        return Key != 0 && fieldKeyPress(watched, Key);
    }
    // setChecked doesn't emit clicked, so the click handlers don't run and select the text again.
    if (type == QEvent::FocusIn) {
        // Entering a field selects its radio button.
        if (watched == eFrameNumber)
            rbAtFrame->setChecked(true);
        else if (watched == eTimeValue)
            rbAtTime->setChecked(true);
    }
    if (type == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window or opening a popup such as the context menu is not leaving
        // the field. Without this test a half-typed time would be replaced by the moment in use.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == eFrameNumber)
                eFrameNumberExit();
            else if (watched == eTimeValue)
                eTimeValueExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tolvane
