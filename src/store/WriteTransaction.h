// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quillory {

class Database;

// A write that must see the book as it checks it: nobody else writes from the start until the
// commit. Undone unless committed.
class WriteTransaction final
{
public:
    explicit WriteTransaction(Database& database); // throws DbError, when the book is busy too
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void commit(); // throws DbError

private:
    Database& database_;
    bool open_ = true;
};

} // namespace quillory
