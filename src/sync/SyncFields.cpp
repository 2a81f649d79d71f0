// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/SyncFields.h"

#include "store/ContactCard.h"
#include "store/ContactColumn.h"
#include "store/Statement.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quillory {

namespace {

// Turns a contact into fourteen text values and back, for a database row, a ContactCard and JSON.
// A value's place is the key throughout: this list gives each place its column name, which is also
// its JSON key, and labels gives the user's word for it, so both must keep the order of the Col
// constants. Birthdays from a row or a card pass through birthdayText(), so the same day gives the
// same text and the two compare equal.
const char* const columns[SyncFields::count] = {"name",    "phone",  "wphone", "mphone", "email",
                                                "email2",  "street", "city",   "state",  "zip",
                                                "country", "icq",    "bday",   "notes"};

const char* const labels[SyncFields::count] = {
    "name", "phone", "work phone", "mobile phone", "e-mail", "e-mail 2", "street",
    "city", "state", "zip",        "country",      "ICQ",    "birthday", "notes"};

// A value that is no date, null included, becomes the empty text; 5 March 1980 becomes
// "1980-03-05".
QString birthdayText(const QVariant& value)
{
    const QDate date = value.toDate();
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

} // namespace

SyncFields SyncFields::fromRow(const Statement& statement, int first)
{
    SyncFields fields;
    for (int field = 0; field < count; ++field) {
        const QVariant value = statement.value(first + field);
        fields.values[field] = field == ColBday ? birthdayText(value) : value.toString();
    }
    return fields;
}

SyncFields SyncFields::fromCard(const ContactCard& card)
{
    SyncFields fields;
    for (int field = 0; field < count; ++field) {
        const QVariant value = cardValue(card, field);
        fields.values[field] = field == ColBday ? birthdayText(value) : value.toString();
    }
    return fields;
}

ContactCard SyncFields::toCard() const
{
    const auto& v = values;
    // Filled by position, so the order here must follow the members of ContactCard. An empty or
    // malformed birthday gives an invalid QDate, which birthdayText() turns back into the empty
    // text.
    ContactCard card{v[ColName],
                     v[ColPhone],
                     v[ColWPhone],
                     v[ColMPhone],
                     v[ColEmail],
                     v[ColEmail2],
                     v[ColStreet],
                     v[ColCity],
                     v[ColState],
                     v[ColZip],
                     v[ColCountry],
                     v[ColIcq],
                     QDate::fromString(v[ColBday], Qt::ISODate),
                     v[ColNotes],
                     false};
    return card;
}

QByteArray SyncFields::toJson() const
{
    QJsonObject object;
    for (int field = 0; field < count; ++field)
        object.insert(column(field), values[field]);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

SyncFields SyncFields::fromJson(const QByteArray& json)
{
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    SyncFields fields;
    // A missing key, or a value that is not a string, leaves just that field empty.
    for (int field = 0; field < count; ++field)
        fields.values[field] = object.value(column(field)).toString();
    return fields;
}

QString SyncFields::column(int field)
{
    return QString::fromLatin1(columns[field]);
}

QString SyncFields::label(int field)
{
    return QString::fromLatin1(labels[field]);
}

// The match is exact, case included: "ICQ" gives 11, "icq" gives -1.
int SyncFields::fieldOfLabel(const QString& label)
{
    for (int field = 0; field < count; ++field) {
        if (label == QLatin1String(labels[field]))
            return field;
    }
    return -1;
}

bool SyncFields::isEmpty() const
{
    return std::all_of(values.begin(), values.end(), [](const QString& v) { return v.isEmpty(); });
}

} // namespace quillory
