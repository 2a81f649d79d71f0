// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "output/BirthdayTexts.h"
#include "output/CellBlock.h"
#include "store/Query.h"

#include <QString>
#include <vector>

namespace quillory {

class Database;

// What the browser lists: the rows of the book's browse query, by name in this order as the
// user's language collates names, ignoring case; names alike go by id.
struct BrowseQuery
{
    Query query;
    Qt::SortOrder order;
};

// The rows of a browse query as the grid shows them, in display order. The cells are kept as
// the book's UTF-8 bytes in a few large blocks and become text only when shown, so a large
// book is read in one pass without an allocation per cell. A value the book does not hold is
// an empty cell; a birthday is its short date text.
class BrowseRows final
{
public:
    // Reads every row in one pass. Throws DbError.
    static BrowseRows read(Database& database, const BrowseQuery& browse);

    int rowCount() const { return int(order_.size()); }
    int columnCount() const { return columns_; }
    // row in display order, column in the query's column list.
    QString cell(int row, int column) const;

private:
    // Rows to a block: a large book fills many blocks rather than one that is copied over and
    // over as it grows.
    static constexpr size_t blockRows = 4096;

    void sort(int nameColumn, Qt::SortOrder order);
    QByteArrayView bytes(size_t storedRow, int column) const;

    int columns_ = 0;
    std::vector<CellBlock> blocks_;
    std::vector<qint64> ids_;
    // Display row to stored row.
    std::vector<quint32> order_;
    // The birthday columns keep the stored date and show it as text only when asked: few
    // cells are ever shown, and a large book has a birthday on most days of a lifetime.
    std::vector<bool> dates_;
    mutable BirthdayTexts birthdays_;
};

} // namespace quillory
