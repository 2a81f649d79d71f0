#include "transfer/VCardExport.h"

#include "store/ContactCard.h"
#include "store/ContactQueries.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Statement.h"
#include "transfer/TransferError.h"

#include <QSaveFile>
#include <sqlite3.h>

namespace quillory {

namespace {

constexpr int progressEvery = 1000;
// What gathers before it goes to the file.
constexpr qsizetype pieceSize = 1 << 20;

// Straight from SQLite's bytes: a QVariant per cell would cost more than the writing.
ContactCard cardOf(sqlite3_stmt* row)
{
    auto text = [&](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                                 sqlite3_column_bytes(row, column));
    };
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

int countOf(sqlite3* db, const Query& query)
{
    Statement count(db,
                    Query{query.table, {QStringLiteral("count(*)")}, query.where, query.params, {}}
                        .selectText());
    count.bindAll(query.params);
    return count.step() ? int(count.integer(0)) : 0;
}

} // namespace

int VCardExport::write(const QString& path, const Progress& progress)
{
    QSaveFile file(path);
    int written = 0;
    try {
        const auto database = Database::open(bookPath_);
        // The Export command's rows, in the order the table keeps them.
        Query query = ContactQueries::exportAll();
        query.orderBy.clear();
        const int total = progress ? countOf(database->handle(), query) : 0;
        const QByteArray sql = query.selectText().toUtf8();
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(database->handle(), sql.constData(), -1, &row, nullptr) != SQLITE_OK)
            throw DbError(sqlite3_errmsg(database->handle()));
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalize(row, sqlite3_finalize);
        for (int i = 0; i < query.params.size(); ++i) {
            const QByteArray value = query.params[i].toString().toUtf8();
            sqlite3_bind_text(row, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        }
        const VCardWriter writer(version_);
        QByteArray buffer;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
            if (written == 0 && !file.open(QIODevice::WriteOnly))
                throw TransferError(
                    0, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
            writer.append(cardOf(row), buffer);
            if (buffer.size() >= pieceSize) {
                file.write(buffer);
                buffer.resize(0);
            }
            if (++written % progressEvery == 0 && progress)
                progress(written, total);
        }
        if (rc != SQLITE_DONE)
            throw DbError(sqlite3_errmsg(database->handle()));
        file.write(buffer);
    } catch (const DbError& error) {
        throw TransferError(0, QStringLiteral("cannot read the contact book %1: %2")
                                   .arg(bookPath_, QString::fromUtf8(error.what())));
    }
    if (written > 0 && !file.commit())
        throw TransferError(0, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return written;
}

} // namespace quillory
