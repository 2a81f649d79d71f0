// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/Statement.h"

#include <functional>

class QIODevice;

namespace quillory {

class Database;

// The rows of the Export command, written as comma-delimited lines (CsvWriter): every contact
// with a name, in the order the book keeps them. The Export command and the command line's
// CSV export both write through this, so both give the same bytes.
class ContactCsvRows final
{
public:
    // Asked how many rows are written, now and then; false stops the export.
    using Progress = std::function<bool(int done)>;

    // Runs the query on the connection, which must outlive this. Throws DbError.
    explicit ContactCsvRows(Database& database);

    int rows() const { return rows_; }
    bool empty() const { return !hasRow_; }
    // The header and every row. False when the file will not take them or progress stops.
    bool write(QIODevice& file, const Progress& progress = {});

private:
    int rows_ = 0;
    Statement select_;
    bool hasRow_ = false;
};

} // namespace quillory
