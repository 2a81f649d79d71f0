// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/LikePathsAgree.h"

#include "store/LikePattern.h"
#include "store/SqliteLike.h"

#include <sqlite3.h>
#include <string_view>

namespace quillory::fuzz {

namespace {

// One connection and one statement for the whole run: opening them per input would be most of
// the time spent.
class LikeQuery final
{
public:
    LikeQuery()
    {
        sqlite3_open(":memory:", &db_);
        registerLike(db_);
        sqlite3_prepare_v2(db_, "SELECT ?2 LIKE ?1", -1, &statement_, nullptr);
    }
    ~LikeQuery()
    {
        sqlite3_finalize(statement_);
        sqlite3_close(db_);
    }
    LikeQuery(const LikeQuery&) = delete;
    LikeQuery& operator=(const LikeQuery&) = delete;

    // 1 or 0, or -1 when SQLite reports an error.
    int run(QByteArrayView pattern, QByteArrayView text)
    {
        sqlite3_reset(statement_);
        sqlite3_bind_text(statement_, 1, pattern.data(), int(pattern.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement_, 2, text.data(), int(text.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement_) != SQLITE_ROW)
            return -1;
        return sqlite3_column_int(statement_, 0);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

bool isWellFormedUtf8(QByteArrayView bytes)
{
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

} // namespace

QString likePathsAgree(QByteArrayView input)
{
    static LikeQuery query;
    const qsizetype nul = input.indexOf('\0');
    const QByteArrayView pattern = nul < 0 ? input : input.first(nul);
    const QByteArrayView text = nul < 0 ? input : input.sliced(nul + 1);

    const auto parsed = LikePattern::parse(QString::fromUtf8(pattern));
    const int inSqlite = query.run(pattern, text);
    if (!parsed)
        return inSqlite == -1 ? QString()
                              : QStringLiteral("SQLite ran a pattern that does not parse");
    const bool byUtf8 = parsed->matches(std::string_view(text.data(), size_t(text.size())));
    if (inSqlite != int(byUtf8))
        return QStringLiteral("SQLite's LIKE gave %1 where the matcher gives %2")
            .arg(inSqlite)
            .arg(byUtf8);
    // Qt and the matcher may read a damaged byte sequence as different numbers of U+FFFD; only
    // well-formed names have one right reading.
    if (!isWellFormedUtf8(text))
        return {};
    const bool byUtf16 = parsed->matches(QString::fromUtf8(text));
    if (byUtf8 != byUtf16)
        return QStringLiteral("the UTF-8 path says %1, the UTF-16 path %2")
            .arg(byUtf8)
            .arg(byUtf16);
    return {};
}

} // namespace quillory::fuzz
