// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <memory>
#include <optional>
#include <vector>

namespace quillory {
struct ContactCard;
class Database;
} // namespace quillory

namespace quillory::fuzz {

// A contact book in memory with the program's own table, for the properties that store
// contacts and export them again. One is kept for a whole fuzz run and emptied per input.
class MemoryBook final
{
public:
    // The exported columns, name to notes, as raw text; a column left out holds no value.
    using Row = std::vector<std::optional<QByteArray>>;
    static constexpr int exportedColumns = 14;

    MemoryBook();

    void clear();
    // A birthday that is not a date is stored as none, as the table allows no other.
    void add(const Row& row);
    void add(const ContactCard& card);
    Database& database() const { return *database_; }
    // What the Export command writes for the book; empty when no contact has a name.
    QByteArray exportCsv();

private:
    std::shared_ptr<Database> database_;
};

} // namespace quillory::fuzz
