#include "store/DbError.h"

#include <sqlite3.h>

namespace quillory {

DbError DbError::fromEngine(sqlite3* db, int rc)
{
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    switch (rc & 0xff) { // the primary code, without its extended detail
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError(message, Cause::Busy);
    case SQLITE_READONLY:
        return DbError(message, Cause::ReadOnly);
    default:
        return DbError(message);
    }
}

} // namespace quillory
