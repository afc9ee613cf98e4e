// The main window's editor zone: its making, its change, caret, key, mouse
// and wheel handlers, and the window moved by a press on its background.

#include "ui/MainForm.h"

#include "document/DocumentStore.h"
#include "document/StoreScopes.h"
#include "preview/VideoPreview.h"
#include "ui/CommandCatalogue.h"
#include "ui/EditorPopupMenu.h"
#include "ui/TimingPanels.h"
#include "widgets/HoverControls.h"

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTextCursor>
#include <QWindow>

namespace tolvane {

void TMainForm::createEditor()
{
    reManualEditZone = new TMyRichEdit(centralWidget());
    reManualEditZone->setObjectName(QStringLiteral("reManualEditZone"));
    reManualEditZone->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    reManualEditZone->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    reManualEditZone->setTabChangesFocus(false);
    reManualEditZone->setMaxLength(TMyRichEdit::DefaultMaxLength);
    reManualEditZone->setReadOnly(true);
    reManualEditZone->setContextMenuPolicy(Qt::CustomContextMenu);
    reManualEditZone->setMinimumHeight(120);
}

void TMainForm::connectEditor()
{
    connect(reManualEditZone, &QPlainTextEdit::textChanged, this, &TMainForm::reManualEditZoneChange);
    connect(reManualEditZone, &QPlainTextEdit::cursorPositionChanged, this,
            &TMainForm::reManualEditZoneSelectionChange);
    connect(reManualEditZone, &TMyRichEdit::OnDblClick, this, &TMainForm::reManualEditZoneDblClick);
    connect(reManualEditZone, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        PopupMenu->showFor(reManualEditZone, reManualEditZone->viewport()->mapToGlobal(position));
    });
    // After the catalogue's keys were bound: the editor's own handler sees
    // each key first (a key of the user's ends a programmatic update before
    // the verify key runs the cycle).
    reManualEditZone->installEventFilter(this);
    reManualEditZone->viewport()->installEventFilter(this);
}

void TMainForm::reManualEditZoneChange()
{
    if (!m_store.DocumentLoaded || m_store.ProgrammaticUpdate)
        return;
    if (!m_store.JustLoaded)
        m_store.TextEdited = true;
    m_store.Verified = false;
    noteDocument(DocumentEvent::Edited);
}

void TMainForm::reManualEditZoneSelectionChange()
{
    if (m_store.RecordCount < 1)
        return;
    GetLocNr();
    // The film follows the caret (not while the preview is the active
    // window: then the caret is following the film).
    m_preview->editorCaretMoved(m_store.CaretLine, m_seekByDoubleClick);
}

void TMainForm::reManualEditZoneDblClick()
{
    // A double click moves a playing film too.
    if (videoPreviewShowing()) {
        m_seekByDoubleClick = true;
        reManualEditZoneSelectionChange();
        m_seekByDoubleClick = false;
    }
}

bool TMainForm::reManualEditZoneKeyDown(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers()
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event->key();

    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        const ProgrammaticUpdateScope update(m_store);
        QTextCursor cursor = reManualEditZone->textCursor();
        cursor.clearSelection();
        reManualEditZone->setTextCursor(cursor);
        return true;
    }
    // A key of the user's ends whatever programmatic update was left open.
    m_store.ProgrammaticUpdate = false;

    // The editor would take back only its own typing: the window's history
    // takes back the commands too.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
        || (key == Qt::Key_Y && modifiers == Qt::ControlModifier)
        || (key == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier))) {
        QAction *command = m_commands->action(event->matches(QKeySequence::Undo) ? "UndoMenu" : "RedoMenu");
        if (command->isEnabled())
            command->trigger();
        return true;
    }
    if (key == Qt::Key_Menu && modifiers == Qt::NoModifier && m_store.DocumentLoaded) {
        reManualEditZone->ensureCursorVisible();
        const QRect caret = reManualEditZone->cursorRect();
        PopupMenu->showFor(reManualEditZone, reManualEditZone->viewport()->mapToGlobal(caret.bottomLeft()));
        return true;
    }
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && m_store.DocumentLoaded) {
        // Shift turns the digit into its symbol on most layouts.
        if (key == Qt::Key_1 || key == Qt::Key_Exclam) {
            m_commands->action("ForTheFirstPointMenu")->trigger();
            return true;
        }
        if (key == Qt::Key_2 || key == Qt::Key_At) {
            m_commands->action("ForTheSecondPointMenu")->trigger();
            return true;
        }
    }
    return false;
}

void TMainForm::reManualEditZoneMouseDown(QMouseEvent *event)
{
    // A right click first moves the caret where a left click would, unless
    // it is to act on a selection.
    if (event->button() == Qt::RightButton && !reManualEditZone->textCursor().hasSelection())
        reManualEditZone->setTextCursor(reManualEditZone->cursorForPosition(event->position().toPoint()));
}

bool TMainForm::reManualEditZoneWheel(QWheelEvent *event)
{
    m_wheelRemainder += event->angleDelta().y();
    const int notches = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRemainder -= notches * QWheelEvent::DefaultDeltasPerStep;
    QScrollBar *bar = reManualEditZone->verticalScrollBar();
    bar->setValue(bar->value() - notches);
    return true;
}

bool TMainForm::AllMouseDown(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || isMaximized())
        return false;
    // The press is the window system's from here on; a label would pass it
    // on to its panel, which must not start a second move.
    QWindow *window = windowHandle();
    return window && window->startSystemMove();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == reManualEditZone && type == QEvent::KeyPress)
        return reManualEditZoneKeyDown(static_cast<QKeyEvent *>(event));
    if (watched == reManualEditZone->viewport()) {
        if (type == QEvent::MouseButtonPress)
            reManualEditZoneMouseDown(static_cast<QMouseEvent *>(event));
        else if (type == QEvent::Wheel)
            return reManualEditZoneWheel(static_cast<QWheelEvent *>(event));
        return false;
    }
    if (type == QEvent::MouseButtonPress
        && (watched == centralWidget() || qobject_cast<QFrame *>(watched) || qobject_cast<QLabel *>(watched))
        && AllMouseDown(static_cast<QMouseEvent *>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tolvane
