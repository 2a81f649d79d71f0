// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/Query.h"
#include "store/Statement.h"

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
    // How long a connection waits for another one's write to finish before giving up.
    static constexpr int defaultBusyTimeoutMs = 3000;

    // Opens an existing file for reading and writing; never creates one. A file the user may
    // read but not write opens read-only. Throws DbError.
    static std::shared_ptr<Database> open(const QString& path,
                                          int busyTimeoutMs = defaultBusyTimeoutMs);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs the query and stands on its first row. Throws DbError.
    std::unique_ptr<Recordset> openRecordset(const Query& query);

    // One statement to run and read row by row; it must not outlive this connection.
    // Throws DbError.
    Statement prepare(const QString& sql);
    // The query's statement with its values bound, before its first row. Throws DbError.
    Statement prepare(const Query& query);
    // How many rows the query gives. Throws DbError.
    int count(const Query& query);

    // Runs one statement that returns no rows; returns how many rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    qint64 lastInsertId() const;
    // Opened read-only: every write fails with DbError::Cause::ReadOnly.
    bool isReadOnly() const;

private:
    explicit Database(sqlite3* db);
    static std::shared_ptr<Database> connect(const QByteArray& file, int flags, int busyTimeoutMs);

    sqlite3* db_;
};

} // namespace quillory
