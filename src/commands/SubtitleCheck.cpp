#include "commands/SubtitleCheck.h"

#include "commands/VerificationCycle.h"
#include "document/Dialogs.h"
#include "document/DocumentStore.h"
#include "document/EditorZone.h"
#include "document/Engine.h"
#include "document/MemoryEditorZone.h"
#include "document/Settings.h"
#include "texts/InterfaceTexts.h"
#include "verify/FaultReport.h"
#include "verify/FaultSink.h"

#include <QSet>

#include <memory>
#include <utility>

namespace tolvane {

namespace {

// The screen of the check: every fault the rules send and every error a
// step of the cycle shows becomes a finding, each repair once per line and
// kind; questions get the answer given; nothing is shown.
class FindingRecorder final : public FaultSink, public Dialogs {
public:
    FindingRecorder(const InterfaceTexts &texts, DocumentStore &scratch, CheckAnswers answers, bool listRepairs)
        : m_texts(texts)
        , m_scratch(scratch)
        , m_accept(answers == CheckAnswers::Accept)
        , m_listRepairs(listRepairs)
    {
    }

    std::vector<Finding> takeFindings() { return std::move(m_findings); }

    bool goesOn() const override { return true; }

    void lineFault(int line, int column, const QString &lineText, const QString &reason) override
    {
        m_scratch.VerificationPassed = false;
        m_findings.push_back(
            {Finding::Kind::Error, line, column, lineFaultText(m_texts, line, lineText, reason)});
    }

    void timeFault(int line, const QString &lineText, const QString &reason) override
    {
        lineFault(line, 1, lineText, reason);
    }

    void repaired(int line, Repair what) override
    {
        if (!m_listRepairs)
            return;
        const quint64 key = (quint64(quint32(line)) << 8) | quint64(what);
        if (m_repairs.contains(key))
            return;
        m_repairs.insert(key);
        m_findings.push_back({Finding::Kind::Repair, line, 0, m_texts.text(repairTextKey(what))});
    }

    void showMessage(MessageIcon icon, const QString &text) override
    {
        if (icon == MessageIcon::Error)
            m_findings.push_back({Finding::Kind::Error, 0, 0, text});
    }

    Answer ask(MessageIcon, const QString &, Buttons buttons, Answer) override
    {
        const bool okCancel = buttons == Buttons::Ok || buttons == Buttons::OkCancel;
        if (m_accept || buttons == Buttons::Ok)
            return okCancel ? Answer::Ok : Answer::Yes;
        return okCancel ? Answer::Cancel : Answer::No;
    }

    bool confirmFormSwitch(const QString &) override { return m_accept; }

private:
    const InterfaceTexts &m_texts;
    DocumentStore &m_scratch;
    const bool m_accept;
    const bool m_listRepairs;
    std::vector<Finding> m_findings;
    QSet<quint64> m_repairs;
};

} // namespace

std::vector<Finding> CheckSubtitle(const Engine &engine, CheckAnswers answers, bool listRepairs)
{
    const DocumentStore &store = engine.store;
    if (!store.DocumentLoaded)
        return {};

    // A store of its own: the rules repair the lines they read, and the
    // document keeps its own.
    auto scratch = std::make_unique<DocumentStore>();
    scratch->DocumentLoaded = true;
    scratch->JustLoaded = store.JustLoaded;
    scratch->Kind = store.Kind;
    scratch->Base = store.Base;
    scratch->FrameRate = store.FrameRate;
    scratch->AppliedFrameRate = store.AppliedFrameRate;
    scratch->CounterOrderAccepted = store.CounterOrderAccepted;
    scratch->Encoding = store.Encoding;
    scratch->OpenFileName = store.OpenFileName;

    Settings settings = engine.settings;
    FindingRecorder recorder(engine.texts, *scratch, answers, listRepairs);
    MemoryEditorZone editor;
    Engine check{*scratch, settings, engine.texts, recorder, editor};

    // As the cycle does: right after opening, the lines split from the very
    // text the editor holds were checked to be text.
    const QString text = engine.editor.text();
    const bool contentChecked = store.JustLoaded && !text.isEmpty() && text.constData() == store.LineSource.constData()
        && text.size() == store.LineSource.size();
    editor.setText(text);
    EditorTextToLines(text, *scratch);
    verifyAndParse(check, contentChecked, recorder);
    return recorder.takeFindings();
}

} // namespace tolvane
