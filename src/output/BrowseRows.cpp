#include "output/BrowseRows.h"

#include "output/BirthdayTexts.h"
#include "output/PreparedQuery.h"
#include "store/Database.h"

#include <algorithm>
#include <numeric>
#include <sqlite3.h>
#include <string_view>

namespace quillory {

namespace {

bool isDateColumn(sqlite3_stmt* statement, int column)
{
    const char* declared = sqlite3_column_decltype(statement, column);
    return declared && sqlite3_stricmp(declared, "DATE") == 0;
}

// A name as the book orders it, SQLite's NOCASE: ASCII letters folded, every other byte as
// it is; compared byte by byte, a shorter name before a longer one that begins with it.
void appendFolded(QByteArray& keys, QByteArrayView name)
{
    for (const char c : name)
        keys += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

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
    std::vector<bool> dates;
    for (int column = 0; column < rows.columns_; ++column)
        dates.push_back(isDateColumn(statement, column));
    BirthdayTexts birthdays;
    while (select.step()) {
        for (int column = 0; column < rows.columns_; ++column) {
            const auto* bytes =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            const int size = sqlite3_column_bytes(statement, column);
            if (bytes && dates[size_t(column)])
                rows.text_ += birthdays.utf8(bytes, size);
            else if (bytes)
                rows.text_.append(bytes, size);
            rows.ends_.push_back(quint32(rows.text_.size()));
        }
        rows.ids_.push_back(idColumn < 0 ? 0 : sqlite3_column_int64(statement, idColumn));
    }
    rows.order_.resize(rows.ids_.size());
    std::iota(rows.order_.begin(), rows.order_.end(), 0u);
    if (nameColumn >= 0)
        rows.sort(nameColumn, browse.order);
    return rows;
}

void BrowseRows::sort(int nameColumn, Qt::SortOrder order)
{
    // Every name folded once into one block, so each comparison is a plain byte compare.
    QByteArray keys;
    keys.reserve(qsizetype(text_.size() / std::max(columns_, 1)));
    std::vector<quint32> keyEnds;
    keyEnds.reserve(ids_.size());
    for (size_t row = 0; row < ids_.size(); ++row) {
        appendFolded(keys, bytes(row, nameColumn));
        keyEnds.push_back(quint32(keys.size()));
    }
    auto key = [&](quint32 row) {
        const quint32 begin = row == 0 ? 0 : keyEnds[row - 1];
        return std::string_view(keys.constData() + begin, keyEnds[row] - begin);
    };
    // By name, then by id for equal names, either way round.
    std::sort(order_.begin(), order_.end(), [&](quint32 a, quint32 b) {
        if (order == Qt::DescendingOrder)
            std::swap(a, b);
        if (const int r = key(a).compare(key(b)))
            return r < 0;
        return ids_[a] < ids_[b];
    });
}

QByteArrayView BrowseRows::bytes(size_t storedRow, int column) const
{
    const size_t cell = storedRow * size_t(columns_) + size_t(column);
    const quint32 begin = cell == 0 ? 0 : ends_[cell - 1];
    return QByteArrayView(text_.constData() + begin, qsizetype(ends_[cell] - begin));
}

QString BrowseRows::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_)
        return {};
    return QString::fromUtf8(bytes(order_[size_t(row)], column));
}

} // namespace quillory
