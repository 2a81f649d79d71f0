// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/VCardExport.h"

#include "store/AtomicFile.h"
#include "store/ContactCard.h"
#include "store/ContactQueries.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Utf8Text.h"
#include "transfer/TransferError.h"

namespace quillory {

namespace {

constexpr int progressEvery = 1000;
// What gathers before it goes to the file.
constexpr qsizetype pieceSize = 1 << 20;

// Straight from SQLite's bytes: a QVariant per cell would cost more than the writing.
ContactCard cardOf(const Statement& row)
{
    auto text = [&](int column) { return textFromUtf8(row.textBytes(column)); };
    ContactCard card;
    QString* texts[] = {&card.name,  &card.phone,  &card.wphone,  &card.mphone,
                        &card.email, &card.email2, &card.street,  &card.city,
                        &card.state, &card.zip,    &card.country, &card.icq};
    for (int column = 0; column < 12; ++column)
        *texts[column] = text(column);
    card.birthday = QDate::fromString(text(12), Qt::ISODate);
    card.notes = text(13);
    return card;
}

} // namespace

int VCardExport::write(const QString& path, const Progress& progress)
{
    AtomicFile file(path);
    auto cannotWrite = [&] {
        return TransferError(0, QStringLiteral("cannot write %1: %2").arg(path, file.failure()));
    };
    int written = 0;
    try {
        const auto database = Database::open(bookPath_);
        // The Export command's rows, in the order the table keeps them.
        Query query = ContactQueries::exportAll();
        query.orderBy.clear();
        const int total = progress ? database->count(query) : 0;
        Statement row = database->prepare(query);
        const VCardWriter writer(version_);
        QByteArray buffer;
        while (row.step()) {
            if (written == 0 && !file.openForWriting())
                throw cannotWrite();
            writer.append(cardOf(row), buffer);
            if (buffer.size() >= pieceSize) {
                // The first write that fails ends the export: the rest would fail as well.
                if (file.write(buffer) != buffer.size())
                    throw cannotWrite();
                buffer.resize(0);
            }
            if (++written % progressEvery == 0 && progress)
                progress(written, total);
        }
        if (written > 0 && file.write(buffer) != buffer.size())
            throw cannotWrite();
    } catch (const DbError& error) {
        throw TransferError(0, QStringLiteral("cannot read the contact book %1: %2")
                                   .arg(bookPath_, QString::fromUtf8(error.what())));
    }
    if (written > 0 && !file.commit())
        throw cannotWrite();
    return written;
}

} // namespace quillory
