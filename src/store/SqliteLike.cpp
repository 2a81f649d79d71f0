// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/SqliteLike.h"

#include "store/LikePattern.h"

#include <sqlite3.h>
#include <string_view>

namespace quillory {

namespace {

std::string_view textOf(sqlite3_value* value)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {bytes ? bytes : "", size_t(sqlite3_value_bytes(value))};
}

void deletePattern(void* pattern)
{
    delete static_cast<LikePattern*>(pattern);
}

// like(pattern, text): SQLite passes the pattern first. The compiled pattern is kept with the
// statement, so a query compiles it once however many rows it tests.
void like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc < 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL ||
        sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return; // NULL: a row without a name matches no pattern
    const std::string_view text = textOf(argv[1]);
    if (const auto* pattern = static_cast<const LikePattern*>(sqlite3_get_auxdata(context, 0))) {
        sqlite3_result_int(context, pattern->matches(text) ? 1 : 0);
        return;
    }
    const std::string_view source = textOf(argv[0]);
    auto parsed = LikePattern::parse(QString::fromUtf8(source.data(), qsizetype(source.size())));
    if (!parsed) {
        sqlite3_result_error(context, "Invalid pattern string", -1);
        return;
    }
    sqlite3_result_int(context, parsed->matches(text) ? 1 : 0);
    sqlite3_set_auxdata(context, 0, new LikePattern(std::move(*parsed)), deletePattern);
}

} // namespace

void registerLike(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, flags, nullptr, like, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, like, nullptr, nullptr);
}

} // namespace quillory
