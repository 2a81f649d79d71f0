#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

struct sqlite3;

namespace quillory {
struct ContactCard;
}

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
    ~MemoryBook();
    MemoryBook(const MemoryBook&) = delete;
    MemoryBook& operator=(const MemoryBook&) = delete;

    void clear();
    // A birthday that is not a date is stored as none, as the table allows no other.
    void add(const Row& row);
    void add(const ContactCard& card);
    sqlite3* handle() const { return db_; }
    // What the Export command writes for the book; empty when no contact has a name.
    QByteArray exportCsv();

private:
    sqlite3* db_ = nullptr;
};

} // namespace quillory::fuzz
