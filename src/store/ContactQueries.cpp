#include "store/ContactQueries.h"

#include "store/DbError.h"
#include "store/LikePattern.h"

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

Query browse(const QString& searchName, bool ascending)
{
    return matching(QStringList{QStringLiteral("id")} + nameToNotes(),
                    searchName + QLatin1Char('*'),
                    ascending ? QStringLiteral("name COLLATE NOCASE ASC, id ASC")
                              : QStringLiteral("name COLLATE NOCASE DESC, id DESC"));
}

Query exportAll()
{
    return matching(nameToNotes(), QStringLiteral("*"), nameOrder);
}

Query birthdays(const QStringList& dayKeys)
{
    QStringList marks;
    QVariantList keys;
    for (const QString& key : dayKeys) {
        marks << QStringLiteral("?");
        keys << key;
    }
    return {table,
            {"name", "bday"},
            QStringLiteral("rmdate = '1' AND shbday IN (%1)").arg(marks.join(", ")),
            keys,
            {}};
}

} // namespace quillory::ContactQueries
