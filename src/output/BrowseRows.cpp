#include "output/BrowseRows.h"

#include "output/BirthdayTexts.h"
#include "output/PreparedQuery.h"
#include "store/Database.h"

#include <sqlite3.h>

namespace quillory {

namespace {

bool isDateColumn(sqlite3_stmt* statement, int column)
{
    const char* declared = sqlite3_column_decltype(statement, column);
    return declared && sqlite3_stricmp(declared, "DATE") == 0;
}

} // namespace

BrowseRows BrowseRows::read(Database& database, const Query& query)
{
    PreparedQuery select(database.handle(), query);
    sqlite3_stmt* statement = select.statement();
    BrowseRows rows;
    rows.columns = sqlite3_column_count(statement);
    std::vector<bool> dates;
    for (int column = 0; column < rows.columns; ++column)
        dates.push_back(isDateColumn(statement, column));
    BirthdayTexts birthdays;
    while (select.step()) {
        for (int column = 0; column < rows.columns; ++column) {
            const auto* bytes =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            if (!bytes) {
                rows.cells.emplace_back();
                continue;
            }
            const int size = sqlite3_column_bytes(statement, column);
            rows.cells.push_back(dates[size_t(column)] ? birthdays.text(bytes, size)
                                                       : QString::fromUtf8(bytes, size));
        }
    }
    return rows;
}

} // namespace quillory
