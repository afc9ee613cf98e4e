#pragma once

#include "widgets/TranslatableForm.h"

#include "widgets/ButtonDialog.h"

class QLabel;

namespace tolvane {

class DocumentStore;
class InterfaceTexts;
class TMyBitBtn;
class TMyCheckBox;

// The warning before switching between MicroDVD and SubRip form when the
// subtitle holds formatting marks that the other form may not keep. Its
// check box turns the warning off for the rest of the run at once, whatever
// the answer.
class TConvertMessageForm : public ButtonDialog, public TranslatableForm {
    Q_OBJECT
public:
    // message is the warning the dialog shows.
    TConvertMessageForm(DocumentStore &store, const InterfaceTexts &texts, const QString &message,
                        QWidget *parent = nullptr);

    TMyBitBtn *btnOK = nullptr;
    TMyBitBtn *btnCancel = nullptr;
    TMyCheckBox *cbDisable = nullptr;
    QLabel *MessageLabel = nullptr;

    void applyTexts() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void cbDisableClick();

    DocumentStore &m_store;
    const InterfaceTexts &m_texts;
    QString m_message;
};

} // namespace tolvane
