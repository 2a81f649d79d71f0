#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace quillory {

// One prepared SQLite statement. Values cross as QVariant: text as QString, DATE columns as
// QDate (stored as yyyy-MM-dd text), integers as qint64, no value as a null QVariant.
class Statement final
{
public:
    Statement(sqlite3* db, const QString& sql); // throws DbError
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QVariant& value); // 1-based, as SQLite counts
    void bindAll(const QVariantList& values);

    // True while a row is available; false when the statement has run to its end.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    QString declaredType(int column) const;
    qint64 integer(int column) const;
    QVariant value(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace quillory
