/*
 * Runs the subtitle check on request and lists the findings in a dock, from which the user can
 * jump to the line concerned. checkAll puts the result into the model that the tree view displays;
 * a double click and the Enter key both lead to goToRow, which moves the caret through the main
 * window. The findings stay as they were until checkAll or clear replaces them, so their line
 * numbers are those of the text at the time of the check.
 */
#include "ui/CheckAllDock.h"

#include "commands/SubtitleCheck.h"
#include "document/Engine.h"
#include "texts/InterfaceTexts.h"
#include "ui/FindingsModel.h"
#include "ui/MainForm.h"
#include "widgets/HoverControls.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

namespace tolvane {

CheckAllDock::CheckAllDock(TMainForm &window)
    : QDockWidget(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("CheckAllDock"));
    m_model = new FindingsModel(window.engine().texts, this);

    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 4);
    m_nothingFound = new QLabel(panel);
    m_nothingFound->setObjectName(QStringLiteral("NothingFoundLabel"));
    m_nothingFound->hide();
    layout->addWidget(m_nothingFound);

    m_list = new QTreeView(panel);
    m_list->setObjectName(QStringLiteral("FindingsList"));
    m_list->setModel(m_model);
    // This and the next two settings make the tree view behave as a flat table, with no branches
    // to open.
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setExpandsOnDoubleClick(false);
    // Spares the view from measuring every row, which matters for long lists.
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setSectionResizeMode(FindingsModel::LineColumn, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(FindingsModel::KindColumn, QHeaderView::ResizeToContents);
    // Lets eventFilter see the Enter key before the list handles it.
    m_list->installEventFilter(this);
    connect(m_list, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) { goToRow(index.row()); });
    layout->addWidget(m_list);
    setWidget(panel);

    // Needs the label and the model, so it comes after both are made.
    applyTexts();
    hide();
}

void CheckAllDock::checkAll()
{
    // Verification asks before it numbers counters out of order; the list
    // shows what it does when the answer is OK.
    m_model->setFindings(CheckSubtitle(m_window.engine(), CheckAnswers::Accept));
    m_nothingFound->setVisible(m_model->isEmpty());
    show();
    raise();
    // Making the first row current lets Enter work at once, without choosing a row first.
    if (!m_model->isEmpty())
        m_list->setCurrentIndex(m_model->index(0, 0));
    m_list->setFocus();
}

// Leaves the dock open if it is showing. The label is hidden as well, because an empty list here
// does not mean that a check found nothing.
void CheckAllDock::clear()
{
    m_model->setFindings({});
    m_nothingFound->hide();
}

void CheckAllDock::applyTexts()
{
    const InterfaceTexts &texts = m_window.engine().texts;
    setWindowTitle(texts.text(TextKey::CheckAllTitle));
    m_nothingFound->setText(texts.text(TextKey::NoFindings));
    // Only the wording is renewed; the check does not run again.
    m_model->retranslate();
}

// Enter takes the current row as a double click does.
bool CheckAllDock::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return is the main key and Enter the one on the number pad. Without a current row the
        // key goes on to the normal handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list->currentIndex().isValid()) {
            goToRow(m_list->currentIndex().row());
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

void CheckAllDock::goToRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const Finding &finding = m_model->finding(row);
    // Lines count from 1, so a finding with a lower number has no place to go to.
    if (finding.line < 1)
        return;
    m_window.reManualEditZone->setFocus();
    // A column below 1 becomes 1, so such a finding leads to the start of its line.
    m_window.GoToLocNr(finding.line, std::max(1, finding.column), false);
}

} // namespace tolvane
