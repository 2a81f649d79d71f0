// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "listing/BirthdayShortDates.h"
#include "listing/CellBlock.h"
#include "store/Query.h"
#include "store/Statement.h"

#include <QString>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace quillory {

class Database;

// What the browser lists: the ids of the contacts the browse order query gives, in display
// order (by name as the user's language collates names, ignoring case; names alike go by id).
struct BrowseQuery
{
    Query ids;
    Qt::SortOrder order;
};

// The rows of a browse query as the grid shows them, in display order. The order is read from
// the book's name keys (store/NameOrder) as one list of ids; the cells are read a page of rows
// at a time when first shown, through the same connection, and only the pages shown last are
// kept, so a book of a million contacts opens as fast as a small one and scrolling through it
// holds no more than a few pages. A value the book does not hold is an empty cell; a birthday
// is its short date text; a contact deleted since the list was read shows empty cells.
class BrowseRows final
{
public:
    BrowseRows() = default;
    // Brings the name keys up to date and reads the order. Throws DbError.
    static BrowseRows read(std::shared_ptr<Database> database, const BrowseQuery& browse);

    int rowCount() const { return int(ids_.size()); }
    int columnCount() const { return columns_; }
    // row in display order, column in the browse row query's column list (id first).
    QString cell(int row, int column) const;

private:
    static constexpr int pageRows = 256;
    // Enough pages for several screens of a tall grid and the rows around them.
    static constexpr size_t keptPages = 64;

    const CellBlock& page(int index) const;
    CellBlock readPage(int index) const;

    // Declared before the statement, which must not outlive it.
    std::shared_ptr<Database> database_;
    mutable std::optional<Statement> row_;
    std::vector<qint64> ids_;
    int columns_ = 0;
    // The birthday columns keep the stored date and show it as text only when asked.
    std::vector<bool> dates_;
    mutable std::unordered_map<int, CellBlock> pages_;
    // Page numbers, the one shown last at the front.
    mutable std::list<int> recent_;
    mutable BirthdayShortDates birthdays_;
};

} // namespace quillory
