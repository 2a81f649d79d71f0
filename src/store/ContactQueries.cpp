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

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Rows whose name matches pattern. When the pattern starts with plain ASCII text, the name
// index narrows the search to names in that range first; LIKE still decides every row.
Query matching(QStringList columns, const QString& pattern, const QString& order)
{
    const auto parsed = LikePattern::parse(pattern);
    if (!parsed)
        throw DbError("Invalid pattern string");
    Query query{table, std::move(columns), QStringLiteral("name LIKE ?"), {pattern}, order};
    const QString prefix = parsed->literalPrefix().toLower();
    if (!prefix.isEmpty() && isAscii(prefix)) {
        QString upper = prefix;
        upper.back() = QChar(upper.back().unicode() + 1);
        query.where = QStringLiteral("name >= ? COLLATE NOCASE AND name < ? COLLATE NOCASE AND ") +
                      query.where;
        query.params = {prefix, upper, pattern};
    }
    return query;
}

const QString nameOrder = QStringLiteral("name COLLATE NOCASE, id");

} // namespace

Query prefixLookup(const QString& searchName)
{
    return matching(lookupColumns(), searchName + QLatin1Char('*'), nameOrder);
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

Query birthdays(const QString& dayKey)
{
    return {table, {"name", "bday"}, QStringLiteral("rmdate = '1' AND shbday = ?"), {dayKey}, {}};
}

} // namespace quillory::ContactQueries
