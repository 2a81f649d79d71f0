// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

namespace quillory {

class Recordset;

// One column of a result's current row, by its 0-based place in the query's column list.
class Field final
{
public:
    // The kinds a column reports.
    enum class Type
    {
        Long,
        Date,
        Text
    };

    Field(Recordset& recordset, int position) : recordset_(&recordset), position_(position) {}

    QVariant value() const;
    void setValue(const QVariant& value);
    QString name() const;
    Type type() const;

private:
    Recordset* recordset_;
    int position_;
};

} // namespace quillory
