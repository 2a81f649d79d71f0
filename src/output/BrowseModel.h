// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "listing/BrowseRows.h"

#include <QAbstractTableModel>

namespace quillory {

// The browser grid's contents: the header row, then one row per contact. Column 0 shows the
// row's place in the list (1 to N from the top), not the contact's id; columns 1 to 14 show
// name to notes. Read-only.
class BrowseModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row at once.
    void setRows(BrowseRows rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The text of a data cell, as shown.
    QString text(int row, int column) const;

private:
    BrowseRows rows_;
};

} // namespace quillory
