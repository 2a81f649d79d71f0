#include "transfer/CsvReader.h"

#include "store/ContactColumn.h"
#include "transfer/BirthdayText.h"
#include "transfer/ColumnLimit.h"
#include "transfer/CsvColumns.h"
#include "transfer/CsvRecords.h"
#include "transfer/TransferError.h"

#include <QStringDecoder>
#include <vector>

namespace quillory {

namespace {

// A byte-order mark belongs at the start of the file only, where the caller drops it; at the
// start of a value it is part of the value, so the decoder must not skip it there.
QString decode(const QByteArray& bytes, int line)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    if (utf8.hasError())
        throw TransferError(line, QStringLiteral("this line holds text that is not valid UTF-8; "
                                                 "save the file as UTF-8"));
    return text;
}

// The export puts an apostrophe before a value a spreadsheet would run as a formula, and also
// before one that itself opens with apostrophes and then = + - @; one apostrophe goes here.
// Line breaks inside a value become LF, as the card's notes keep them.
QString unguarded(QString value)
{
    if (value.contains(QLatin1Char('\r'))) {
        value.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        value.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    qsizetype apostrophes = 0;
    while (apostrophes < value.size() && value[apostrophes] == QLatin1Char('\''))
        ++apostrophes;
    if (apostrophes > 0 && apostrophes < value.size() &&
        QStringView(u"=+-@").contains(value[apostrophes]))
        value.remove(0, 1);
    return value;
}

QString* textColumn(ContactCard& card, int target)
{
    QString* columns[] = {&card.name,    &card.phone,  &card.wphone, &card.mphone, &card.email,
                          &card.email2,  &card.street, &card.city,   &card.state,  &card.zip,
                          &card.country, &card.icq,    nullptr,      &card.notes};
    return target >= ColName && target <= ColNotes ? columns[target] : nullptr;
}

} // namespace

CsvReader::CsvReader(const QByteArrayList& header, int line, ImportedContacts& into) : into_(into)
{
    bool named = false;
    for (const QByteArray& name : header) {
        names_ << decode(name, line).trimmed();
        targets_.push_back(CsvColumns::targetOf(names_.back()));
        named = named || targets_.back() == ColName || targets_.back() == CsvColumns::FirstName ||
                targets_.back() == CsvColumns::LastName;
    }
    if (!named)
        throw TransferError(line,
                            QStringLiteral("the first line names no column for the name (such as "
                                           "name, or first name and last name): this is neither a "
                                           "vCard file nor a CSV file whose header row names its "
                                           "columns"));
}

void CsvReader::readRow(const QByteArrayList& fields, int line)
{
    for (qsizetype i = targets_.size(); i < fields.size(); ++i) {
        if (!fields[i].isEmpty())
            throw TransferError(line, QStringLiteral("this line has %1 values, but the "
                                                     "first line names %2 columns")
                                          .arg(fields.size())
                                          .arg(targets_.size()));
    }
    ImportedContact contact;
    contact.line = line;
    QString nameParts[3];
    for (qsizetype i = 0; i < fields.size() && i < qsizetype(targets_.size()); ++i) {
        const QString value = unguarded(decode(fields[i], line));
        if (value.size() > maxValueLength)
            throw TransferError(line, QStringLiteral("the %1 value of this line is %2 characters "
                                                     "long; a contact's field holds at most %3")
                                          .arg(names_[i])
                                          .arg(value.size())
                                          .arg(maxValueLength));
        if (value.isEmpty())
            continue;
        const int target = targets_[size_t(i)];
        if (QString* column = textColumn(contact.card, target)) {
            *column = value;
        } else if (target == ColBday) {
            readBirthday(value, line, contact);
        } else if (target >= CsvColumns::FirstName && target <= CsvColumns::LastName) {
            nameParts[target - CsvColumns::FirstName] = value;
        } else {
            ++into_.unmapped[names_[i]];
        }
    }
    if (contact.card.name.isEmpty()) {
        QStringList parts;
        for (const QString& part : nameParts) {
            if (!part.isEmpty())
                parts << part;
        }
        contact.card.name = parts.join(QLatin1Char(' '));
    }
    requireColumnsFit(contact.card, line);
    if (contact.card.name.isEmpty())
        into_.namelessLines.push_back(line);
    else
        into_.contacts.push_back(std::move(contact));
}

void CsvReader::readBirthday(const QString& value, int line, ImportedContact& contact)
{
    const BirthdayText birthday = BirthdayText::parse(value);
    if (!birthday.ok)
        throw TransferError(line, QStringLiteral("the birthday \"%1\" is not a date this "
                                                 "program reads (such as 1980-03-05)")
                                      .arg(value));
    contact.card.birthday = birthday.date;
    contact.yearless = birthday.yearless;
}

ImportedContacts CsvReader::read(const QByteArray& bytes)
{
    ImportedContacts result;
    CsvRecords records(bytes, CsvRecords::separatorOf(bytes));
    QByteArrayList fields;
    int line = 0;
    if (!records.next(fields, line))
        throw TransferError(1, QStringLiteral("the file holds no header row"));
    CsvReader rows(fields, line, result);
    while (records.next(fields, line))
        rows.readRow(fields, line);
    return result;
}

} // namespace quillory
