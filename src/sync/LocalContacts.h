// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/SyncFields.h"

#include <map>
#include <optional>

namespace quillory {

class Database;

// The book's contacts as the sync reads and writes them: only the synced fields, and of those
// only the ones that change. A write checks first that the row still holds what the sync read,
// so a value another writer stored meanwhile is never written over (run it in a transaction).
// A birthday brings its day key along, as the card writes it; the reminder mark is left alone.
class LocalContacts final
{
public:
    explicit LocalContacts(Database& book) : book_(book) {}

    std::map<qint64, SyncFields> all();
    std::optional<SyncFields> read(qint64 id);
    qint64 add(const SyncFields& fields);
    // Writes the fields of wanted that differ from read; false, writing nothing, when the row
    // no longer holds read (or is gone).
    bool change(qint64 id, const SyncFields& read, const SyncFields& wanted);
    // Deletes the row; false, deleting nothing, when it no longer holds read.
    bool remove(qint64 id, const SyncFields& read);
    void writeField(qint64 id, int field, const QString& value);

private:
    Database& book_;
};

} // namespace quillory
