#include "output/BrowseRows.h"

#include "output/PreparedQuery.h"
#include "store/Database.h"

#include <algorithm>
#include <numeric>
#include <sqlite3.h>

namespace quillory {

namespace {

bool isDateColumn(sqlite3_stmt* statement, int column)
{
    const char* declared = sqlite3_column_decltype(statement, column);
    return declared && sqlite3_stricmp(declared, "DATE") == 0;
}

// Names go in the book's order, SQLite's NOCASE: ASCII letters folded, every other byte as it
// is; compared byte by byte, a shorter name before a longer one that begins with it.
quint8 folded(char c)
{
    return quint8((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
}

int compareFolded(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (const int difference = folded(a[i]) - folded(b[i]))
            return difference;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The first sixteen bytes of a folded name as two numbers that order as the bytes do, zeros
// after a shorter name. Most names differ there, and most names are no longer.
struct Prefix
{
    quint64 high = 0;
    quint64 low = 0;

    static constexpr qsizetype size = 16;
    auto operator<=>(const Prefix&) const = default;
};

Prefix prefixOf(QByteArrayView name)
{
    Prefix prefix;
    for (qsizetype i = 0; i < Prefix::size; ++i) {
        quint64& half = i < Prefix::size / 2 ? prefix.high : prefix.low;
        half = (half << 8) | (i < name.size() ? folded(name[i]) : 0);
    }
    return prefix;
}

// A row's place in the sort: its name's prefix, and what settles a tie on it.
struct SortKey
{
    Prefix prefix;
    qint64 id;
    quint32 nameSize;
    quint32 row;
};

} // namespace

BrowseRows BrowseRows::read(Database& database, const BrowseQuery& browse)
{
    // Walking the name index costs a random read of the table for every contact; reading the
    // table in its own order and sorting here is several times faster on a large book.
    Query unordered = browse.query;
    unordered.orderBy.clear();
    PreparedQuery select(database.handle(), unordered);
    sqlite3_stmt* statement = select.statement();
    BrowseRows rows;
    rows.columns_ = sqlite3_column_count(statement);
    const int idColumn = int(unordered.columns.indexOf(QStringLiteral("id")));
    const int nameColumn = int(unordered.columns.indexOf(QStringLiteral("name")));
    for (int column = 0; column < rows.columns_; ++column)
        rows.dates_.push_back(isDateColumn(statement, column));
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
            const auto* bytes =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            block.append(bytes, sqlite3_column_bytes(statement, column));
        }
        rows.ids_.push_back(idColumn < 0 ? 0 : sqlite3_column_int64(statement, idColumn));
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
    std::vector<SortKey> keys(order_.size());
    for (quint32 row = 0; row < keys.size(); ++row) {
        const QByteArrayView name = bytes(row, nameColumn);
        keys[row] = {prefixOf(name), ids_[row], quint32(name.size()), row};
    }
    // By name, then by id for equal names. Two names no longer than their prefix that share
    // it differ at most in their length.
    auto before = [&](const SortKey& a, const SortKey& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        if (a.nameSize > Prefix::size || b.nameSize > Prefix::size) {
            const QByteArrayView nameA = bytes(a.row, nameColumn);
            if (const int r = compareFolded(nameA, bytes(b.row, nameColumn)))
                return r < 0;
        } else if (a.nameSize != b.nameSize) {
            return a.nameSize < b.nameSize;
        }
        return a.id < b.id;
    };
    if (order == Qt::DescendingOrder)
        std::sort(keys.begin(), keys.end(),
                  [&](const SortKey& a, const SortKey& b) { return before(b, a); });
    else
        std::sort(keys.begin(), keys.end(), before);
    std::transform(keys.begin(), keys.end(), order_.begin(),
                   [](const SortKey& key) { return key.row; });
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
    return QString::fromUtf8(stored);
}

} // namespace quillory
