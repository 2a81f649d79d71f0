// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/BrowseRows.h"

#include "store/Database.h"
#include "store/Utf8Text.h"

#include <QCollator>
#include <algorithm>
#include <numeric>

namespace quillory {

namespace {

// Names sort by the user's language, ignoring case. The C locale has no collation of its
// own (it would compare code points, É after Z), so it takes the language-neutral one.
QCollator nameCollator()
{
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

BrowseRows BrowseRows::read(Database& database, const BrowseQuery& browse)
{
    // Walking the name index costs a random read of the table for every contact; reading the
    // table in its own order and sorting here is several times faster on a large book.
    Query unordered = browse.query;
    unordered.orderBy.clear();
    Statement select = database.prepare(unordered);
    BrowseRows rows;
    rows.columns_ = select.columnCount();
    const int idColumn = int(unordered.columns.indexOf(QStringLiteral("id")));
    const int nameColumn = int(unordered.columns.indexOf(QStringLiteral("name")));
    for (int column = 0; column < rows.columns_; ++column)
        rows.dates_.push_back(select.isDate(column));
    const size_t blockCells = blockRows * size_t(rows.columns_);
    while (select.step()) {
        if (rows.ids_.size() % blockRows == 0) {
            // As much room as the block before came to have, so after the first few none
            // grows; a block left far larger than its cells (one huge cell) gives its room
            // back first, so that cell does not make every later block huge.
            qsizetype room = 0;
            if (!rows.blocks_.empty()) {
                rows.blocks_.back().finish();
                room = rows.blocks_.back().byteCapacity();
            }
            rows.blocks_.emplace_back(room, blockCells);
        }
        CellBlock& block = rows.blocks_.back();
        for (int column = 0; column < rows.columns_; ++column) {
            const QByteArrayView bytes = select.textBytes(column);
            block.append(bytes.data(), int(bytes.size()));
        }
        rows.ids_.push_back(idColumn < 0 ? 0 : select.integer(idColumn));
    }
    if (!rows.blocks_.empty())
        rows.blocks_.back().finish();
    rows.order_.resize(rows.ids_.size());
    std::iota(rows.order_.begin(), rows.order_.end(), 0u);
    if (nameColumn >= 0)
        rows.sort(nameColumn, browse.order);
    return rows;
}

void BrowseRows::sort(int nameColumn, Qt::SortOrder order)
{
    // A sort key per name, made once: comparing two keys is a plain byte comparison, where
    // comparing two names with the collator would redo the collation at every step.
    const QCollator collator = nameCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(order_.size());
    for (quint32 row = 0; row < order_.size(); ++row)
        keys.push_back(collator.sortKey(QString::fromUtf8(bytes(row, nameColumn))));
    // By name, then by id for names that collate alike.
    auto before = [&](quint32 a, quint32 b) {
        if (const int r = keys[a].compare(keys[b]))
            return r < 0;
        return ids_[a] < ids_[b];
    };
    if (order == Qt::DescendingOrder)
        std::sort(order_.begin(), order_.end(), [&](quint32 a, quint32 b) { return before(b, a); });
    else
        std::sort(order_.begin(), order_.end(), before);
}

QByteArrayView BrowseRows::bytes(size_t storedRow, int column) const
{
    const size_t cell = storedRow % blockRows * size_t(columns_) + size_t(column);
    return blocks_[storedRow / blockRows].cell(cell);
}

QString BrowseRows::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_)
        return {};
    const QByteArrayView stored = bytes(order_[size_t(row)], column);
    if (dates_[size_t(column)] && !stored.isEmpty())
        return birthdays_.text(stored.data(), int(stored.size()));
    return textFromUtf8(stored);
}

} // namespace quillory
