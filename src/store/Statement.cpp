// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Statement.h"

#include "store/DbError.h"
#include "store/Utf8Text.h"

#include <QDate>
#include <QStringEncoder>
#include <sqlite3.h>
#include <utility>

namespace quillory {

namespace {

// Wraps one prepared SQLite statement: the constructor compiles it, the bind methods fill its
// parameters, step() runs it, and the column readers serve the row step() has just reached. Before
// values are bound again after a step(), reset() must be called, or SQLite refuses the binding.
// Failures in preparing, binding and stepping are thrown as DbError; the column readers and
// reset() report none.
[[noreturn]] void fail(sqlite3* db, int rc)
{
    throw DbError::fromEngine(db, rc);
}

} // namespace

Statement::Statement(sqlite3* db, const QString& sql) : db_(db)
{
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt_, nullptr);
    // On an error SQLite leaves stmt_ null, so throwing here, which skips the destructor, leaks no
    // handle.
    if (rc != SQLITE_OK)
        fail(db_, rc);
}

Statement::~Statement()
{
    // A moved-from statement holds null, which SQLite accepts and ignores.
    sqlite3_finalize(stmt_);
}

// Moving the vector leaves the bytes of its buffers where they are, so texts bound by bindText()
// stay valid for the new owner.
Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)), texts_(std::move(other.texts_))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // The old handle goes before the buffers its bindings may point into are replaced.
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = std::exchange(other.stmt_, nullptr);
        texts_ = std::move(other.texts_);
    }
    return *this;
}

void Statement::bind(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    // In Qt 6 a QVariant holding a null QString is not itself null, so it is bound as empty text;
    // only a variant without a value becomes NULL.
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else if (value.typeId() == QMetaType::QDate) {
        const QByteArray iso = value.toDate().toString(Qt::ISODate).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, as the local array is gone when this
        // method returns.
        rc = sqlite3_bind_text(stmt_, index, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
    } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
               value.typeId() == QMetaType::Short || value.typeId() == QMetaType::Bool) {
        rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
    } else if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        rc =
            sqlite3_bind_text(stmt_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    } else {
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text(stmt_, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK)
        fail(db_, rc);
}

void Statement::bindText(int index, QStringView text)
{
    // Index 3 needs three buffers and uses slot 2. Growing the vector moves the QByteArray objects
    // but not their bytes, so earlier bindings keep pointing at valid memory.
    if (texts_.size() < size_t(index))
        texts_.resize(size_t(index));
    QByteArray& buffer = texts_[size_t(index - 1)];
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    // requiredSpace() is an upper bound; the truncate() that follows cuts the buffer to the bytes
    // really written, and its size is what gets bound.
    buffer.resize(utf8.requiredSpace(text.size()));
    buffer.truncate(utf8.appendToBuffer(buffer.data(), text) - buffer.data());
    // A lone surrogate: the encoder puts U+FFFD where bind() puts '?'.
    if (utf8.hasError())
        buffer = text.toUtf8();
    // The buffer stays as it is until this index is bound again.
    const int rc =
        sqlite3_bind_text(stmt_, index, buffer.constData(), int(buffer.size()), SQLITE_STATIC);
    if (rc != SQLITE_OK)
        fail(db_, rc);
}

void Statement::bindAll(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Leave the statement ready to run again, and report why this run failed.
    const DbError error = DbError::fromEngine(db_, rc);
    // The error was taken first because a further SQLite call may replace the connection's last
    // error.
    sqlite3_reset(stmt_);
    throw error;
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
    // sqlite3_reset() keeps the bindings; without this, a parameter not bound for the next run
    // would reuse its old value instead of being NULL.
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

QString Statement::declaredType(int column) const
{
    return QString::fromUtf8(sqlite3_column_decltype(stmt_, column));
}

bool Statement::isDate(int column) const
{
    const char* declared = sqlite3_column_decltype(stmt_, column);
    // An expression such as max(bday) has no declared type, so the pointer is null and the column
    // does not count as a date.
    return declared && sqlite3_stricmp(declared, "DATE") == 0;
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

QVariant Statement::value(int column) const
{
    // The type is asked for before textBytes(), whose conversion could change it.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, column);
    default:
        break;
    }
    const QString text = textFromUtf8(textBytes(column));
    if (isDate(column)) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        // Text in a DATE column that is no ISO date, such as "12/15/2026", is returned as text
        // rather than dropped.
        if (date.isValid())
            return date;
    }
    return text;
}

QByteArrayView Statement::textBytes(int column) const
{
    // The text first: asking for it may convert the value, and the size is the converted one.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QByteArrayView(bytes, sqlite3_column_bytes(stmt_, column));
}

} // namespace quillory
