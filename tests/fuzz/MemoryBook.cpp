#include "fuzz/MemoryBook.h"

#include "output/CsvExport.h"
#include "store/ContactCard.h"
#include "store/ContactSchema.h"

#include <QBuffer>
#include <QDate>
#include <sqlite3.h>

namespace quillory::fuzz {

MemoryBook::MemoryBook()
{
    sqlite3_open(":memory:", &db_);
    sqlite3_exec(db_, contactSchema, nullptr, nullptr, nullptr);
}

MemoryBook::~MemoryBook()
{
    sqlite3_close(db_);
}

void MemoryBook::clear()
{
    sqlite3_exec(db_, "DELETE FROM pdata", nullptr, nullptr, nullptr);
}

void MemoryBook::add(const Row& row)
{
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db_,
                       "INSERT INTO pdata (name, phone, wphone, mphone, email, email2, street, "
                       "city, state, zip, country, icq, bday, notes) VALUES (?1, ?2, ?3, ?4, ?5, "
                       "?6, ?7, ?8, ?9, ?10, ?11, ?12, CASE WHEN ?13 = date(?13) THEN ?13 END, "
                       "?14)",
                       -1, &insert, nullptr);
    for (int column = 0; column < exportedColumns && column < int(row.size()); ++column) {
        if (const auto& value = row[size_t(column)])
            sqlite3_bind_text(insert, column + 1, value->data(), int(value->size()),
                              SQLITE_TRANSIENT);
    }
    sqlite3_step(insert);
    sqlite3_finalize(insert);
}

void MemoryBook::add(const ContactCard& card)
{
    Row row;
    for (const QString* text :
         {&card.name, &card.phone, &card.wphone, &card.mphone, &card.email, &card.email2,
          &card.street, &card.city, &card.state, &card.zip, &card.country, &card.icq})
        row.push_back(text->toUtf8());
    row.push_back(card.birthday.isValid()
                      ? std::optional(card.birthday.toString(Qt::ISODate).toUtf8())
                      : std::nullopt);
    row.push_back(card.notes.toUtf8());
    add(row);
}

QByteArray MemoryBook::exportCsv()
{
    CsvExport rows(db_);
    if (rows.empty())
        return {};
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    rows.write(file);
    return file.data();
}

} // namespace quillory::fuzz
