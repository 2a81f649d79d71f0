#pragma once

#include "store/Query.h"

#include <QString>
#include <memory>

struct sqlite3;

namespace quillory {

class Recordset;

// One connection to the contact database file. Connections are shared: every result holds the
// connection it came from, and the connection closes when the last holder lets go.
class Database final : public std::enable_shared_from_this<Database>
{
public:
    // Opens an existing file for reading and writing; never creates one. Throws DbError.
    static std::shared_ptr<Database> open(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs the query and stands on its first row. Throws DbError.
    std::unique_ptr<Recordset> openRecordset(const Query& query);

    // Runs one statement that returns no rows; returns how many rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    qint64 lastInsertId() const;

    sqlite3* handle() const { return db_; }

private:
    explicit Database(sqlite3* db);

    sqlite3* db_;
};

} // namespace quillory
