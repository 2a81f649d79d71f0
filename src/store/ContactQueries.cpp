// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/ContactQueries.h"

#include "store/DbError.h"
#include "store/LikePattern.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace quillory::ContactQueries {

namespace {

const QString table = QStringLiteral("pdata");

QStringList lookupColumns()
{
    return {"name",  "phone", "wphone",  "mphone", "email", "email2", "street", "city",
            "state", "zip",   "country", "icq",    "bday",  "notes",  "rmdate", "shbday"};
}

QStringList nameToNotes()
{
    QStringList columns = lookupColumns();
    columns.resize(14);
    return columns;
}

bool isAscii(QChar c)
{
    return c.unicode() < 0x80;
}

// Rows whose name matches pattern. The name index (ordered with ASCII letters folded) narrows
// the search to the names that can match; LIKE still decides every row.
// - A pattern starting with ASCII text: names from that text up to the next one.
// - A pattern starting with a letter beyond ASCII: names starting beyond ASCII, which the
//   index keeps after every ASCII name (no ASCII letter folds to such a letter).
Query matching(QStringList columns, const QString& pattern, const QString& order)
{
    const auto parsed = LikePattern::parse(pattern);
    if (!parsed)
        throw DbError("Invalid pattern string");
    // "*" alone takes every name there is; saying so spares a pattern test on every row.
    if (pattern == QLatin1String("*"))
        return {table, std::move(columns), QStringLiteral("name IS NOT NULL"), {}, order};
    Query query{table, std::move(columns), QStringLiteral("name LIKE ?"), {pattern}, order};
    const QString literal = parsed->literalPrefix();
    const auto firstBeyondAscii =
        std::find_if_not(literal.begin(), literal.end(), [](QChar c) { return isAscii(c); });
    const QString start = literal.first(firstBeyondAscii - literal.begin()).toLower();
    if (!start.isEmpty()) {
        QString next = start;
        next.back() = QChar(next.back().unicode() + 1);
        query.where = QStringLiteral("name >= ? COLLATE NOCASE AND name < ? COLLATE NOCASE AND ") +
                      query.where;
        query.params = {start, next, pattern};
    } else if (!literal.isEmpty() && !isAscii(literal.front().toCaseFolded())) {
        query.where = QStringLiteral("name >= ? COLLATE NOCASE AND ") + query.where;
        query.params = {QString(QChar(0x80)), pattern};
    }
    return query;
}

const QString nameOrder = QStringLiteral("name COLLATE NOCASE, id");

} // namespace

Query prefixLookup(const QString& searchName)
{
    return matching(lookupColumns(), searchName + QLatin1Char('*'), nameOrder);
}

Query prefixLookupLiteral(const QString& name)
{
    return prefixLookup(LikePattern::escape(name));
}

Query exactLookup(const QString& searchName)
{
    return matching(lookupColumns(), searchName, nameOrder);
}

Query contact(qint64 id)
{
    return {table, lookupColumns(), QStringLiteral("id = ?"), {id}, {}};
}

Query browse(const QString& searchName, bool ascending)
{
    return matching(QStringList{QStringLiteral("id")} + nameToNotes(),
                    searchName + QLatin1Char('*'),
                    ascending ? QStringLiteral("name COLLATE NOCASE ASC, id ASC")
                              : QStringLiteral("name COLLATE NOCASE DESC, id DESC"));
}

Query browseOrder(const QString& searchName, bool ascending)
{
    Query query = browse(searchName, ascending);
    query.columns = QStringList{QStringLiteral("id")};
    query.orderBy =
        ascending ? QStringLiteral("key ASC, id ASC") : QStringLiteral("key DESC, id DESC");
    // The keys stand for every contact with a name and for no other: the whole list is read
    // from their index alone.
    if (searchName.isEmpty()) {
        query.table = QStringLiteral("name_order");
        query.where.clear();
    } else {
        query.table = QStringLiteral("name_order JOIN pdata USING (id)");
    }
    return query;
}

Query browseRow()
{
    return {
        table, QStringList{QStringLiteral("id")} + nameToNotes(), QStringLiteral("id = ?"), {}, {}};
}

Query exportAll()
{
    return matching(nameToNotes(), QStringLiteral("*"), nameOrder);
}

Query birthdayKeySeparators(const QString& month)
{
    // Each step jumps the index past every key of the month with the separator just found:
    // a handful of index seeks, however large the book.
    const QString firstKeyFrom = QStringLiteral(
        "substr((SELECT shbday FROM pdata WHERE shbday %1 AND shbday < ?1 || char(1114111) "
        "ORDER BY shbday LIMIT 1), 3, 1)");
    const QString separators =
        QStringLiteral("(WITH RECURSIVE separator(s) AS (SELECT %1 UNION ALL SELECT %2 "
                       "FROM separator WHERE s <> '') SELECT s FROM separator)")
            .arg(firstKeyFrom.arg(QStringLiteral("> ?1")),
                 firstKeyFrom.arg(QStringLiteral(">= ?1 || char(unicode(s) + 1)")));
    return {separators, {"s"}, QStringLiteral("s <> ''"), {month}, {}};
}

Query birthdays(const QString& month, const QStringList& separators, const QStringList& days)
{
    QJsonArray keys;
    for (const QString& separator : separators) {
        for (const QString& day : days) {
            const QString key = month + separator + day;
            if (!keys.contains(key))
                keys.append(key);
        }
    }
    return {table,
            {"name", "bday"},
            QStringLiteral("rmdate = '1' AND shbday IN (SELECT value FROM json_each(?))"),
            {QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact))},
            {}};
}

} // namespace quillory::ContactQueries
