#pragma once

#include "texttools/SplitSubtitle.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace tolvane {

struct Engine;
class MainFormFileDialogs;
class TMyBitBtn;

// Where to split the subtitle (a frame or a time, or the length of the
// film's first part) and the text that marks the two new names. Made for
// one run of the command; OK writes the two files and closes only when
// they were written. The moment in use is the store's SplitPoint.
class TSplitSubtitleForm : public QDialog {
    Q_OBJECT
public:
    // moviePath: the film of the preview, whose half length (read by the
    // engine's video reader) is the default moment when it can be read;
    // segmentText: the text kept from the last run.
    TSplitSubtitleForm(Engine &engine, MainFormFileDialogs &files,
                       const QString &moviePath, const QString &segmentText, QWidget *parent = nullptr);

    // The segment text to keep ("CD" when the field was left empty).
    QString segmentText() const;
    // The names written by OK.
    const std::optional<SplitFileNames> &writtenNames() const { return m_written; }

    TMyBitBtn *btnLoad = nullptr;
    QRadioButton *rbAtFrame = nullptr;
    QLineEdit *eFrameNumber = nullptr;
    QRadioButton *rbAtTime = nullptr;
    QLineEdit *eTimeValue = nullptr;
    QLabel *lbSegmentText = nullptr;
    QLineEdit *eSegmentText = nullptr;
    TMyBitBtn *btnOK = nullptr;
    TMyBitBtn *btnCancel = nullptr;

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void FormActivate();
    void rbAtFrameClick();
    void rbAtTimeClick();
    void eFrameNumberExit();
    void eTimeValueExit();
    void btnLoadClick();
    void btnOKClick();
    void showMoment();
    void focusField(QLineEdit *field);
    QLineEdit *selectedField() const;
    bool fieldKeyPress(QObject *field, char16_t Key) const;

    Engine &m_engine;
    MainFormFileDialogs &m_files;
    QString m_moviePath;
    QString m_videoFolder;
    std::optional<SplitFileNames> m_written;
};

} // namespace tolvane
