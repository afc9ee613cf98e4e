// The check of the whole text against the verification it must agree with,
// on arbitrary pasted text: the first fault it lists is the one verification
// stops at (its box's text, line and column), it finds none exactly when
// verification passes, and it leaves the document and the editor as they
// were.
//
// Input layout: byte 0 chooses the repair mode (bit 0) and how the counter
// question is answered (bit 1, OK or Cancel); the rest is the text.

#include "FuzzCheck.h"
#include "commands/SubtitleCheck.h"
#include "commands/VerificationCycle.h"
#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/Engine.h"
#include "document/LineLocation.h"
#include "document/MemoryEditorZone.h"
#include "document/Settings.h"
#include "texts/InterfaceTexts.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tolvane::fuzz {

namespace {

// Every question answered alike; the text of the last error box kept.
class AnsweringDialogs : public Dialogs {
public:
    explicit AnsweringDialogs(bool accept) : m_accept(accept) {}

    void showMessage(MessageIcon icon, const QString &text) override
    {
        if (icon == MessageIcon::Error)
            lastError = text;
    }
    Answer ask(MessageIcon icon, const QString &text, Buttons buttons, Answer) override
    {
        showMessage(icon, text);
        switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return m_accept ? Answer::Ok : Answer::Cancel;
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return m_accept ? Answer::Yes : Answer::No;
        }
        return Answer::Cancel;
    }
    bool confirmFormSwitch(const QString &) override { return false; }

    QString lastError;

private:
    bool m_accept;
};

// A document whose text was pasted and not verified yet, in a store of its
// own (the check must not lean on what another run left).
struct Document {
    explicit Document(bool advanced, bool accept, const QString &text)
        : dialogs(accept)
    {
        settings.AdvancedRepair = advanced;
        store.DocumentLoaded = true;
        editor.setReadOnly(false);
        editor.setText(text);
    }
    DocumentStore store;
    Settings settings;
    InterfaceTexts texts;
    AnsweringDialogs dialogs;
    MemoryEditorZone editor;
    Engine engine{store, settings, texts, dialogs, editor};
};

} // namespace

} // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tolvane;
    using namespace tolvane::fuzz;
    if (size < 1)
        return 0;
    const bool advanced = data[0] & 0x01;
    const bool accept = data[0] & 0x02;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QString text = pastedEditorText(bytes);

    auto checked = std::make_unique<Document>(advanced, accept, text);
    const QString before = checked->editor.text();
    const std::vector<Finding> findings
        = CheckSubtitle(checked->engine, accept ? CheckAnswers::Accept : CheckAnswers::Decline, false);
    check(checked->editor.text() == before);
    check(checked->dialogs.lastError.isEmpty());
    for (const Finding &finding : findings)
        check(finding.kind == Finding::Kind::Error);

    auto verified = std::make_unique<Document>(advanced, accept, text);
    const bool passed = TextInLines(verified->engine);
    check(findings.empty() == passed);
    if (!passed) {
        const Finding &first = findings.front();
        check(first.message == verified->dialogs.lastError);
        if (first.line > 0) {
            GetLocNr(verified->store, verified->editor);
            check(first.line == verified->store.CaretLine);
            check(first.column == verified->store.CaretColumn);
        }
    }
    return 0;
}
