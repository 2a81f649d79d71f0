// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariantList>

namespace quillory {

class Recordset;

// One contact's columns as the book held them when they were read: the lookup's sixteen, by
// their places in its column list, each value as the engine gave it.
struct ContactRow
{
    QVariantList values;

    // The current row of the result. Throws DbError when it has none.
    static ContactRow read(Recordset& row);

    bool operator==(const ContactRow& other) const = default;
};

} // namespace quillory
