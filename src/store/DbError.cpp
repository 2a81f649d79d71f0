// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/DbError.h"

#include <sqlite3.h>

namespace quillory {

// Turns an engine result code into the exception the store throws, keeping the primary code so
// that cannotWrite and diskFull can tell apart failures that share Cause::Other.
DbError DbError::fromEngine(sqlite3* db, int rc)
{
    // The exception copies this text, so the caller may close db afterwards.
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int primary = rc & 0xff; // the primary code, without its extended detail
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError(message, Cause::Busy, primary);
    case SQLITE_READONLY:
        return DbError(message, Cause::ReadOnly, primary);
    default:
        return DbError(message, Cause::Other, primary);
    }
}

bool DbError::cannotWrite() const
{
    return engineCode_ == SQLITE_READONLY || engineCode_ == SQLITE_PERM ||
           engineCode_ == SQLITE_CANTOPEN;
}

bool DbError::diskFull() const
{
    return engineCode_ == SQLITE_FULL;
}

} // namespace quillory
