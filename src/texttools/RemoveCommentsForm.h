#pragma once

#include "texttools/RemoveComments.h"
#include "widgets/TranslatableForm.h"

#include "widgets/ButtonDialog.h"

class QHBoxLayout;
class QLabel;

namespace tolvane {

class InterfaceTexts;
class TMyBitBtn;
class TMyCheckBox;

// Which bracketed groups to remove; made for one run of the command, so
// every box starts ticked. The first row reads as one sentence:
// "Remove {..} if ':' exists".
class TRemoveCommentsForm : public ButtonDialog, public TranslatableForm {
    Q_OBJECT
public:
    explicit TRemoveCommentsForm(const InterfaceTexts &texts, QWidget *parent = nullptr);

    void applyTexts() override;

    RemoveCommentsSettings settings() const;

    TMyCheckBox *cbRemove1 = nullptr;
    QLabel *RemoveLabel = nullptr;
    TMyCheckBox *cbRemove2 = nullptr;
    TMyCheckBox *cbRemove3 = nullptr;
    TMyCheckBox *cbRemove4 = nullptr;
    TMyBitBtn *btnOK = nullptr;
    TMyBitBtn *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void placeFirstRow();
    void cbRemove1Click();
    void layOutFirstRow();

    const InterfaceTexts &m_texts;
    QWidget *m_firstRow = nullptr;
    QHBoxLayout *m_firstRowLayout = nullptr;
};

} // namespace tolvane
