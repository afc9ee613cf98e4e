#pragma once

#include "widgets/ButtonDialog.h"
#include "widgets/TranslatableForm.h"

class QPlainTextEdit;
class QRadioButton;
class QVBoxLayout;

namespace tolvane {

class InterfaceTexts;
class TMyBitBtn;
class TMyCheckBox;
struct SearchState;
class TextPopupMenu;

// The search dialog, made once and kept for the whole run. Its controls
// write into the search state as they change; closing it in any way settles
// the state for the search that follows.
class TSearchForm : public ButtonDialog, public TranslatableForm {
    Q_OBJECT
public:
    TSearchForm(SearchState &state, const InterfaceTexts &texts, TextPopupMenu *popupMenu,
                QWidget *parent = nullptr);

    // Shows the dialog modally with the state's text and options.
    void showForSearch();
    void applyTexts() override;

    QPlainTextEdit *reTextToSearch = nullptr;
    QRadioButton *rbCursor = nullptr;
    QRadioButton *rbBegining = nullptr;
    TMyCheckBox *cbHoleWord = nullptr;
    TMyCheckBox *cbPerfectMatch = nullptr;
    TMyBitBtn *btnSearch = nullptr;

    // The field's text as the search sees it: its line breaks as CR LF.
    static QString searchTextOf(const QString &fieldText);

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void reTextToSearchChange();
    void btnSearchClick();
    void FormCloseQuery();
    bool KeyPressProc(QObject *control, QKeyEvent *event);

    SearchState &m_state;
    const InterfaceTexts &m_texts;
    QVBoxLayout *m_fieldRoom = nullptr;
};

} // namespace tolvane
