// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quillory {

// One prepared SQLite statement, made by Database::prepare and used no longer than its
// connection. Values cross as QVariant: text as QString, DATE columns as QDate (stored as
// yyyy-MM-dd text), integers as qint64, no value as a null QVariant. The readers that go through
// a whole book at once take each value's bytes as SQLite keeps them instead, without a QVariant
// per cell.
class Statement final
{
public:
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // 1-based, as SQLite counts. A QByteArray is bound as its bytes, whatever they hold.
    void bind(int index, const QVariant& value);
    void bindAll(const QVariantList& values);
    // Text as UTF-8, the same bytes as bind() stores, without a QVariant or an allocation per
    // value: the statement converts it into a buffer it keeps for that index and reuses.
    void bindText(int index, QStringView text);

    // True while a row is available; false when the statement has run to its end.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    QString declaredType(int column) const;
    // A column declared DATE: its values are calendar dates kept as yyyy-MM-dd text.
    bool isDate(int column) const;
    qint64 integer(int column) const;
    QVariant value(int column) const;
    // The current row's value as UTF-8 bytes, without a copy: valid until the next step or
    // reset. A null view when the row holds no value there.
    QByteArrayView textBytes(int column) const;

private:
    friend class Database;
    Statement(sqlite3* db, const QString& sql); // throws DbError

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<QByteArray> texts_;
};

} // namespace quillory
