// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/ContactQueries.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <QDate>
#include <QStringList>

namespace quillory::test {

// Adds one contact with the given name (and optionally more columns, by lookup position)
// through the program's own write path.
inline void addContact(Database& db, const QString& name, const QVariantList& others = {})
{
    auto rs = db.openRecordset(ContactQueries::prefixLookup(name));
    rs->addNew();
    rs->field(0).setValue(name);
    for (int i = 0; i < others.size(); ++i)
        rs->field(i + 1).setValue(others[i]);
    rs->update();
}

// The names of a result, from its current row to its end.
inline QStringList namesOf(Recordset& rs, int column = 0)
{
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.field(column).value().toString();
    return names;
}

} // namespace quillory::test
