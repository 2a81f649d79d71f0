// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/NameOrder.h"

#include "store/Database.h"
#include "store/DbError.h"
#include "store/NameCollation.h"
#include "store/WriteTransaction.h"

#include <limits>
#include <optional>

namespace quillory {

namespace {

const char* const tables[] = {
    "CREATE TABLE IF NOT EXISTS name_order (id INTEGER PRIMARY KEY, key BLOB NOT NULL)",
    "CREATE INDEX IF NOT EXISTS name_order_key ON name_order (key, id)",
    // The collation the keys were made with, and the highest contact id keyed.
    ("CREATE TABLE IF NOT EXISTS name_order_state (collation TEXT NOT NULL, seen INTEGER NOT "
     "NULL)"),
    "CREATE TABLE IF NOT EXISTS name_order_stale (id INTEGER PRIMARY KEY)",
};

const char* const triggers[] = {
    "CREATE TRIGGER IF NOT EXISTS name_order_renamed AFTER UPDATE OF id, name ON pdata "
    "BEGIN INSERT OR IGNORE INTO name_order_stale VALUES (old.id); "
    "INSERT OR IGNORE INTO name_order_stale VALUES (new.id); END",
    "CREATE TRIGGER IF NOT EXISTS name_order_removed AFTER DELETE ON pdata "
    "BEGIN DELETE FROM name_order WHERE id = old.id; END",
};

struct KeyedState
{
    QString collation;
    qint64 seen = -1;
    bool stale = false;
    qint64 highestId = 0;
};

// What the keys stand at; seen -1 when the book has no keys yet.
KeyedState keyedState(Database& book)
{
    KeyedState state;
    Statement highest = book.prepare(QStringLiteral("SELECT coalesce(max(id), 0) FROM pdata"));
    if (highest.step())
        state.highestId = highest.integer(0);
    Statement exists = book.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type "
                                                   "= 'trigger' AND name = 'name_order_removed'"));
    if (!exists.step() || exists.integer(0) == 0)
        return state;
    Statement keyed = book.prepare(QStringLiteral("SELECT collation, seen FROM name_order_state"));
    if (keyed.step()) {
        state.collation = keyed.value(0).toString();
        state.seen = keyed.integer(1);
    }
    Statement stale =
        book.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM name_order_stale)"));
    state.stale = stale.step() && stale.integer(0) != 0;
    return state;
}

// A contact added with an id at or below the highest keyed one takes an id used before (given
// by another program, or replacing a row in place): its key may be another name's. The highest
// id stands in the trigger as a number, not as a query of the state table, so that adding a
// contact costs no more than it did without the trigger: an import adds many.
void markReusedIds(Database& book)
{
    Statement seen = book.prepare(QStringLiteral("SELECT seen FROM name_order_state"));
    if (!seen.step())
        throw DbError("The name order has no state");
    const qint64 highest = seen.integer(0);
    seen.reset();
    book.execute(QStringLiteral("DROP TRIGGER IF EXISTS name_order_added"));
    book.execute(QStringLiteral("CREATE TRIGGER name_order_added AFTER INSERT ON pdata "
                                "WHEN new.id <= %1 "
                                "BEGIN INSERT OR IGNORE INTO name_order_stale VALUES (new.id); END")
                     .arg(highest));
}

// Keys every contact with a name that the rows statement gives (id, name).
void insertKeys(Database& book, Statement& rows, const NameCollation& collation,
                const QString& table)
{
    Statement insert = book.prepare(
        QStringLiteral("INSERT OR REPLACE INTO %1 (id, key) VALUES (?, ?)").arg(table));
    while (rows.step()) {
        const QByteArrayView name = rows.textBytes(1);
        if (name.isNull())
            continue;
        insert.bind(1, rows.integer(0));
        insert.bind(2, collation.sortKey(QString::fromUtf8(name)));
        insert.step();
        insert.reset();
    }
}

// A book the user may only read: the keys live as long as the connection.
void keyInTemporaryTable(Database& book, const NameCollation& collation)
{
    book.execute(QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS name_order (id INTEGER PRIMARY KEY, key BLOB NOT NULL)"));
    book.execute(QStringLiteral("DROP INDEX IF EXISTS temp.name_order_key"));
    book.execute(QStringLiteral("DELETE FROM temp.name_order"));
    Statement rows = book.prepare(QStringLiteral("SELECT id, name FROM pdata"));
    insertKeys(book, rows, collation, QStringLiteral("temp.name_order"));
    book.execute(QStringLiteral("CREATE INDEX temp.name_order_key ON name_order (key, id)"));
}

// Many keys at once (a first opening, another language, a large import): the index is made
// again after them, sorted in one go, rather than kept up to date key by key in random order,
// which costs many times more on a large book.
bool keysMany(Database& book, qint64 seen)
{
    constexpr qint64 many = 10000;
    Statement added = book.prepare(
        QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM pdata WHERE id > ? LIMIT ?)"));
    added.bind(1, seen);
    added.bind(2, many);
    return added.step() && added.integer(0) >= many;
}

} // namespace

void NameOrder::refresh(Database& book, const NameCollation& collation)
{
    if (book.isReadOnly()) {
        keyInTemporaryTable(book, collation);
        return;
    }
    const KeyedState before = keyedState(book);
    if (before.collation == collation.identity() && !before.stale &&
        before.seen >= before.highestId)
        return;
    std::optional<WriteTransaction> write;
    try {
        write.emplace(book);
    } catch (const DbError& error) {
        // Another writer holds the book longer than the wait (a large import): the list is
        // shown from keys made for this connection alone rather than not at all.
        if (error.cause() != DbError::Cause::Busy)
            throw;
        keyInTemporaryTable(book, collation);
        return;
    }
    for (const char* table : tables)
        book.execute(QString::fromLatin1(table));
    for (const char* trigger : triggers)
        book.execute(QString::fromLatin1(trigger));
    // Read again inside the transaction: another writer may have come between.
    KeyedState state = keyedState(book);
    if (state.collation != collation.identity()) {
        book.execute(QStringLiteral("DELETE FROM name_order"));
        book.execute(QStringLiteral("DELETE FROM name_order_stale"));
        book.execute(QStringLiteral("DELETE FROM name_order_state"));
        book.execute(
            QStringLiteral("INSERT INTO name_order_state VALUES (?, -9223372036854775807 - 1)"),
            {collation.identity()});
        state.seen = std::numeric_limits<qint64>::min();
    }
    {
        Statement stale = book.prepare(QStringLiteral(
            "SELECT s.id, p.name FROM name_order_stale s LEFT JOIN pdata p ON p.id = s.id"));
        Statement forget = book.prepare(QStringLiteral("DELETE FROM name_order WHERE id = ?"));
        while (stale.step()) {
            forget.bind(1, stale.integer(0));
            forget.step();
            forget.reset();
        }
        stale.reset();
        insertKeys(book, stale, collation, QStringLiteral("name_order"));
    }
    const bool many = keysMany(book, state.seen);
    if (many) {
        book.execute(QStringLiteral("PRAGMA cache_size = -65536"));
        book.execute(QStringLiteral("DROP INDEX name_order_key"));
    }
    Statement added =
        book.prepare(QStringLiteral("SELECT id, name FROM pdata WHERE id > ? ORDER BY id"));
    added.bind(1, state.seen);
    insertKeys(book, added, collation, QStringLiteral("name_order"));
    if (many)
        book.execute(QString::fromLatin1(tables[1]));
    book.execute(QStringLiteral("DELETE FROM name_order_stale"));
    book.execute(QStringLiteral("UPDATE name_order_state SET seen = "
                                "max(seen, (SELECT coalesce(max(id), 0) FROM pdata))"));
    markReusedIds(book);
    write->commit();
}

} // namespace quillory
