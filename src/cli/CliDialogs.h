#pragma once

#include "document/Dialogs.h"

#include <cstdio>

namespace tolvane::cli {

// Prints every message as "<kind>: <text>" on one line of the error stream,
// each CR LF of the text written as \n. Questions are answered OK or Yes
// when answerYes is set, otherwise Cancel or No.
class CliDialogs : public Dialogs {
public:
    CliDialogs(std::FILE *stream, bool answerYes);

    void showMessage(MessageIcon icon, const QString &text) override;
    Answer ask(MessageIcon icon, const QString &text, Buttons buttons, Answer defaultAnswer) override;
    bool confirmFormSwitch(const QString &text) override;

private:
    std::FILE *m_stream;
    bool m_answerYes;
};

} // namespace tolvane::cli
