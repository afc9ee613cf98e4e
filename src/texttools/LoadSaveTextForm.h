#pragma once

#include "widgets/TranslatableForm.h"

#include "widgets/ButtonDialog.h"
#include <QString>

namespace tolvane {

class InterfaceTexts;
class TextFileDialogs;
class TMyBitBtn;

// "Load\Save text": two large buttons, each asking for a file with the
// proposed name. A cancelled file dialog keeps this dialog open; a chosen
// file closes it, and the window then loads or saves.
class TLoadSaveTextForm : public ButtonDialog, public TranslatableForm {
    Q_OBJECT
public:
    enum class Choice { None, Load, Save };

    TLoadSaveTextForm(const InterfaceTexts &texts, TextFileDialogs &files, const QString &proposedName,
                      QWidget *parent = nullptr);

    void applyTexts() override;

    Choice choice() const { return m_choice; }
    QString chosenFile() const { return m_chosenFile; }

    TMyBitBtn *btnLoadText = nullptr;
    TMyBitBtn *btnSaveText = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnLoadTextClick();
    void btnSaveTextClick();

    const InterfaceTexts &m_texts;
    TextFileDialogs &m_files;
    QString m_proposedName;
    Choice m_choice = Choice::None;
    QString m_chosenFile;
};

} // namespace tolvane
