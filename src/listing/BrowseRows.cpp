// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/BrowseRows.h"

#include "store/ContactQueries.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/NameCollation.h"
#include "store/NameOrder.h"
#include "store/Utf8Text.h"

#include <algorithm>

namespace quillory {

// Reads the ids in display order up front and the cells later, a page at a time. cell asks page,
// which answers from the cache or has readPage run the one prepared row statement for each id.
// These const methods change the shared statement and caches, so calls must not overlap.
BrowseRows BrowseRows::read(std::shared_ptr<Database> database, const BrowseQuery& browse)
{
    // Has to precede the order query, which sorts by these keys.
    NameOrder::refresh(*database, NameCollation());
    BrowseRows rows;
    Statement order = database->prepare(browse.ids);
    while (order.step())
        rows.ids_.push_back(order.integer(0));
    rows.row_.emplace(database->prepare(ContactQueries::browseRow()));
    rows.columns_ = rows.row_->columnCount();
    for (int column = 0; column < rows.columns_; ++column)
        rows.dates_.push_back(rows.row_->isDate(column));
    rows.database_ = std::move(database);
    return rows;
}

CellBlock BrowseRows::readPage(int index) const
{
    // With 600 rows, page 2 covers rows 512 to 599: its end is min(600, 768).
    const size_t first = size_t(index) * pageRows;
    const size_t end = std::min(ids_.size(), first + pageRows);
    CellBlock cells(0, (end - first) * size_t(columns_));
    for (size_t row = first; row < end; ++row) {
        bool found = false;
        try {
            // SQLite refuses to bind a statement that is still in the middle of a step.
            row_->reset();
            row_->bind(1, ids_[row]);
            found = row_->step();
            for (int column = 0; found && column < columns_; ++column) {
                const QByteArrayView bytes = row_->textBytes(column);
                cells.append(bytes.data(), int(bytes.size()));
            }
        } catch (const DbError&) {
            // Left empty: the grid shows what it can and never stops on a row.
        }
        // A contact not found still takes columns_ empty cells, since cell finds its place by
        // counting; a short row would shift the ones after it.
        for (int column = found ? columns_ : 0; column < columns_; ++column)
            cells.append(nullptr, 0);
    }
    row_->reset();
    cells.finish();
    return cells;
}

const CellBlock& BrowseRows::page(int index) const
{
    const auto kept = pages_.find(index);
    if (kept != pages_.end()) {
        recent_.remove(index);
        recent_.push_front(index);
        return kept->second;
    }
    // The page shown longest ago makes room, which ends the life of references to it.
    if (recent_.size() >= keptPages) {
        pages_.erase(recent_.back());
        recent_.pop_back();
    }
    recent_.push_front(index);
    return pages_.emplace(index, readPage(index)).first->second;
}

QString BrowseRows::cell(int row, int column) const
{
    // Also keeps a default-constructed object, which has no rows, from reaching its empty
    // statement.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_)
        return {};
    // Row 600, column 3 of 10 is cell 88 * 10 + 3 = 883 of page 2.
    const QByteArrayView stored =
        page(row / pageRows).cell(size_t(row % pageRows) * size_t(columns_) + size_t(column));
    if (dates_[size_t(column)] && !stored.isEmpty())
        return birthdays_.text(stored.data(), int(stored.size()));
    return textFromUtf8(stored);
}

} // namespace quillory
