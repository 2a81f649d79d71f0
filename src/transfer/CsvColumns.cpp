// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/CsvColumns.h"

#include "store/ContactColumn.h"

#include <QHash>

namespace quillory {

namespace {

// Matches a header cell of a CSV file to the number of what its column holds. targetOf reduces the
// header to lower-case letters and digits and looks that key up in the table built here. One int
// carries two enums: ContactColumn's values for the card's own fields, and CsvColumns::Extra for
// parts that are joined first or end in the notes. A header the table lacks gives Unknown, and
// CsvReader then tries it as a numbered group column.
QHash<QString, int> knownNames()
{
    // The names stand in the form of targetOf's key: lower case, letters and digits only. An entry
    // spelled "e-mail" would match nothing, while "email" serves both "Email" and "E-mail".
    // BirthDay has no entry, because the key of "Birth Day" is the same as that of "Birthday".
    const std::pair<int, const char*> names[] = {
        {ColName, "name"},
        {ColName, "fullname"},
        {ColName, "displayname"},
        {ColName, "formattedname"},
        {CsvColumns::NamePrefix, "nameprefix"},
        {CsvColumns::NamePrefix, "prefix"},
        {CsvColumns::NameSuffix, "namesuffix"},
        {CsvColumns::NameSuffix, "suffix"},
        {CsvColumns::FirstName, "firstname"},
        {CsvColumns::FirstName, "givenname"},
        {CsvColumns::MiddleName, "middlename"},
        {CsvColumns::MiddleName, "additionalname"},
        {CsvColumns::LastName, "lastname"},
        {CsvColumns::LastName, "surname"},
        {CsvColumns::LastName, "familyname"},
        {ColPhone, "phone"},
        {ColPhone, "homephone"},
        {ColPhone, "telephone"},
        {ColPhone, "phonenumber"},
        {ColPhone, "primaryphone"},
        {ColWPhone, "wphone"},
        {ColWPhone, "workphone"},
        {ColWPhone, "businessphone"},
        {ColWPhone, "officephone"},
        {ColMPhone, "mphone"},
        {ColMPhone, "mobilephone"},
        {ColMPhone, "mobile"},
        {ColMPhone, "cellphone"},
        {ColMPhone, "cell"},
        {ColMPhone, "mobilenumber"},
        {CsvColumns::Fax, "fax"},
        {CsvColumns::Fax, "faxnumber"},
        {CsvColumns::Fax, "otherfax"},
        {CsvColumns::HomeFax, "homefax"},
        {CsvColumns::WorkFax, "businessfax"},
        {CsvColumns::WorkFax, "workfax"},
        {CsvColumns::Pager, "pager"},
        {CsvColumns::Pager, "pagernumber"},
        {ColEmail, "email"},
        {ColEmail, "emailaddress"},
        {ColEmail, "email1"},
        {ColEmail, "primaryemail"},
        {ColEmail2, "email2"},
        {ColEmail2, "email2address"},
        {ColEmail2, "secondaryemail"},
        {ColStreet, "street"},
        {ColStreet, "address"},
        {ColStreet, "streetaddress"},
        {ColStreet, "homestreet"},
        {ColStreet, "homeaddress"},
        {CsvColumns::Street2, "homeaddress2"},
        {CsvColumns::Street2, "homestreet2"},
        {CsvColumns::Street2, "address2"},
        {CsvColumns::WorkStreet, "workaddress"},
        {CsvColumns::WorkStreet, "workstreet"},
        {CsvColumns::WorkStreet, "businessstreet"},
        {CsvColumns::WorkStreet, "businessaddress"},
        {CsvColumns::WorkStreet2, "workaddress2"},
        {CsvColumns::WorkStreet2, "businessstreet2"},
        {CsvColumns::WorkCity, "workcity"},
        {CsvColumns::WorkCity, "businesscity"},
        {CsvColumns::WorkState, "workstate"},
        {CsvColumns::WorkState, "businessstate"},
        {CsvColumns::WorkZip, "workzipcode"},
        {CsvColumns::WorkZip, "workpostalcode"},
        {CsvColumns::WorkZip, "businesspostalcode"},
        {CsvColumns::WorkCountry, "workcountry"},
        {CsvColumns::WorkCountry, "businesscountry"},
        {CsvColumns::WorkCountry, "businesscountryregion"},
        {ColCity, "city"},
        {ColCity, "homecity"},
        {ColCity, "town"},
        {ColState, "state"},
        {ColState, "region"},
        {ColState, "province"},
        {ColState, "homestate"},
        {ColZip, "zip"},
        {ColZip, "zipcode"},
        {ColZip, "postalcode"},
        {ColZip, "postcode"},
        {ColZip, "homepostalcode"},
        {ColZip, "homezipcode"},
        {ColCountry, "country"},
        {ColCountry, "homecountry"},
        {ColCountry, "countryregion"},
        {ColCountry, "homecountryregion"},
        {ColIcq, "icq"},
        {ColIcq, "icqnumber"},
        {ColBday, "bday"},
        {ColBday, "birthday"},
        {ColBday, "birthdate"},
        {ColBday, "dateofbirth"},
        {CsvColumns::BirthYear, "birthyear"},
        {CsvColumns::BirthMonth, "birthmonth"},
        {ColNotes, "notes"},
        {ColNotes, "note"},
        {ColNotes, "comments"},
    };
    QHash<QString, int> known;
    // insert() replaces the value of a key that is there already, so a name listed under two
    // targets would keep the later one.
    for (const auto& [target, name] : names)
        known.insert(QString::fromLatin1(name), target);
    return known;
}

} // namespace

// Builds two forms of the header in one pass: key drops whatever is no letter or digit, words
// keeps the gaps as blanks. "E-mail Address" gives the key "emailaddress" and so ColEmail. The
// gaps matter for the birth day test alone.
int CsvColumns::targetOf(const QString& header)
{
    // Built on the first call and only read afterwards.
    static const QHash<QString, int> known = knownNames();
    QString key;
    QString words;
    for (const QChar c : header.toLower()) {
        if (c.isLetterOrNumber())
            key += c;
        // simplified() below trims the blanks and folds runs of them, so "Birth-Day" and "Birth
        // Day" both compare as "birth day".
        words += c.isLetterOrNumber() ? c : QChar(QLatin1Char(' '));
    }
    // Thunderbird's "Birth Day" is the day of the month beside "Birth Month" and "Birth Year";
    // "Birthday" is the date.
    if (words.simplified() == QLatin1String("birth day"))
        return BirthDay;
    // An empty header, or one of signs alone, has an empty key and is Unknown too.
    return known.value(key, Unknown);
}

} // namespace quillory
