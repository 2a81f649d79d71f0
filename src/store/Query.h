// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace quillory {

// A query on one table, kept in parts so that a result can write its rows back:
// SELECT columns FROM table [WHERE where] [ORDER BY orderBy], with where's '?' bound to params.
struct Query
{
    QString table;
    QStringList columns;
    QString where;
    QVariantList params;
    QString orderBy;

    // The statement's text; extraColumns go before the query's own columns.
    QString selectText(const QString& extraColumns = {}) const
    {
        QString sql = QStringLiteral("SELECT %1%2 FROM %3")
                          .arg(extraColumns, columns.join(QLatin1String(", ")), table);
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        if (!orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + orderBy;
        return sql;
    }
};

} // namespace quillory
