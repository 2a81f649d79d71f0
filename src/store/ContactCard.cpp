// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/ContactCard.h"

#include "store/ContactColumn.h"
#include "store/Recordset.h"
#include "store/TextNumber.h"

namespace quillory {

namespace {

// The order the card has always written its columns in.
const QList<int> writingOrder{ColName,   ColPhone,  ColWPhone, ColMPhone, ColEmail,
                              ColEmail2, ColStreet, ColCity,   ColState,  ColCountry,
                              ColZip,    ColIcq,    ColBday,   ColNotes,  ColRmDate};

// An invalid date becomes an empty QVariant, so a card without a birthday compares equal to a
// column holding no value.
QVariant birthdayValue(QDate birthday)
{
    return birthday.isValid() ? QVariant(birthday) : QVariant();
}

} // namespace

QVariant cardValue(const ContactCard& card, int column)
{
    switch (column) {
    case ColName:
        return card.name;
    case ColPhone:
        return card.phone;
    case ColWPhone:
        return card.wphone;
    case ColMPhone:
        return card.mphone;
    case ColEmail:
        return card.email;
    case ColEmail2:
        return card.email2;
    case ColStreet:
        return card.street;
    case ColCity:
        return card.city;
    case ColState:
        return card.state;
    case ColZip:
        return card.zip;
    case ColCountry:
        return card.country;
    case ColIcq:
        return card.icq;
    case ColBday:
        return birthdayValue(card.birthday);
    case ColNotes:
        return card.notes;
    case ColRmDate:
        return card.remind ? QStringLiteral("1") : QStringLiteral("0");
    default:
        // The day key ends up here: it has no field on the card, and writeContactColumns takes it
        // as a separate argument.
        return {};
    }
}

QVariant shownValue(int column, const QVariant& stored)
{
    switch (column) {
    case ColBday:
        return birthdayValue(stored.toDate());
    case ColRmDate:
        // Whatever does not read as 1 counts as off, so an odd stored value is not mistaken for
        // the user's change.
        return numberFromText(stored.toString()) == 1 ? QStringLiteral("1") : QStringLiteral("0");
    default:
        // A null column turns into empty text and so equals an empty field on the card.
        return stored.toString();
    }
}

void writeContactCard(Recordset& row, const ContactCard& card, const QString& dayKey)
{
    writeContactColumns(row, card, writingOrder, dayKey);
}

void writeContactColumns(Recordset& row, const ContactCard& card, const QList<int>& columns,
                         const QString& dayKey)
{
    // Walking writingOrder instead of columns makes the caller's order and duplicates harmless:
    // {ColZip, ColName} still writes the name first.
    for (int column : writingOrder) {
        if (columns.contains(column))
            row.field(column).setValue(cardValue(card, column));
    }
    // writingOrder leaves ColShBday out, so the key is written only here, together with its
    // birthday; otherwise dayKey is ignored.
    if (columns.contains(ColBday))
        row.field(ColShBday).setValue(dayKey);
}

} // namespace quillory
