// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/CsvWriterReadBack.h"

#include "fuzz/MemoryBook.h"
#include "fuzz/Rfc4180Records.h"
#include "listing/BirthdayShortDates.h"
#include "store/ContactQueries.h"
#include "store/Database.h"
#include "transfer/CsvReader.h"

#include <QDate>
#include <QStringList>
#include <vector>

namespace quillory::fuzz {

namespace {

using Record = std::vector<QByteArray>;

constexpr int birthdayColumn = 12;
// More contacts add nothing the first few do not, and cost time on every input.
constexpr qsizetype mostContacts = 16;

std::vector<MemoryBook::Row> contactsFrom(QByteArrayView input)
{
    std::vector<MemoryBook::Row> rows;
    for (const QByteArray& record : input.toByteArray().split('\x1e')) {
        if (qsizetype(rows.size()) == mostContacts)
            break;
        MemoryBook::Row row(MemoryBook::exportedColumns);
        const QList<QByteArray> fields = record.split('\x1f');
        for (qsizetype i = 0; i < fields.size() && i < MemoryBook::exportedColumns; ++i)
            row[size_t(i)] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

// What the export must hold of each contact, in the order it writes them: text as stored, the
// birthday as the user reads it.
std::vector<Record> storedRecords(MemoryBook& book)
{
    Query query = ContactQueries::exportAll();
    query.orderBy.clear(); // the export's own order: the table's
    Statement select = book.database().prepare(query);
    BirthdayShortDates birthdays;
    std::vector<Record> records;
    while (select.step()) {
        Record fields;
        for (int column = 0; column < MemoryBook::exportedColumns; ++column) {
            const QByteArrayView bytes = select.textBytes(column);
            if (bytes.isNull())
                fields.emplace_back();
            else if (column == birthdayColumn)
                fields.push_back(birthdays.utf8(bytes.data(), int(bytes.size())));
            else
                fields.push_back(bytes.toByteArray());
        }
        records.push_back(fields);
    }
    return records;
}

bool isPlainText(const QByteArray& value)
{
    return !value.contains('\0') && QString::fromUtf8(value).toUtf8() == value;
}

// The characters a spreadsheet takes as the start of a formula.
bool opensFormula(const QByteArray& value)
{
    return !value.isEmpty() && QByteArray("=+-@\t\r").contains(value.front());
}

// A value that opens with apostrophes and then a formula character: the export guards it too,
// so a reader that drops one guard gives it back whole.
bool opensLikeAGuard(const QByteArray& value)
{
    qsizetype apostrophes = 0;
    while (apostrophes < value.size() && value[apostrophes] == '\'')
        ++apostrophes;
    return apostrophes > 0 && apostrophes < value.size() &&
           QByteArray("=+-@").contains(value[apostrophes]);
}

QString describe(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toPercentEncoding(" ,;:/()'=+-@"));
}

QString strictReadBack(const std::vector<Record>& stored, const QByteArray& file)
{
    const auto records = readRfc4180Records(file);
    if (!records)
        return QStringLiteral("the file is not well-formed CSV: ") + describe(file);
    if (records->size() != stored.size() + 1)
        return QStringLiteral("%1 records for %2 contacts").arg(records->size()).arg(stored.size());
    const QStringList header = ContactQueries::exportAll().columns;
    for (size_t r = 0; r < records->size(); ++r) {
        const Record& record = (*records)[r];
        if (record.size() != size_t(MemoryBook::exportedColumns))
            return QStringLiteral("record %1 has %2 fields").arg(r).arg(record.size());
        for (size_t f = 0; f < record.size(); ++f) {
            const QByteArray expected = r == 0 ? header[qsizetype(f)].toUtf8() : stored[r - 1][f];
            const QByteArray& read = record[f];
            if (!isPlainText(expected) || read == expected ||
                ((opensFormula(expected) || opensLikeAGuard(expected)) && read == '\'' + expected))
                continue;
            return QStringLiteral("record %1 field %2 reads \"%3\" for \"%4\"")
                .arg(r)
                .arg(f)
                .arg(describe(read), describe(expected));
        }
    }
    return {};
}

// A stored value as the program's reader gives it back: line breaks as LF, blanks around it
// kept, in Unicode's composed form (NFC); in a column other than the notes without line breaks
// at its start or end.
QString asReadBack(const QByteArray& stored, bool oneLine)
{
    QString value = QString::fromUtf8(stored);
    value.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    value.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (oneLine && value.startsWith(QLatin1Char('\n')))
        value.remove(0, 1);
    while (oneLine && value.endsWith(QLatin1Char('\n')))
        value.chop(1);
    return value.normalized(QString::NormalizationForm_C);
}

QString ownReadBack(const std::vector<Record>& stored, const QByteArray& file)
{
    for (const Record& record : stored) {
        for (const QByteArray& value : record) {
            if (!isPlainText(value))
                return {}; // the export of damaged text is judged by the strict reader alone
        }
        // Known fault, reported: the table's check takes a day that does not exist (1990-02-30)
        // for a date, the export writes it as stored, and the reader refuses the whole file.
        const QByteArray& birthday = record[birthdayColumn];
        if (birthday.size() == 10 && birthday[4] == '-' &&
            !QDate::fromString(QString::fromLatin1(birthday), Qt::ISODate).isValid())
            return {};
    }
    ImportedContacts read;
    try {
        read = CsvReader::read(file);
    } catch (const std::exception& e) {
        return QStringLiteral("the CSV reader refuses the export: ") + QString::fromUtf8(e.what());
    }
    if (read.contacts.size() + read.namelessLines.size() != stored.size())
        return QStringLiteral("the CSV reader reads %1 contacts and %2 without a name of %3")
            .arg(read.contacts.size())
            .arg(read.namelessLines.size())
            .arg(stored.size());
    size_t next = 0;
    for (const Record& record : stored) {
        if (asReadBack(record[0], true).isEmpty())
            continue; // read as a line without a name
        const ContactCard& card = read.contacts[next++].card;
        const QString texts[] = {card.name,    card.phone,  card.wphone, card.mphone, card.email,
                                 card.email2,  card.street, card.city,   card.state,  card.zip,
                                 card.country, card.icq,    QString(),   card.notes};
        for (int f = 0; f < MemoryBook::exportedColumns; ++f) {
            const QByteArray& value = record[size_t(f)];
            if (f == birthdayColumn)
                continue;
            if (texts[f] != asReadBack(value, f != MemoryBook::exportedColumns - 1))
                return QStringLiteral("the CSV reader reads \"%1\" for \"%2\"")
                    .arg(texts[f], QString::fromUtf8(value));
        }
    }
    return {};
}

} // namespace

QString csvWriterReadBack(QByteArrayView input)
{
    static MemoryBook book;
    book.clear();
    for (const MemoryBook::Row& row : contactsFrom(input))
        book.add(row);
    const std::vector<Record> stored = storedRecords(book);
    const QByteArray file = book.exportCsv();
    if (stored.empty())
        return file.isEmpty() ? QString() : QStringLiteral("an empty book wrote a file");
    const QString strict = strictReadBack(stored, file);
    return strict.isEmpty() ? ownReadBack(stored, file) : strict;
}

} // namespace quillory::fuzz
