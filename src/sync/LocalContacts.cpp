// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/LocalContacts.h"

#include "store/ContactColumn.h"
#include "store/Database.h"
#include "system/DateTexts.h"

#include <QStringList>

namespace quillory {

namespace {

// Reads and writes the contacts in pdata as SyncFields. change() and remove() take the fields as
// the caller read them earlier and act only if the row still holds the same. No transaction is
// opened here, so that check and the writes after it form one unit only within a transaction the
// caller holds.
const QString selectAll = QStringLiteral(
    "SELECT id, name, phone, wphone, mphone, email, email2, street, city, state, zip, country, "
    "icq, bday, notes FROM pdata");

// A value as a column takes it: a birthday a date or no value, texts as they are.
QVariant stored(int field, const QString& value)
{
    if (field != ColBday)
        return value;
    // "2026-12-15" becomes a QDate; an empty or malformed text becomes a variant without a value.
    const QDate date = QDate::fromString(value, Qt::ISODate);
    return date.isValid() ? QVariant(date) : QVariant();
}

QString dayKeyOf(const QString& birthday)
{
    const QDate date = QDate::fromString(birthday, Qt::ISODate);
    // Without a valid date the key is an empty text, where stored() gives no value.
    return date.isValid() ? DateTexts::dayKey(date) : QString(QLatin1String(""));
}

} // namespace

std::map<qint64, SyncFields> LocalContacts::all()
{
    Statement select = book_.prepare(selectAll);
    std::map<qint64, SyncFields> contacts;
    // Column 0 is the id, so the fields are read from column 1 on.
    while (select.step())
        contacts.emplace(select.integer(0), SyncFields::fromRow(select, 1));
    return contacts;
}

std::optional<SyncFields> LocalContacts::read(qint64 id)
{
    Statement select = book_.prepare(selectAll + QStringLiteral(" WHERE id = ?"));
    select.bind(1, id);
    if (!select.step())
        return std::nullopt;
    return SyncFields::fromRow(select, 1);
}

qint64 LocalContacts::add(const SyncFields& fields)
{
    QStringList columns;
    QVariantList values;
    for (int field = 0; field < SyncFields::count; ++field) {
        columns << SyncFields::column(field);
        values << stored(field, fields.values[field]);
    }
    // These two columns are no sync fields; their values must be appended in the same order.
    columns << QStringLiteral("shbday") << QStringLiteral("rmdate");
    values << dayKeyOf(fields.values[ColBday]) << QStringLiteral("0");
    // One mark for each value: three values give "?,?,?," and chopped(1) drops the last comma.
    const QString marks = QStringLiteral("?,").repeated(values.size()).chopped(1);
    book_.execute(QStringLiteral("INSERT INTO pdata (%1) VALUES (%2)")
                      .arg(columns.join(QLatin1Char(',')), marks),
                  values);
    return book_.lastInsertId();
}

bool LocalContacts::change(qint64 id, const SyncFields& read, const SyncFields& wanted)
{
    // A contact deleted meanwhile reads as nullopt, which equals no fields, so it fails here like
    // an edited one, before anything is written.
    if (this->read(id) != read)
        return false;
    for (int field = 0; field < SyncFields::count; ++field) {
        // Equal fields are left alone; if none differ, nothing is written and the result is still
        // true.
        if (wanted.values[field] != read.values[field])
            writeField(id, field, wanted.values[field]);
    }
    return true;
}

bool LocalContacts::remove(qint64 id, const SyncFields& read)
{
    // A contact edited since it was read is kept, and false tells the caller so.
    if (this->read(id) != read)
        return false;
    book_.execute(QStringLiteral("DELETE FROM pdata WHERE id = ?"), {id});
    return true;
}

void LocalContacts::writeField(qint64 id, int field, const QString& value)
{
    // shbday is derived from the birthday, so both change in one UPDATE and cannot disagree.
    if (field == ColBday) {
        book_.execute(QStringLiteral("UPDATE pdata SET bday = ?, shbday = ? WHERE id = ?"),
                      {stored(field, value), dayKeyOf(value), id});
        return;
    }
    // A column name cannot be a bound parameter, so it is put into the SQL text, while the value
    // stays bound.
    book_.execute(
        QStringLiteral("UPDATE pdata SET %1 = ? WHERE id = ?").arg(SyncFields::column(field)),
        {value, id});
}

} // namespace quillory
