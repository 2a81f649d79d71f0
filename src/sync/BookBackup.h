// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

namespace quillory {

class Database;

// A copy of the whole book beside its file, made before the first sync: "contacts.db" becomes
// "contacts-before-sync-2026-12-15.db". A copy of that day already there is kept as it is.
class BookBackup final
{
public:
    // Returns the copy's path. Throws DbError.
    static QString beside(Database& book, QDate day);
};

} // namespace quillory
