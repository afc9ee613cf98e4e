#pragma once

#include <QDockWidget>

class QLabel;
class QTreeView;

namespace tolvane {

class FindingsModel;
class TMainForm;

// The list of "Check all" under the editor: every fault verification cannot
// repair and every repair it would make, one row each (line, kind,
// message). A double click or Enter on a row puts the caret on its line,
// as going to a line does. The next Check all fills it anew; a document
// opened, reloaded or closed empties it.
class CheckAllDock : public QDockWidget {
    Q_OBJECT

public:
    explicit CheckAllDock(TMainForm &window);

    // Checks the editor's text and shows the list, its first row current.
    void checkAll();
    void clear();
    void applyTexts();

    QTreeView *list() const { return m_list; }
    const FindingsModel &findings() const { return *m_model; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void goToRow(int row);

    TMainForm &m_window;
    FindingsModel *m_model = nullptr;
    QTreeView *m_list = nullptr;
    QLabel *m_nothingFound = nullptr;
};

} // namespace tolvane
