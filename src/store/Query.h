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
};

} // namespace quillory
