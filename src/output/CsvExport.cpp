#include "output/CsvExport.h"

#include "output/CsvWriter.h"
#include "store/ContactQueries.h"

#include <sqlite3.h>

namespace quillory {

namespace {

// Progress is told this often, so telling it does not slow the export.
constexpr int progressEvery = 256;

// The rows in the order the table keeps them: walking the name index instead would cost a
// random read per contact, and a spreadsheet sorts the file as it likes.
Query rowsInTableOrder()
{
    Query query = ContactQueries::exportAll();
    query.orderBy.clear();
    return query;
}

int countRows(sqlite3* db, const Query& query)
{
    PreparedQuery count(db,
                        {query.table, {QStringLiteral("count(*)")}, query.where, query.params, {}});
    return count.step() ? sqlite3_column_int(count.statement(), 0) : 0;
}

} // namespace

CsvExport::CsvExport(sqlite3* db)
    : rows_(countRows(db, rowsInTableOrder())), select_(db, rowsInTableOrder()),
      hasRow_(select_.step())
{
}

bool CsvExport::write(QIODevice& file, const Progress& progress)
{
    CsvWriter writer(select_.statement());
    writer.appendHeader();
    int done = 0;
    do {
        writer.appendRow();
        if (!writer.flush(file, false))
            return false;
        if (++done % progressEvery == 0 && progress && !progress(done))
            return false;
    } while (select_.step());
    return writer.flush(file, true);
}

} // namespace quillory
