#include "store/Database.h"

#include "store/DbError.h"
#include "store/Recordset.h"
#include "store/SqliteLike.h"
#include "store/Statement.h"

#include <sqlite3.h>

namespace quillory {

namespace {

// How long a connection waits for another one's write to finish before giving up.
constexpr int busyTimeoutMs = 3000;

} // namespace

std::shared_ptr<Database> Database::open(const QString& path)
{
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const DbError error(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        throw error;
    }
    std::shared_ptr<Database> database(new Database(db));
    sqlite3_busy_timeout(db, busyTimeoutMs);
    registerLike(db);
    // SQLite opens lazily; reading the schema now makes a file that is not a database fail
    // here rather than at the first query.
    Statement check(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    check.step();
    return database;
}

Database::Database(sqlite3* db) : db_(db) {}

Database::~Database()
{
    sqlite3_close_v2(db_);
}

std::unique_ptr<Recordset> Database::openRecordset(const Query& query)
{
    return std::make_unique<Recordset>(shared_from_this(), query);
}

int Database::execute(const QString& sql, const QVariantList& params)
{
    Statement statement(db_, sql);
    statement.bindAll(params);
    statement.step();
    return sqlite3_changes(db_);
}

qint64 Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(db_);
}

} // namespace quillory
