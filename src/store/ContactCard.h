// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace quillory {

class Recordset;

// What the card holds of one contact, in the form the book stores it. An invalid birthday is
// none: the book keeps no value and an empty day key.
struct ContactCard
{
    QString name, phone, wphone, mphone, email, email2, street, city, state, zip, country, icq;
    QDate birthday;
    QString notes;
    bool remind = false;

    bool operator==(const ContactCard& other) const = default;
};

// The value the card writes into one column of the lookup's list (the day key aside, which
// follows the birthday): the texts as they are, the birthday as a date or no value, the
// reminder as "1" or "0".
QVariant cardValue(const ContactCard& card, int column);
// A value the book holds, as the card would show it and then write it back: in the form
// cardValue gives, so that the two compare.
QVariant shownValue(int column, const QVariant& stored);

// Writes every column of the card into the row the result is adding or editing, in the order
// the book has always written them; dayKey is the birthday's month and day.
void writeContactCard(Recordset& row, const ContactCard& card, const QString& dayKey);
// Writes only the given columns, in that same order; a birthday brings its day key along.
void writeContactColumns(Recordset& row, const ContactCard& card, const QList<int>& columns,
                         const QString& dayKey);

} // namespace quillory
