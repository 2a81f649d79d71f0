// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Field.h"

#include "store/Recordset.h"

namespace quillory {

// Passes each call on to the recordset with the stored position; a Field keeps no value itself and
// must not outlive that recordset.
QVariant Field::value() const
{
    return recordset_->value(position_);
}

void Field::setValue(const QVariant& value)
{
    recordset_->setValue(position_, value);
}

QString Field::name() const
{
    return recordset_->fieldName(position_);
}

Field::Type Field::type() const
{
    return recordset_->fieldType(position_);
}

} // namespace quillory
