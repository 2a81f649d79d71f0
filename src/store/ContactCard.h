#pragma once

#include <QDate>
#include <QString>

namespace quillory {

class Recordset;

// What the card holds of one contact, in the form the book stores it.
struct ContactCard
{
    QString name, phone, wphone, mphone, email, email2, street, city, state, zip, country, icq;
    QDate birthday;
    QString notes;
    bool remind = false;
};

// Writes every column of the card into the row the result is adding or editing, in the order
// the book has always written them; dayKey is the birthday's month and day.
void writeContactCard(Recordset& row, const ContactCard& card, const QString& dayKey);

} // namespace quillory
