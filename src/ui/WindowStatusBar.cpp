#include "ui/WindowStatusBar.h"

#include "document/DocumentStore.h"
#include "document/Settings.h"
#include "texts/InterfaceTexts.h"
#include "texttools/CaretStatus.h"
#include "ui/VerifyKey.h"
#include "ui/WidgetEditorZone.h"
#include "ui/WindowState.h"
#include "widgets/ElidingLabel.h"
#include "widgets/HoverControls.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>

namespace tolvane {

namespace {

// An edit of more lines than this (a large paste) reads the whole text
// again instead, which then costs less than reading line by line.
constexpr int MostLinesKeptOneByOne = 10000;

QLabel *statusLabel(const char *name, QWidget *parent, QLabel *label = nullptr)
{
    if (!label)
        label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

WindowStatusBar::WindowStatusBar(QStatusBar *bar, WidgetEditorZone &editor, const DocumentStore &store,
                                 const Settings &settings, const InterfaceTexts &texts, const WindowState &state,
                                 QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_store(store)
    , m_settings(settings)
    , m_texts(texts)
{
    m_caret = statusLabel("CaretLabel", bar);
    // The longest part gives way when the window is narrow.
    m_subtitle = statusLabel("SubtitleLabel", bar, new ElidingLabel(bar));
    m_verification = statusLabel("VerificationLabel", bar);
    bar->insertWidget(0, m_caret);
    const int subtitleIndex = bar->insertWidget(1, m_subtitle, 1);
    // The first of the widgets at the right: the encoding stays the last.
    bar->insertPermanentWidget(subtitleIndex + 1, m_verification);

    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(0);
    connect(&m_showTimer, &QTimer::timeout, this, &WindowStatusBar::showStatus);

    QTextDocument *document = m_editor.widget()->document();
    m_blockCount = document->blockCount();
    connect(document, &QTextDocument::contentsChange, this, &WindowStatusBar::textChanged);
    connect(m_editor.widget(), &QPlainTextEdit::cursorPositionChanged, this, &WindowStatusBar::showLater);
    connect(&state, &WindowState::changed, this, &WindowStatusBar::showLater);
    // Leaving a box may have applied what it holds: a new frame rate gives
    // the frames of a MicroDVD text other times.
    connect(qApp, &QApplication::focusChanged, this, &WindowStatusBar::showLater);
}

void WindowStatusBar::showLater()
{
    m_showTimer.start();
}

QString WindowStatusBar::lineText(int line) const
{
    return m_editor.widget()->document()->findBlockByNumber(line - 1).text();
}

void WindowStatusBar::textChanged(int position, int, int added)
{
    showLater();
    const QTextDocument *document = m_editor.widget()->document();
    const int blocks = document->blockCount();
    const int shift = blocks - m_blockCount;
    m_blockCount = blocks;
    // The program writes whole texts, often line by line: the index is read
    // once when they are shown.
    m_edited = !m_store.ProgrammaticUpdate;
    if (m_store.ProgrammaticUpdate || m_indexStale) {
        m_indexStale = true;
        return;
    }
    QTextBlock first = document->findBlock(position);
    QTextBlock last = document->findBlock(position + added);
    if (!first.isValid())
        first = document->lastBlock();
    if (!last.isValid())
        last = document->lastBlock();
    // The edit's lines now, and the lines they replaced.
    const int lines = last.blockNumber() - first.blockNumber() + 1;
    const int replaced = lines - shift;
    if (replaced < 0 || lines > MostLinesKeptOneByOne) {
        m_indexStale = true;
        return;
    }
    m_index.replaceLines(first.blockNumber() + 1, replaced, lines, [this](int line) { return lineText(line); });
}

void WindowStatusBar::showStatus()
{
    if (!m_store.DocumentLoaded) {
        m_caret->clear();
        m_subtitle->clear();
        m_verification->clear();
        return;
    }
    if (m_indexStale || m_index.base() != m_store.Base) {
        m_index.rebuild(m_editor.text(), m_store.Base);
        m_indexStale = false;
    }
    int line = 1;
    int column = 1;
    m_editor.caretLineColumn(line, column);
    m_caret->setText(caretPlaceText(m_texts, line, column));
    const CaretSubtitle subtitle = caretSubtitle(m_store, m_index, line, [this](int k) { return lineText(k); });
    m_subtitle->setText(caretSubtitleText(m_texts, subtitle, m_settings.CommaInSubRip));
    const VerificationShown state = m_store.Verified ? VerificationShown::Verified
        : m_edited                                  ? VerificationShown::Edited
                                                    : VerificationShown::NotVerified;
    m_verification->setText(verificationText(m_texts, state, verifyKey().toString(QKeySequence::NativeText)));
}

} // namespace tolvane
