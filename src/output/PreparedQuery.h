#pragma once

#include "store/Query.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quillory {

// A query prepared on a connection with its values bound, for the readers that go through a
// whole book at once: they take each value's bytes as SQLite keeps them, without a QVariant
// per cell.
class PreparedQuery final
{
public:
    PreparedQuery(sqlite3* db, const Query& query); // throws DbError
    ~PreparedQuery();
    PreparedQuery(const PreparedQuery&) = delete;
    PreparedQuery& operator=(const PreparedQuery&) = delete;

    // True while a row is available. Throws DbError.
    bool step();
    sqlite3_stmt* statement() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace quillory
