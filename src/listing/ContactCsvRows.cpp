// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/ContactCsvRows.h"

#include "listing/CsvWriter.h"
#include "store/ContactQueries.h"
#include "store/Database.h"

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

} // namespace

ContactCsvRows::ContactCsvRows(Database& database)
    : rows_(database.count(rowsInTableOrder())), select_(database.prepare(rowsInTableOrder())),
      hasRow_(select_.step())
{
}

bool ContactCsvRows::write(QIODevice& file, const Progress& progress)
{
    CsvWriter writer(select_);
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
