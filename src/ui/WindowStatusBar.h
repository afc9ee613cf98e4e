#pragma once

#include "document/SubtitleLineIndex.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QLabel;
class QStatusBar;

namespace tolvane {

class DocumentStore;
class InterfaceTexts;
class WidgetEditorZone;
class WindowState;
struct Settings;

// The status bar's own part, left of the encoding: the caret's line and
// column, the subtitle it is in (its number of how many, its start and end)
// and whether the records hold the text, with the key that verifies it.
// It follows the caret, the text and the window's facts; what one key
// press sets off (a change of the text, a caret move, new facts) is shown
// once, when the window is next idle.
//
// Which line holds which subtitle is kept in an index: read from the whole
// text once the program wrote it, and kept up to date line by line as the
// user edits, so that neither a key nor a caret move looks at the whole
// text of a large subtitle.
class WindowStatusBar : public QObject {
    Q_OBJECT

public:
    WindowStatusBar(QStatusBar *bar, WidgetEditorZone &editor, const DocumentStore &store, const Settings &settings,
                    const InterfaceTexts &texts, const WindowState &state, QObject *parent = nullptr);

    QLabel *caretLabel() const { return m_caret; }
    QLabel *subtitleLabel() const { return m_subtitle; }
    QLabel *verificationLabel() const { return m_verification; }

private:
    void textChanged(int position, int removed, int added);
    void showLater();
    void showStatus();
    QString lineText(int line) const;

    WidgetEditorZone &m_editor;
    const DocumentStore &m_store;
    const Settings &m_settings;
    const InterfaceTexts &m_texts;
    QLabel *m_caret = nullptr;
    QLabel *m_subtitle = nullptr;
    QLabel *m_verification = nullptr;
    QTimer m_showTimer;

    SubtitleLineIndex m_index;
    // The program rewrote the text: the index is read again before use.
    bool m_indexStale = true;
    int m_blockCount = 1;
    // The user changed the text since the program last wrote it.
    bool m_edited = false;
};

} // namespace tolvane
