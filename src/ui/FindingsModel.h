#pragma once

#include "commands/SubtitleCheck.h"

#include <QAbstractTableModel>

#include <vector>

namespace tolvane {

class InterfaceTexts;

// The findings of "Check all" as the rows of a list: line, kind, message.
// A message keeps the language it was found in; the headers and the kinds
// follow the interface texts.
class FindingsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { LineColumn, KindColumn, MessageColumn, ColumnCount };

    explicit FindingsModel(const InterfaceTexts &texts, QObject *parent = nullptr);

    void setFindings(std::vector<Finding> findings);
    const Finding &finding(int row) const { return m_findings[std::size_t(row)]; }
    bool isEmpty() const { return m_findings.empty(); }
    // The interface texts changed.
    void retranslate();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const InterfaceTexts &m_texts;
    std::vector<Finding> m_findings;
};

} // namespace tolvane
