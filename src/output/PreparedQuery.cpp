/*
 * Turns a Query into an SQLite statement with its values bound, then steps through the rows until
 * none is left. A failure in preparing, binding or stepping is thrown as a DbError carrying the
 * connection's message.
 */
#include "output/PreparedQuery.h"

#include "store/DbError.h"

#include <sqlite3.h>

namespace quillory {

namespace {

[[noreturn]] void fail(sqlite3* db)
{
    throw DbError(sqlite3_errmsg(db));
}

} // namespace

PreparedQuery::PreparedQuery(sqlite3* db, const Query& query) : db_(db)
{
    const QByteArray sql = query.selectText().toUtf8();
    if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        fail(db_);
    for (int i = 0; i < query.params.size(); ++i) {
        const QVariant& value = query.params[i];
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(stmt_, i + 1);
        } else {
            const QByteArray text = value.toString().toUtf8();
            // SQLite counts parameters from 1, so params[0] goes to index 1. SQLITE_TRANSIENT
            // makes it copy the bytes, since text is gone before the first step.
            rc = sqlite3_bind_text(stmt_, i + 1, text.constData(), int(text.size()),
                                   SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            fail(db_);
    }
}

PreparedQuery::~PreparedQuery()
{
    sqlite3_finalize(stmt_);
}

bool PreparedQuery::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(db_);
}

} // namespace quillory
