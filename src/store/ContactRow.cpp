// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/ContactRow.h"

#include "store/ContactColumn.h"
#include "store/Recordset.h"

namespace quillory {

// Reads the columns in ContactColumn order, so that a column's enum value is also its index in
// values.
ContactRow ContactRow::read(Recordset& row)
{
    ContactRow read;
    read.values.reserve(ColShBday + 1);
    for (int column = ColName; column <= ColShBday; ++column)
        read.values << row.field(column).value();
    return read;
}

} // namespace quillory
