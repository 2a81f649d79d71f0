// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/CsvReader.h"

#include "store/ContactColumn.h"
#include "transfer/BirthdayNotation.h"
#include "transfer/ColumnLimit.h"
#include "transfer/CsvColumns.h"
#include "transfer/CsvRecords.h"
#include "transfer/ImportedText.h"
#include "transfer/TransferError.h"

#include <QStringDecoder>
#include <vector>

namespace quillory {

namespace {

// A byte-order mark belongs at the start of the file only, where the caller drops it; at the
// start of a value it is part of the value, so the decoder must not skip it there.
QString decode(const QByteArray& bytes, int line)
{
    // With Stateless, a character cut off at the end of the value is an error at once and is not
    // held back for more bytes.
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
        // The pairs go first; replacing the lone CR before them would turn one line break into
        // two.
        value.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        value.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    qsizetype apostrophes = 0;
    while (apostrophes < value.size() && value[apostrophes] == QLatin1Char('\''))
        ++apostrophes;
    // "'=1+2" becomes "=1+2" and "''=x" becomes "'=x", while "'tis" stays. The size test keeps a
    // value of nothing but apostrophes from being read past its end.
    if (apostrophes > 0 && apostrophes < value.size() &&
        QStringView(u"=+-@").contains(value[apostrophes]))
        value.remove(0, 1);
    return value;
}

// How the notes name a number that has no phone column, as the vCard reader names one by its
// types.
QString phoneLabel(int target)
{
    switch (target) {
    case CsvColumns::HomeFax:
        return QStringLiteral("Phone (home, fax)");
    case CsvColumns::WorkFax:
        return QStringLiteral("Phone (work, fax)");
    case CsvColumns::Pager:
        return QStringLiteral("Phone (pager)");
    default:
        return QStringLiteral("Phone (fax)");
    }
}

// Gives the place on the card for a value that is stored as it stands. Null sends readRow on to
// its other cases: the birthday, the Extra targets and Unknown.
QString* textColumn(ContactCard& card, int target)
{
    // The target itself is the index, so this order must follow ContactColumn from ColName to
    // ColNotes.
    QString* columns[] = {&card.name,    &card.phone,  &card.wphone, &card.mphone, &card.email,
                          &card.email2,  &card.street, &card.city,   &card.state,  &card.zip,
                          &card.country, &card.icq,    nullptr,      &card.notes};
    return target >= ColName && target <= ColNotes ? columns[target] : nullptr;
}

} // namespace

// Fills names_, targets_ and groups_ with one entry per header cell, so that readRow can use a
// field's position as the index in all three. Throws before any row is read if the header cannot
// give a contact its name.
CsvReader::CsvReader(const QByteArrayList& header, int line, ImportedContacts& into) : into_(into)
{
    bool named = false;
    for (const QByteArray& name : header) {
        names_ << decode(name, line).trimmed();
        const int target = CsvColumns::targetOf(names_.back());
        targets_.push_back(target);
        // A numbered group is tried only for a header CsvColumns does not know.
        groups_.push_back(target == CsvColumns::Unknown ? CsvGroups::columnOf(names_.back())
                                                        : std::nullopt);
        // A prefix, middle name or suffix alone is not enough to count as a name column.
        named = named || target == ColName || target == CsvColumns::FirstName ||
                target == CsvColumns::LastName;
    }
    if (!named)
        throw TransferError(line,
                            QStringLiteral("the first line names no column for the name (such as "
                                           "name, or first name and last name): this is neither a "
                                           "vCard file nor a CSV file whose header row names its "
                                           "columns"));
}

// Sorts the row's values onto the card or into local parts, then joins the parts, since their
// columns may come in any order. The plain columns come first, the groups after them, and last the
// name and the notes, which depend on what the steps before have left.
void CsvReader::readRow(const QByteArrayList& fields, int line)
{
    // Surplus fields pass while they are empty, as trailing separators make them. A row with too
    // few fields is accepted, and its missing columns count as empty.
    for (qsizetype i = targets_.size(); i < fields.size(); ++i) {
        if (!fields[i].isEmpty())
            throw TransferError(line, QStringLiteral("this line has %1 values, but the "
                                                     "first line names %2 columns")
                                          .arg(fields.size())
                                          .arg(targets_.size()));
    }
    ImportedContact contact;
    contact.line = line;
    ContactCard& card = contact.card;
    QString nameParts[5];
    QString birthParts[3];
    QString birthNames[3];
    QString street2;
    QString workAddress[6]; // street, street2, city, state, zip, country
    QStringList extras;
    for (qsizetype i = 0; i < fields.size() && i < qsizetype(targets_.size()); ++i) {
        const QString value = unguarded(decode(fields[i], line));
        // Checked here for each value, where the column's name is at hand for the message. Joining
        // can make a text longer, hence requireColumnsFit at the end.
        if (value.size() > maxValueLength)
            throw TransferError(line, QStringLiteral("the %1 value of this line is %2 characters "
                                                     "long; a contact's field holds at most %3")
                                          .arg(names_[i])
                                          .arg(value.size())
                                          .arg(maxValueLength));
        // An empty cell thus cannot wipe what another column of the same target gave, nor count as
        // unmapped.
        if (value.isEmpty())
            continue;
        const int target = targets_[size_t(i)];
        if (QString* column = textColumn(card, target)) {
            *column = value;
        } else if (target == ColBday) {
            readBirthday(value, line, contact);
        } else if (target >= CsvColumns::NamePrefix && target <= CsvColumns::NameSuffix) {
            // The index follows the order of Extra: LastName is 103, so it goes to place 3, after
            // prefix, first and middle name.
            nameParts[target - CsvColumns::NamePrefix] = value;
        } else if (target >= CsvColumns::BirthYear && target <= CsvColumns::BirthDay) {
            birthParts[target - CsvColumns::BirthYear] = value;
            birthNames[target - CsvColumns::BirthYear] = names_[i];
        } else if (target == CsvColumns::Street2) {
            street2 = value;
        } else if (target >= CsvColumns::Fax && target <= CsvColumns::Pager) {
            extras << phoneLabel(target) + QStringLiteral(": ") + value;
        } else if (target >= CsvColumns::WorkStreet && target <= CsvColumns::WorkCountry) {
            workAddress[target - CsvColumns::WorkStreet] = value;
        } else if (groups_[size_t(i)]) {
            rowGroups_.add(*groups_[size_t(i)], value, names_[i]);
        } else {
            ++into_.unmapped[names_[i]];
        }
    }
    // "12 Main St" and "Apt 4" become "12 Main St, Apt 4". This must come before applyTo, which
    // gives the address columns to a group only if they are empty.
    card.street = ImportedText::joinNonEmpty({card.street, street2}, QStringLiteral(", "));
    // Waits for the end of the row, since a whole birthday in any column goes before the three
    // parts.
    if (!birthParts[0].isEmpty() || !birthParts[1].isEmpty() || !birthParts[2].isEmpty())
        readBirthdayParts(birthParts, birthNames, line, contact);
    const QString work = ImportedText::joinNonEmpty(
        {ImportedText::joinNonEmpty({workAddress[0], workAddress[1]}, QStringLiteral(", ")),
         workAddress[2], workAddress[3], workAddress[4], workAddress[5]},
        QStringLiteral(", "));
    if (!work.isEmpty())
        extras << QStringLiteral("Address (work): ") + work;
    // Also clears rowGroups_ for the next row.
    rowGroups_.applyTo(card, extras, into_.unmapped);
    // The parts serve only when no full name was given: "Dr", "Ann" and "Lee" make "Dr Ann Lee",
    // without gaps for the missing ones.
    if (card.name.isEmpty())
        card.name = ImportedText::joinNonEmpty(
            QStringList(std::begin(nameParts), std::end(nameParts)), QStringLiteral(" "));
    // The row's own note stays first, and the extras follow, one to a line.
    if (!extras.isEmpty())
        card.notes =
            ImportedText::joinNonEmpty(QStringList{card.notes} + extras, QStringLiteral("\n"));
    ImportedText::tidy(card);
    requireColumnsFit(card, line);
    // A row without a name does not stop the import: its line is noted and the contact dropped.
    if (card.name.isEmpty())
        into_.namelessLines.push_back(line);
    else
        into_.contacts.push_back(std::move(contact));
}

void CsvReader::readBirthday(const QString& value, int line, ImportedContact& contact)
{
    const BirthdayNotation birthday = BirthdayNotation::parse(value);
    if (!birthday.ok)
        throw TransferError(line, QStringLiteral("the birthday \"%1\" is not a date this "
                                                 "program reads (such as 1980-03-05)")
                                      .arg(value));
    contact.card.birthday = birthday.date;
    contact.yearless = birthday.yearless;
}

// Ends in one of four ways: a whole date found in the day column, parts counted as unmapped, an
// exception, or a date made of the parts.
void CsvReader::readBirthdayParts(const QString parts[3], const QString names[3], int line,
                                  ImportedContact& contact)
{
    const QString& year = parts[0];
    const QString& month = parts[1];
    const QString& day = parts[2];
    // A "Birth Day" column without the other two may hold a whole date.
    const BirthdayNotation whole = BirthdayNotation::parse(day);
    if (year.isEmpty() && month.isEmpty() && whole.ok && whole.date.isValid() &&
        !contact.card.birthday.isValid()) {
        contact.card.birthday = whole.date;
        contact.yearless = whole.yearless;
        return;
    }
    if (month.isEmpty() || day.isEmpty() || contact.card.birthday.isValid()) {
        // A year or a month alone is no birthday, and a birthday column has given one.
        for (int i = 0; i < 3; ++i) {
            // Each part counts under its own header, so the report names the columns as the file
            // does.
            if (!parts[i].isEmpty())
                ++into_.unmapped[names[i]];
        }
        return;
    }
    // yearOk starts true because an empty year skips toInt(), which would otherwise set it.
    bool yearOk = true, monthOk = false, dayOk = false;
    const int yearNumber = year.isEmpty() ? 0 : year.trimmed().toInt(&yearOk);
    // A year the book cannot write as four digits would be stored as no date at all.
    yearOk = yearOk && yearNumber >= 0 && yearNumber <= 9999;
    // No year, or the year 0 some programs write for none: a birthday without a year.
    const bool yearless = yearNumber == 0;
    const QDate date(yearless ? BirthdayNotation::yearlessYear : yearNumber,
                     month.trimmed().toInt(&monthOk), day.trimmed().toInt(&dayOk));
    // yearOk has to be tested apart from the date: a year such as "abc" converts to 0 and would
    // pass for a birthday without a year, and 10000 makes a valid QDate.
    if (!yearOk || !monthOk || !dayOk || !date.isValid()) {
        QStringList given;
        for (int i = 0; i < 3; ++i) {
            // The message lists what the row holds, such as "Birth Year 1980, Birth Month 13,
            // Birth Day 5".
            if (!parts[i].isEmpty())
                given << names[i] + QLatin1Char(' ') + parts[i];
        }
        throw TransferError(line, QStringLiteral("the birthday given as %1 is not a date")
                                      .arg(given.join(QStringLiteral(", "))));
    }
    contact.card.birthday = date;
    contact.yearless = yearless;
}

// The first record becomes the header and the others go through readRow one by one. Contacts are
// offered to the sink along the way, so an error in a late row can come after earlier contacts
// were handed on.
ImportedContacts CsvReader::read(const QByteArray& bytes, const ContactSink& sink)
{
    ImportedContacts result;
    CsvRecords records(bytes, CsvRecords::separatorOf(bytes));
    QByteArrayList fields;
    int line = 0;
    if (!records.next(fields, line))
        throw TransferError(1, QStringLiteral("the file holds no header row"));
    // rows keeps a reference to result and writes there, so result must outlive it.
    CsvReader rows(fields, line, result);
    while (records.next(fields, line)) {
        rows.readRow(fields, line);
        result.handOn(sink, contactBatchSize);
    }
    // Offers what is left after the last row, with 1 in place of contactBatchSize.
    result.handOn(sink, 1);
    return result;
}

} // namespace quillory
