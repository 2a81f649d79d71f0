// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace quillory {

struct ContactCard;

// Google Contacts' numbered columns, in both its layouts: a group of columns for each phone,
// e-mail, address and IM account ("Phone 1 - Type" or "Phone 1 - Label", "Phone 1 - Value";
// "Address 1 - Street", "Address 1 - City" ...), whose type says what the values are. A value
// may hold several entries separated by " ::: ", each of the group's type. They map as vCard's
// types do: Home (or no type), Work and Mobile phones their columns, the first two e-mails, the
// first home or primary address (a type marked "* "), an ICQ account; what has no column left
// goes into the notes with its type.
class CsvGroups final
{
public:
    enum class Kind
    {
        Email,
        Phone,
        Address,
        Im
    };
    enum class Part
    {
        Type,
        Value,
        Formatted,
        Street,
        Extended,
        PoBox,
        City,
        Region,
        PostalCode,
        Country,
        Service
    };
    struct Column
    {
        Kind kind;
        int number;
        Part part;
    };

    // The group column a header names, if any.
    static std::optional<Column> columnOf(const QString& header);

    // One value of the row being read, with its column's header.
    void add(const Column& column, const QString& value, const QString& header);
    // Fills the card's empty columns from the row's groups in their order, adds what has no
    // column to extras and counts the values no column takes (an IM account of another
    // service) by their header. Then forgets the row.
    void applyTo(ContactCard& card, QStringList& extras, QMap<QString, int>& unmapped);

private:
    struct Group
    {
        QString parts[11];
        QString valueHeader;
    };
    struct Address
    {
        QStringList parts; // street, city, region, postal code, country
        QString type;
    };
    static std::vector<Address> addressesOf(const Group& group);
    // The first home or primary address takes the card's address columns if they are free,
    // else the first; the others go into the notes.
    static void applyAddresses(const std::vector<Address>& addresses, ContactCard& card,
                               QStringList& extras);
    static void applyPhones(const Group& group, ContactCard& card, QStringList& extras);
    static void applyEmails(const Group& group, ContactCard& card, QStringList& extras);
    static void applyIms(const Group& group, ContactCard& card, QStringList& extras,
                         QMap<QString, int>& unmapped);

    std::map<std::pair<Kind, int>, Group> groups_;
};

} // namespace quillory
