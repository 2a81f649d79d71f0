// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/ContactFile.h"

#include "store/ContactSchema.h"
#include "store/DbError.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace quillory {

// Creates the SQLite file and runs the schema on it, turning a failure of either step into a
// DbError once the connection is closed.
void createContactFile(const QString& path)
{
    if (QFileInfo::exists(path))
        throw DbError("The contact book already exists: " + path.toStdString());
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    int rc =
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* message = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, contactSchema, nullptr, nullptr, &message);
    // Copied before the free and the close below, since SQLite owns both texts.
    const std::string reason = message ? message : db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw DbError(reason);
}

} // namespace quillory
