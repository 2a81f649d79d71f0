// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

struct sqlite3;

namespace quillory {

// Any failure of the contact database: a file that will not open, a query the engine refuses,
// a move with no current row, a value the table will not take.
class DbError final : public std::runtime_error
{
public:
    // The failures a user can act on: waiting for another program, or a book they may only read.
    enum class Cause
    {
        Other,
        Busy,
        ReadOnly
    };

    explicit DbError(const std::string& what, Cause cause = Cause::Other)
        : std::runtime_error(what), cause_(cause)
    {
    }

    // The engine's last failure on db, where rc is the result code it returned.
    static DbError fromEngine(sqlite3* db, int rc);

    Cause cause() const { return cause_; }
    // The engine could not write the book's files: read-only, no permission, or a file beside
    // the book it could not open.
    bool cannotWrite() const;
    // The disk holding the book has no room left for the change.
    bool diskFull() const;

private:
    DbError(const char* what, Cause cause, int engineCode)
        : std::runtime_error(what), cause_(cause), engineCode_(engineCode)
    {
    }

    Cause cause_;
    // The engine's primary result code; 0 for a failure found outside the engine.
    int engineCode_ = 0;
};

} // namespace quillory
