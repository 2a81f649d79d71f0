// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Recordset.h"

#include "store/Database.h"
#include "store/DbError.h"
#include "store/Statement.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <utility>

namespace quillory {

namespace {

// Reads a query's rows into a cache as they are visited and writes changes back by rowid. Moving
// past the last cached row steps the statement once more; a position equal to the cache's size is
// the end. Changes pass through a buffer: addNew() or edit() prepares it, setValue() converts
// values into it, and update() writes the fields marked as written. Writes first read the
// remaining rows, which ends the select. Deleted rows stay cached with a flag, so positions do not
// shift. A column's type is settled here, once, from the statement.
Field::Type typeOf(const Statement& statement, int column)
{
    if (statement.isDate(column))
        return Field::Type::Date;
    if (statement.declaredType(column).startsWith(QLatin1String("INT"), Qt::CaseInsensitive))
        return Field::Type::Long;
    return Field::Type::Text;
}

} // namespace

Recordset::Recordset(std::shared_ptr<Database> database, Query query)
    : database_(std::move(database)), query_(std::move(query))
{
    // The row's own key comes first and is never shown to callers: writes find the row by it.
    select_ = std::make_unique<Statement>(database_->prepare(query_.selectText("rowid, ")));
    // Statement column 0 is the rowid, so field 0 is statement column 1.
    for (int i = 1; i < select_->columnCount(); ++i) {
        types_.push_back(typeOf(*select_, i));
        names_.push_back(select_->columnName(i));
    }
    start();
}

Recordset::~Recordset() = default;

void Recordset::start()
{
    rows_.clear();
    position_ = 0;
    exhausted_ = false;
    mode_ = Mode::Browsing;
    // SQLite accepts new bindings only on a statement that has been reset, so this comes before
    // bindAll().
    select_->reset();
    select_->bindAll(query_.params);
    fetchRow();
}

bool Recordset::fetchRow()
{
    // Stepping a reset statement would run the query from its first row again and cache the rows
    // twice.
    if (exhausted_)
        return false;
    if (!select_->step()) {
        exhausted_ = true;
        // Ends the read, so this result holds no snapshot of the file from now on.
        select_->reset();
        return false;
    }
    Row row;
    row.rowid = select_->integer(0);
    row.values.reserve(types_.size());
    for (size_t i = 0; i < types_.size(); ++i)
        row.values.push_back(select_->value(int(i) + 1));
    rows_.push_back(std::move(row));
    return true;
}

void Recordset::fetchAll()
{
    while (fetchRow()) {
    }
}

// With five rows read and two of them deleted, this gives 3.
int Recordset::recordCount() const
{
    const auto deleted =
        std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.deleted; });
    return int(rows_.size() - size_t(deleted));
}

void Recordset::moveFirst()
{
    if (rows_.empty())
        throw DbError("No current record.");
    // Any move drops an unfinished addNew() or edit(); its buffer is never written.
    mode_ = Mode::Browsing;
    position_ = 0;
}

void Recordset::moveLast()
{
    fetchAll();
    if (rows_.empty())
        throw DbError("No current record.");
    mode_ = Mode::Browsing;
    position_ = rows_.size() - 1;
}

void Recordset::moveNext()
{
    if (eof())
        throw DbError("No current record.");
    mode_ = Mode::Browsing;
    ++position_;
    // From the last of three cached rows the position becomes 3, and one more row is fetched. If
    // there is none, the position stays at 3 and eof() holds. Deleted rows are not skipped: the
    // position can land on one, and current() then throws.
    if (position_ == rows_.size())
        fetchRow();
}

Recordset::Row& Recordset::current()
{
    return const_cast<Row&>(std::as_const(*this).current());
}

const Recordset::Row& Recordset::current() const
{
    if (eof())
        throw DbError("No current record.");
    if (rows_[position_].deleted)
        throw DbError("Record is deleted.");
    return rows_[position_];
}

void Recordset::checkPosition(int position) const
{
    if (position < 0 || position >= fieldCount())
        throw DbError("Item not found in this collection.");
}

QVariant Recordset::value(int position) const
{
    checkPosition(position);
    // While adding or editing, reads see the pending values; after addNew() a field not yet set
    // reads as null, whatever default the table has.
    if (mode_ != Mode::Browsing)
        return buffer_[size_t(position)];
    return current().values[size_t(position)];
}

QString Recordset::fieldName(int position) const
{
    checkPosition(position);
    return names_[size_t(position)];
}

Field::Type Recordset::fieldType(int position) const
{
    checkPosition(position);
    return types_[size_t(position)];
}

// The value as the column keeps it: text columns take any value as its text (a number becomes
// its decimal digits), date columns a calendar date, number columns a whole number.
QVariant Recordset::stored(int position, const QVariant& value) const
{
    // Null is kept as null for every type, so a field can be cleared.
    if (value.isNull())
        return {};
    switch (types_[size_t(position)]) {
    case Field::Type::Date: {
        // A date with a time loses the time; text must be in ISO form, such as 2024-03-05.
        QDate date = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date()
                     : value.typeId() == QMetaType::QDate
                         ? value.toDate()
                         : QDate::fromString(value.toString(), Qt::ISODate);
        if (!date.isValid())
            throw DbError("Data type conversion error.");
        return date;
    }
    case Field::Type::Long: {
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        if (!ok)
            throw DbError("Data type conversion error.");
        return number;
    }
    default:
        return value.toString();
    }
}

void Recordset::setValue(int position, const QVariant& value)
{
    checkPosition(position);
    if (mode_ == Mode::Browsing)
        throw DbError("Update or CancelUpdate without AddNew or Edit.");
    // The conversion comes first: if it throws, the field keeps its old value and its mark.
    buffer_[size_t(position)] = stored(position, value);
    written_[size_t(position)] = true;
}

bool Recordset::isReadOnly() const
{
    return database_->isReadOnly();
}

void Recordset::addNew()
{
    // The position is left alone, so the row that was current is current again after update().
    buffer_.assign(types_.size(), QVariant());
    written_.assign(types_.size(), false);
    mode_ = Mode::Adding;
}

void Recordset::edit()
{
    const Row& row = current();
    buffer_ = row.values;
    written_.assign(types_.size(), false);
    mode_ = Mode::Editing;
}

void Recordset::update()
{
    if (mode_ == Mode::Browsing)
        throw DbError("Update or CancelUpdate without AddNew or Edit.");
    // Finish reading first: the write then never runs beside an unfinished read of the same
    // rows, and this result keeps no old snapshot that would refuse it.
    const Mode mode = std::exchange(mode_, Mode::Browsing);
    fetchAll();
    if (mode == Mode::Adding)
        insertBuffer();
    else
        updateBuffer();
}

// The new row goes to the table but not into the cached rows; requery() is needed to see it here,
// if the query matches it.
void Recordset::insertBuffer()
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (size_t i = 0; i < buffer_.size(); ++i) {
        if (!written_[i])
            continue; // the table's defaults fill what was not written
        // Buffer and query columns share one index, so each entry in the query's columns must name
        // exactly one table column.
        columns << query_.columns[qsizetype(i)];
        marks << QStringLiteral("?");
        values << buffer_[i];
    }
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(query_.table)
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(query_.table, columns.join(QLatin1String(", ")),
                                       marks.join(QLatin1String(", ")));
    database_->execute(sql, values);
    lastAddedId_ = database_->lastInsertId();
}

void Recordset::updateBuffer()
{
    Row& row = current();
    QStringList assignments;
    QVariantList values;
    for (size_t i = 0; i < buffer_.size(); ++i) {
        if (!written_[i])
            continue;
        assignments << query_.columns[qsizetype(i)] + QStringLiteral(" = ?");
        values << buffer_[i];
    }
    // An edit() with no field set runs no statement.
    if (assignments.isEmpty())
        return;
    // The rowid is bound last, to match the closing mark: two written fields a and b give "SET a =
    // ?, b = ? WHERE rowid = ?".
    values << row.rowid;
    const int changed = database_->execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                               .arg(query_.table, assignments.join(", ")),
                                           values);
    if (changed == 0) {
        // Another connection deleted the row since it was read.
        row.deleted = true;
        throw DbError("Record is deleted.");
    }
    // The cache takes the converted values, so later reads agree with what was written without
    // running the query again.
    row.values = buffer_;
}

void Recordset::deleteCurrent()
{
    current(); // there must be a row to delete
    mode_ = Mode::Browsing;
    fetchAll();
    // The reference is taken only after fetchAll(), because adding rows to the vector can move
    // them in memory.
    Row& row = rows_[position_];
    database_->execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(query_.table),
                       {row.rowid});
    // Set after the statement, so a delete that throws leaves the row usable.
    row.deleted = true;
}

void Recordset::requery()
{
    start();
}

} // namespace quillory
