/*
 * Presents a list of findings as a read-only table with a line, a kind and a message column.
 * Translated words are not stored but looked up whenever a view asks, so after a change of
 * language retranslate() only has to make the views ask again.
 */
#include "ui/FindingsModel.h"

#include "texts/InterfaceTexts.h"

#include <QApplication>
#include <QStyle>

namespace tolvane {

FindingsModel::FindingsModel(const InterfaceTexts &texts, QObject *parent)
    : QAbstractTableModel(parent)
    , m_texts(texts)
{
}

void FindingsModel::setFindings(std::vector<Finding> findings)
{
    // The list is swapped between the two reset calls, so that views drop the indexes they hold
    // into the old rows.
    beginResetModel();
    m_findings = std::move(findings);
    endResetModel();
}

void FindingsModel::retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    // Only the kind cells hold translated words. With no findings the last row would be -1, which
    // gives no valid index.
    if (!m_findings.empty())
        emit dataChanged(index(0, KindColumn), index(rowCount() - 1, KindColumn));
}

int FindingsModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_findings.size());
}

int FindingsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FindingsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Finding &f = finding(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case LineColumn:
            // A finding without a positive line number gets a blank cell: 12 shows as 12, 0 shows
            // nothing.
            return f.line > 0 ? QVariant(f.line) : QVariant();
        case KindColumn:
            return m_texts.text(f.kind == Finding::Kind::Error ? TextKey::FindingError : TextKey::FindingRepair);
        case MessageColumn:
            // One row a finding: the box's line breaks become spaces.
            return QString(f.message).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        default:
            return {};
        }
    }
    if (role == Qt::DecorationRole && index.column() == KindColumn)
        return QApplication::style()->standardIcon(f.kind == Finding::Kind::Error ? QStyle::SP_MessageBoxCritical
                                                                                  : QStyle::SP_MessageBoxInformation);
    // The tool tip keeps the line breaks that the cell replaces.
    if (role == Qt::ToolTipRole && index.column() == MessageColumn)
        return f.message;
    if (role == Qt::TextAlignmentRole && index.column() == LineColumn)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows get no header text from the model.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case LineColumn:
        return m_texts.text(TextKey::FindingLineHeader);
    case KindColumn:
        return m_texts.text(TextKey::FindingKindHeader);
    case MessageColumn:
        return m_texts.text(TextKey::FindingMessageHeader);
    default:
        return {};
    }
}

} // namespace tolvane
