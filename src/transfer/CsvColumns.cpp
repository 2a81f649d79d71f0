#include "transfer/CsvColumns.h"

#include "store/ContactColumn.h"

#include <QHash>

namespace quillory {

namespace {

QHash<QString, int> knownNames()
{
    const std::pair<int, const char*> names[] = {
        {ColName, "name"},
        {ColName, "fullname"},
        {ColName, "displayname"},
        {ColName, "formattedname"},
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
        {ColNotes, "notes"},
        {ColNotes, "note"},
        {ColNotes, "comments"},
    };
    QHash<QString, int> known;
    for (const auto& [target, name] : names)
        known.insert(QString::fromLatin1(name), target);
    return known;
}

} // namespace

int CsvColumns::targetOf(const QString& header)
{
    static const QHash<QString, int> known = knownNames();
    QString key;
    for (const QChar c : header.toLower()) {
        if (c.isLetterOrNumber())
            key += c;
    }
    return known.value(key, Unknown);
}

} // namespace quillory
