#pragma once

#include "document/Dialogs.h"

#include <QPointer>
#include <QWidget>

namespace tolvane {

class DocumentStore;
class InterfaceTexts;
struct ModalState;

// The engine's messages as modal boxes of the window, captioned with the
// program's title in the language in use. The window's modal flag is set
// while a box is up, so that a second instance's hand-over and the timers
// stay away.
class MessageBoxDialogs : public Dialogs {
public:
    MessageBoxDialogs(DocumentStore &store, ModalState &modal, const InterfaceTexts &texts, QWidget *owner);

    void showMessage(MessageIcon icon, const QString &text) override;
    Answer ask(MessageIcon icon, const QString &text, Buttons buttons, Answer defaultAnswer) override;
    bool confirmFormSwitch(const QString &text) override;
    std::optional<int> chooseItem(const QString &label, const QStringList &items, int current) override;

private:
    DocumentStore &m_store;
    ModalState &m_modal;
    const InterfaceTexts &m_texts;
    QPointer<QWidget> m_owner;
};

} // namespace tolvane
