// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Database.h"

#include "store/DbError.h"
#include "store/Recordset.h"
#include "store/SqliteLike.h"

#include <QUrl>
#include <sqlite3.h>

namespace quillory {

namespace {

// The file as a URI that opens it read-only and unlocked, as a file nobody changes.
QByteArray immutableUri(const QString& path)
{
    QUrl uri = QUrl::fromLocalFile(path);
    uri.setQuery(QStringLiteral("immutable=1"));
    return uri.toEncoded();
}

} // namespace

std::shared_ptr<Database> Database::open(const QString& path, int busyTimeoutMs)
{
    try {
        // A file the user may not write opens read-only here by itself, as long as the engine
        // can keep its write-ahead log and shared index beside it.
        return connect(path.toUtf8(), SQLITE_OPEN_READWRITE, busyTimeoutMs);
    } catch (const DbError& error) {
        if (error.cause() != DbError::Cause::ReadOnly)
            throw;
        // In a folder the user may not write, the engine cannot make those side files. With none
        // there, the file alone holds every committed contact, so it is read as it stands,
        // without the locks that need them.
        try {
            return connect(immutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           busyTimeoutMs);
        } catch (const DbError&) {
            throw error;
        }
    }
}

std::shared_ptr<Database> Database::connect(const QByteArray& file, int flags, int busyTimeoutMs)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const DbError error = DbError::fromEngine(db, rc);
        sqlite3_close(db);
        throw error;
    }
    std::shared_ptr<Database> database(new Database(db));
    sqlite3_busy_timeout(db, busyTimeoutMs);
    registerLike(db);
    // SQLite opens lazily; reading the schema now makes a file that is not a database, or one
    // this connection cannot read, fail here rather than at the first query.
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

Statement Database::prepare(const QString& sql)
{
    return Statement(db_, sql);
}

Statement Database::prepare(const Query& query)
{
    Statement statement(db_, query.selectText());
    statement.bindAll(query.params);
    return statement;
}

int Database::count(const Query& query)
{
    Statement count =
        prepare(Query{query.table, {QStringLiteral("count(*)")}, query.where, query.params, {}});
    return count.step() ? int(count.integer(0)) : 0;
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

bool Database::isReadOnly() const
{
    return sqlite3_db_readonly(db_, "main") == 1;
}

} // namespace quillory
