#include "fuzz/CsvWriterReadBack.h"

#include "fuzz/CsvRecords.h"
#include "output/BirthdayTexts.h"
#include "output/CsvWriter.h"
#include "store/ContactQueries.h"
#include "store/ContactSchema.h"

#include <QBuffer>
#include <QStringList>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace quillory::fuzz {

namespace {

constexpr int exportedColumns = 14;
constexpr int birthdayColumn = 12;
// More contacts add nothing the first few do not, and cost time on every input.
constexpr qsizetype mostContacts = 16;

using Row = std::vector<std::optional<QByteArray>>;

class Book final
{
public:
    Book()
    {
        sqlite3_open(":memory:", &db_);
        sqlite3_exec(db_, contactSchema, nullptr, nullptr, nullptr);
    }
    ~Book() { sqlite3_close(db_); }
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    void clear() { sqlite3_exec(db_, "DELETE FROM pdata", nullptr, nullptr, nullptr); }

    void add(const Row& row)
    {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db_,
                           "INSERT INTO pdata (name, phone, wphone, mphone, email, email2, "
                           "street, city, state, zip, country, icq, bday, notes) VALUES (?1, ?2, "
                           "?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                           "CASE WHEN ?13 = date(?13) THEN ?13 END, ?14)",
                           -1, &insert, nullptr);
        for (int column = 0; column < exportedColumns; ++column) {
            if (const auto& value = row[size_t(column)])
                sqlite3_bind_text(insert, column + 1, value->data(), int(value->size()),
                                  SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        sqlite3_finalize(insert);
    }

    // The export's own query, so the rows and columns are the ones the Export command writes.
    sqlite3_stmt* exportQuery()
    {
        sqlite3_stmt* select = nullptr;
        const QByteArray sql = ContactQueries::exportAll().selectText().toUtf8();
        sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &select, nullptr);
        return select;
    }

private:
    sqlite3* db_ = nullptr;
};

std::vector<Row> contactsFrom(QByteArrayView input)
{
    std::vector<Row> rows;
    for (const QByteArray& record : input.toByteArray().split('\x1e')) {
        if (qsizetype(rows.size()) == mostContacts)
            break;
        Row row(exportedColumns);
        const QList<QByteArray> fields = record.split('\x1f');
        for (qsizetype i = 0; i < fields.size() && i < exportedColumns; ++i)
            row[size_t(i)] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

// What the export holds of the current row: text as stored, the birthday as the user reads it.
std::vector<QByteArray> storedFields(sqlite3_stmt* select, BirthdayTexts& birthdays)
{
    std::vector<QByteArray> fields;
    for (int column = 0; column < exportedColumns; ++column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
        const int size = sqlite3_column_bytes(select, column);
        if (!bytes)
            fields.emplace_back();
        else if (column == birthdayColumn)
            fields.push_back(birthdays.utf8(bytes, size));
        else
            fields.emplace_back(bytes, size);
    }
    return fields;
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

QString describe(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toPercentEncoding(" ,;:/()'=+-@"));
}

} // namespace

QString csvWriterReadBack(QByteArrayView input)
{
    static Book book;
    book.clear();
    for (const Row& row : contactsFrom(input))
        book.add(row);

    std::vector<std::vector<QByteArray>> stored;
    BirthdayTexts birthdays;
    sqlite3_stmt* select = book.exportQuery();
    while (sqlite3_step(select) == SQLITE_ROW)
        stored.push_back(storedFields(select, birthdays));
    if (stored.empty()) {
        sqlite3_finalize(select);
        return {}; // an empty book writes no file at all
    }

    sqlite3_reset(select);
    sqlite3_step(select);
    CsvWriter writer(select);
    writer.appendHeader();
    do
        writer.appendRow();
    while (sqlite3_step(select) == SQLITE_ROW);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    const bool flushed = writer.flush(file, true);
    sqlite3_finalize(select);
    if (!flushed)
        return QStringLiteral("the writer could not write to memory");

    const auto records = readCsvRecords(file.data());
    if (!records)
        return QStringLiteral("the file is not well-formed CSV: ") + describe(file.data());
    if (records->size() != stored.size() + 1)
        return QStringLiteral("%1 records for %2 contacts").arg(records->size()).arg(stored.size());
    const QStringList header = ContactQueries::exportAll().columns;
    for (size_t r = 0; r < records->size(); ++r) {
        const std::vector<QByteArray>& record = (*records)[r];
        if (record.size() != size_t(exportedColumns))
            return QStringLiteral("record %1 has %2 fields").arg(r).arg(record.size());
        for (size_t f = 0; f < record.size(); ++f) {
            const QByteArray expected = r == 0 ? header[qsizetype(f)].toUtf8() : stored[r - 1][f];
            const QByteArray& read = record[f];
            if (!isPlainText(expected) || read == expected ||
                (opensFormula(expected) && read == '\'' + expected))
                continue;
            return QStringLiteral("record %1 field %2 reads \"%3\" for \"%4\"")
                .arg(r)
                .arg(f)
                .arg(describe(read), describe(expected));
        }
    }
    return {};
}

} // namespace quillory::fuzz
