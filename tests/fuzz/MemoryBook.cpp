// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/MemoryBook.h"

#include "listing/ContactCsvRows.h"
#include "store/ContactCard.h"
#include "store/ContactSchema.h"
#include "store/Database.h"

#include <QBuffer>
#include <QDate>
#include <QVariant>

namespace quillory::fuzz {

MemoryBook::MemoryBook() : database_(Database::open(QStringLiteral(":memory:")))
{
    // The program's own schema, a statement at a time. Its comments go first, as they may hold
    // a semicolon; it has no trigger and no text with a semicolon or "--" in it, so each
    // statement then ends at a semicolon.
    QStringList lines = QString::fromUtf8(contactSchema).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.section(QLatin1String("--"), 0, 0);
    for (const QString& statement : lines.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
        if (!statement.trimmed().isEmpty())
            database_->execute(statement);
    }
}

void MemoryBook::clear()
{
    database_->execute(QStringLiteral("DELETE FROM pdata"));
}

void MemoryBook::add(const Row& row)
{
    QVariantList values(exportedColumns);
    for (int column = 0; column < exportedColumns && column < int(row.size()); ++column) {
        // The bytes as they are, damaged text among them: a null QVariant stores no value.
        if (const auto& value = row[size_t(column)])
            values[column] = *value;
    }
    database_->execute(QStringLiteral("INSERT INTO pdata (name, phone, wphone, mphone, email, "
                                      "email2, street, city, state, zip, country, icq, bday, "
                                      "notes) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                                      "?11, ?12, CASE WHEN ?13 = date(?13) THEN ?13 END, ?14)"),
                       values);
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
    ContactCsvRows rows(*database_);
    if (rows.empty())
        return {};
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    rows.write(file);
    return file.data();
}

} // namespace quillory::fuzz
