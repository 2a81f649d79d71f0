// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/WriteTransaction.h"

#include "store/Database.h"
#include "store/DbError.h"

namespace quillory {

WriteTransaction::WriteTransaction(Database& database) : database_(database)
{
    database_.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

WriteTransaction::~WriteTransaction()
{
    if (!open_)
        return;
    try {
        database_.execute(QStringLiteral("ROLLBACK"));
    } catch (const DbError&) {
        // The engine has undone it already (a failed write ends the transaction itself).
    }
}

void WriteTransaction::commit()
{
    database_.execute(QStringLiteral("COMMIT"));
    open_ = false;
}

} // namespace quillory
