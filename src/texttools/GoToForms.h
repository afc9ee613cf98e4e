#pragma once

#include "texts/TextKey.h"
#include "widgets/TranslatableForm.h"

#include "widgets/ButtonDialog.h"
#include <QtGlobal>

class QLineEdit;

namespace tolvane {

class InterfaceTexts;
class TMyBitBtn;

// What the three go-to dialogs share: one field, the default button OK,
// and the rules of the keys and of leaving the field. A field text the
// check refuses brings a beep and the remembered value back, and Enter then
// does not confirm.
class TGoToForm : public ButtonDialog, public TranslatableForm {
    Q_OBJECT
public:
    void applyTexts() override;

    QLineEdit *edit() const { return m_edit; }
    TMyBitBtn *btnOK = nullptr;

    // Whether the field's text passed its last check.
    bool textValid() const { return m_valid; }

protected:
    TGoToForm(const InterfaceTexts &texts, const char *editName, TextKey captionKey, QWidget *parent);

    // The check made when the field is left: writes back the corrected
    // text, or puts the remembered value back; returns whether it was valid.
    virtual bool checkField() = 0;
    virtual bool acceptsKey(char16_t key) const = 0;
    // Whether Escape on the OK button closes the dialog.
    virtual bool escapeOnOkCloses() const { return true; }
    // Where the caret stands when the dialog shows.
    virtual void placeCaret() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // The exit check: its outcome is what Enter looks at.
    bool exitCheck();
    void refuse();

    const InterfaceTexts &m_texts;

private:
    TextKey m_captionKey;
    QLineEdit *m_edit = nullptr;
    bool m_valid = true;
    bool m_checked = false; // the text has been checked since it was last typed
    bool m_placeCaretOnFocus = false;
};

// The line and frame dialogs: a number clamped to 1..highest.
class TGoToNumberForm : public TGoToForm {
    Q_OBJECT
public:
    qint64 value() const { return m_value; }

protected:
    TGoToNumberForm(const InterfaceTexts &texts, const char *editName, TextKey captionKey, qint64 remembered,
                    qint64 highest, QWidget *parent);

    bool checkField() override;
    bool acceptsKey(char16_t key) const override;
    void placeCaret() override;

private:
    qint64 m_remembered;
    qint64 m_highest;
    qint64 m_value;
};

// "Goto line...": a subtitle number, clamped to 1..N.
class TGoToLineForm : public TGoToNumberForm {
    Q_OBJECT
public:
    TGoToLineForm(const InterfaceTexts &texts, qint64 remembered, int recordCount, QWidget *parent = nullptr);

    QLineEdit *eLineNumber = nullptr;
};

// "Goto frame...": a frame number, clamped to 1..the frame of the last end.
// On its OK button Enter confirms and Escape does nothing.
class TGoToFrameForm : public TGoToNumberForm {
    Q_OBJECT
public:
    TGoToFrameForm(const InterfaceTexts &texts, qint64 remembered, qint64 lastFrame, QWidget *parent = nullptr);

    QLineEdit *eFrameNumber = nullptr;

protected:
    bool escapeOnOkCloses() const override { return false; }
};

// "Goto time...": a time hh:mm:ss.zzz (or with a comma).
class TGoToTimeForm : public TGoToForm {
    Q_OBJECT
public:
    TGoToTimeForm(const InterfaceTexts &texts, qint64 rememberedMs, bool comma, QWidget *parent = nullptr);

    QLineEdit *ETime = nullptr;
    qint64 valueMs() const { return m_valueMs; }

protected:
    bool checkField() override;
    bool acceptsKey(char16_t key) const override;
    void placeCaret() override;

private:
    void ETimeChange();
    void showRemembered();

    qint64 m_rememberedMs;
    bool m_comma;
    qint64 m_valueMs;
};

} // namespace tolvane
