// The options dialog and what it changes in the window.

#include "ui/MainForm.h"

#include "document/DocumentStore.h"
#include "document/LineLocation.h"
#include "document/RecordWriter.h"
#include "document/StoreScopes.h"
#include "options/OptionsForm.h"
#include "ui/TimingPanels.h"
#include "ui/WidgetEditorZone.h"
#include "widgets/HoverControls.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace tolvane {

void TMainForm::defineOptionsForm()
{
    m_forms.define<TOptionsForm>([this](QWidget *owner) {
        OptionsHost host;
        host.editorWordWrap = [this] { return reManualEditZone->lineWrapMode() != QPlainTextEdit::NoWrap; };
        host.setEditorWordWrap = [this](bool on) { setEditorWordWrap(on); };
        host.editorFont = [this] { return editorFont(); };
        host.setEditorFont = [this](const FontSetting &font) { setEditorFont(font); };
        host.settingsStored = [this] { takeStoredSettings(); };
        host.separatorChanged = [this](bool comma) { separatorChanged(comma); };
        host.writeConfiguration = [this] { SaveConfiguration(); };
        return new TOptionsForm(m_appSettings, *m_fileTypes, *m_playerFontDialog, std::move(host), m_texts, owner);
    });
}

void TMainForm::OptionsMenuClick()
{
    m_forms.get<TOptionsForm>().exec();
}

FontSetting TMainForm::editorFont() const
{
    const QFont font = reManualEditZone->font();
    return {font.family(), font.pointSize(), fontStyleCodeFor(font.bold(), font.italic()), m_settings.TextColour,
            m_appSettings.EditorFont.CharacterSet};
}

void TMainForm::setEditorWordWrap(bool on)
{
    if (m_store.ProgrammaticUpdate)
        return;
    // The editor keeps its text through the change; the change handler must
    // not take the new layout for an edit.
    const ProgrammaticUpdateScope update(m_store);
    reManualEditZone->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMainForm::setEditorFont(const FontSetting &font)
{
    int line = 0;
    int column = 0;
    m_editor->caretLineColumn(line, column);
    {
        const ProgrammaticUpdateScope update(m_store);
        applyEditorFont(font);
        m_appSettings.EditorFont = font;
    }
    tolvane::GoToLocNr(*m_engine, line, column, false);
}

void TMainForm::separatorChanged(bool comma)
{
    // The records hold the editor's text only once it is verified; an
    // unverified text keeps the user's edits and shows the new separator
    // after its next verification.
    if (m_store.DocumentLoaded && m_store.Base == TimingBase::Times && m_store.Verified) {
        ProgramLinesInText(*m_engine);
        m_store.TextEdited = true;
        noteDocument(DocumentEvent::Rewritten);
    }
    if (m_store.ValueUnits == ValueUnit::Time) {
        for (QLineEdit *box : {m_timing->eFirstPoint, m_timing->eSecondPoint}) {
            QString text = box->text();
            if (text.size() < 9)
                continue;
            text[8] = comma ? u',' : u'.';
            const QSignalBlocker block(box);
            box->setText(text);
        }
    }
}

} // namespace tolvane
