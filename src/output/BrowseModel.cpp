// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/BrowseModel.h"

#include "output/BrowseLayout.h"

#include <QApplication>
#include <QPalette>

namespace quillory {

namespace {

constexpr int columnTotal = int(BrowseLayout::columns.size());

} // namespace

void BrowseModel::setRows(BrowseRows rows)
{
    // The rows are swapped between the two reset calls, so attached views drop their old indexes
    // and ask for the new counts.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int BrowseModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children; answering 0 keeps the model a flat
    // table.
    return parent.isValid() ? 0 : rows_.rowCount();
}

int BrowseModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnTotal;
}

QString BrowseModel::text(int row, int column) const
{
    // ContactListPrinter calls this directly without a model index, so the range is checked here.
    if (row < 0 || row >= rows_.rowCount() || column < 0 || column >= columnTotal)
        return {};
    // Counted from the display position, so the first row reads 1 whatever the sort order.
    if (column == 0)
        return QString::number(row + 1);
    // The grid column is passed on unchanged, so column 0 of the query is never shown.
    return rows_.cell(row, column);
}

QVariant BrowseModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    // The numbers stand apart from the contacts' own columns, as a fixed column would.
    if (role == Qt::BackgroundRole && index.column() == 0)
        return QApplication::palette().button();
    return {};
}

QVariant BrowseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnTotal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(BrowseLayout::columns[size_t(section)].header);
    // Section 0, the "#" heading, keeps the view's default alignment.
    if (role == Qt::TextAlignmentRole && section > 0)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags BrowseModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace quillory
