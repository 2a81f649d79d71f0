#include "transfer/VCardExport.h"

#include "store/ContactCard.h"
#include "store/ContactQueries.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Statement.h"
#include "transfer/TransferError.h"

#include <QSaveFile>

namespace quillory {

namespace {

constexpr int progressEvery = 1000;
// What gathers before it goes to the file.
constexpr qsizetype pieceSize = 1 << 20;

ContactCard cardOf(const Statement& row)
{
    auto text = [&](int column) { return row.value(column).toString(); };
    return {text(0),
            text(1),
            text(2),
            text(3),
            text(4),
            text(5),
            text(6),
            text(7),
            text(8),
            text(9),
            text(10),
            text(11),
            row.value(12).toDate(),
            text(13),
            false};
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
        Statement select(database->handle(), query.selectText());
        select.bindAll(query.params);
        const VCardWriter writer(version_);
        QByteArray buffer;
        while (select.step()) {
            if (written == 0 && !file.open(QIODevice::WriteOnly))
                throw TransferError(
                    0, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
            writer.append(cardOf(select), buffer);
            if (buffer.size() >= pieceSize) {
                file.write(buffer);
                buffer.resize(0);
            }
            if (++written % progressEvery == 0 && progress)
                progress(written, total);
        }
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
