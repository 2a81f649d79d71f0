#pragma once

#include "store/Query.h"

#include <QString>
#include <vector>

namespace quillory {

class Database;

// The rows of the browse query as the grid shows them: one text per cell, row after row.
// A value the book does not hold is a null text, shown as an empty cell; a birthday is its
// short date text.
struct BrowseRows
{
    int columns = 0;
    std::vector<QString> cells;

    int rowCount() const { return columns == 0 ? 0 : int(cells.size() / size_t(columns)); }
    const QString& cell(int row, int column) const
    {
        return cells[size_t(row) * size_t(columns) + size_t(column)];
    }

    // Reads every row of the query in one pass. Throws DbError.
    static BrowseRows read(Database& database, const Query& query);
};

} // namespace quillory
