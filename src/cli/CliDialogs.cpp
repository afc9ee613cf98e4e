/*
 * Stands in for the program's dialogs without a window: messages go to a stream, and questions are
 * answered at once from a flag set at construction, so nothing waits for input. Both kinds of
 * question print through showMessage before they are answered.
 */
#include "cli/CliDialogs.h"

namespace tolvane::cli {

namespace {

const char *kindName(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return "error";
    case MessageIcon::Warning:
        return "warning";
    case MessageIcon::Question:
        return "question";
    case MessageIcon::Information:
        return "information";
    }
    return "information";
}

} // namespace

CliDialogs::CliDialogs(std::FILE *stream, bool answerYes)
    : m_stream(stream)
    , m_answerYes(answerYes)
{
}

void CliDialogs::showMessage(MessageIcon icon, const QString &text)
{
    QString line = text;
    // Only the CR LF pair is replaced; a lone line feed would still break the line.
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    std::fprintf(m_stream, "%s: %s\n", kindName(icon), line.toUtf8().constData());
    std::fflush(m_stream);
}

// The caller's default answer is ignored. A lone OK button gives Ok even without answerYes, as it
// offers no way to refuse.
Answer CliDialogs::ask(MessageIcon icon, const QString &text, Buttons buttons, Answer)
{
    showMessage(icon, text);
    const bool okButtons = buttons == Buttons::Ok || buttons == Buttons::OkCancel;
    if (m_answerYes)
        return okButtons ? Answer::Ok : Answer::Yes;
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return okButtons ? Answer::Cancel : Answer::No;
}

bool CliDialogs::confirmFormSwitch(const QString &text)
{
    // The switch was asked for on the command line: the warning is shown and
    // answered OK.
    showMessage(MessageIcon::Warning, text);
    return true;
}

} // namespace tolvane::cli
