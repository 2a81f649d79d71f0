// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/Field.h"
#include "store/Query.h"

#include <memory>
#include <vector>

namespace quillory {

class Database;
class Statement;

// The rows of one query, read as they are visited: opening one stands on its first row without
// reading the rest, so the first match of a large book shows at once. The current row can be
// rewritten or deleted, and new rows added to the table behind the query.
class Recordset final
{
public:
    Recordset(std::shared_ptr<Database> database, Query query); // throws DbError
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool eof() const { return position_ >= rows_.size(); }
    // A row to read or write: not at the end, and not deleted.
    bool hasCurrent() const { return !eof() && !rows_[position_].deleted; }
    // The table's key of the current row, and of the row the last addNew() stored.
    qint64 currentId() const { return current().rowid; }
    qint64 lastAddedId() const { return lastAddedId_; }
    // The rows visited so far: the whole count after moveLast().
    int recordCount() const;

    void moveFirst();
    void moveLast();
    void moveNext();

    int fieldCount() const { return int(types_.size()); }
    Field field(int position) { return Field(*this, position); }

    // The book behind this result was opened read-only: it can be read but not written.
    bool isReadOnly() const;

    // addNew() or edit(), then field writes, then update() stores the row in one transaction.
    void addNew();
    void edit();
    void update();
    void deleteCurrent();
    // Runs the query again and stands on its first row.
    void requery();
    // Reads the rows not visited yet, so that this result holds no snapshot of the book any more.
    void finishReading() { fetchAll(); }

    QVariant value(int position) const;
    void setValue(int position, const QVariant& value);
    QString fieldName(int position) const;
    Field::Type fieldType(int position) const;

private:
    struct Row
    {
        qint64 rowid = 0;
        std::vector<QVariant> values;
        bool deleted = false;
    };
    enum class Mode
    {
        Browsing,
        Adding,
        Editing
    };

    void start();
    bool fetchRow();
    void fetchAll();
    Row& current();
    const Row& current() const;
    void checkPosition(int position) const;
    QVariant stored(int position, const QVariant& value) const;
    void insertBuffer();
    void updateBuffer();

    std::shared_ptr<Database> database_;
    Query query_;
    std::unique_ptr<Statement> select_;
    std::vector<Field::Type> types_;
    std::vector<QString> names_;
    std::vector<Row> rows_;
    size_t position_ = 0;
    bool exhausted_ = false;
    Mode mode_ = Mode::Browsing;
    std::vector<QVariant> buffer_;
    std::vector<bool> written_;
    qint64 lastAddedId_ = 0;
};

} // namespace quillory
