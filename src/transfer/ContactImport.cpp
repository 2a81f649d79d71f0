// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/ContactImport.h"

#include "store/Database.h"
#include "store/DbError.h"
#include "system/Absorb.h"
#include "system/DateTexts.h"
#include "transfer/ImportedText.h"
#include "transfer/TransferError.h"

#include <QHash>

namespace quillory {

namespace {

constexpr int progressEvery = 1000;

const QString insertSql = QStringLiteral(
    "INSERT INTO pdata (name, phone, wphone, mphone, email, email2, street, city, state, zip, "
    "country, icq, bday, notes, shbday, rmdate) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'0')");
const QString updateSql = QStringLiteral(
    "UPDATE pdata SET phone = ?2, wphone = ?3, mphone = ?4, email = ?5, email2 = ?6, "
    "street = ?7, city = ?8, state = ?9, zip = ?10, country = ?11, icq = ?12, bday = ?13, "
    "notes = ?14, shbday = ?15 WHERE id = ?16");

// Why the book refused, in the user's terms.
QString reason(const DbError& error)
{
    if (error.cause() == DbError::Cause::Busy)
        return QStringLiteral("the contact book is busy: another program kept it locked; try "
                              "again in a moment");
    if (error.cannotWrite())
        return QStringLiteral("the contact book cannot be written (read-only)");
    if (error.diskFull())
        return QStringLiteral("the disk is full");
    return QStringLiteral("the contact book refused it: %1").arg(QString::fromUtf8(error.what()));
}

// The day key of each birthday, made once per day of the year.
const QString& dayKeyOf(QHash<int, QString>& keys, QDate date)
{
    const int key = date.month() * 32 + date.day();
    auto found = keys.constFind(key);
    if (found == keys.constEnd())
        found = keys.insert(key, DateTexts::dayKey(date));
    return *found;
}

void bindCard(Statement& statement, const ContactCard& card, QHash<int, QString>& dayKeys)
{
    const QString* texts[] = {&card.name,  &card.phone,  &card.wphone,  &card.mphone,
                              &card.email, &card.email2, &card.street,  &card.city,
                              &card.state, &card.zip,    &card.country, &card.icq};
    // The card never writes a missing text: an empty box is the empty text.
    for (int i = 0; i < 12; ++i)
        statement.bindText(i + 1, *texts[i]);
    if (card.birthday.isValid()) {
        statement.bind(13, card.birthday);
        statement.bindText(15, dayKeyOf(dayKeys, card.birthday));
    } else {
        statement.bind(13, QVariant());
        statement.bindText(15, u"");
    }
    statement.bindText(14, card.notes);
}

// A name as it is compared: its case folded, composed (NFC) before and after, as folding may
// undo a composition.
QString nameKey(const QString& name)
{
    return ImportedText::composed(ImportedText::composed(name).toCaseFolded());
}

// A name known to the import: the first contact of that name in the book, and whether the file
// has named it already.
struct KnownName
{
    qint64 id = 0;
    bool inFile = false;
};

// Each name in the book, as compared, with the first contact of that name.
QHash<QString, KnownName> namesInBook(Database& database)
{
    QHash<QString, KnownName> names;
    Statement select = database.prepare(
        QStringLiteral("SELECT id, name FROM pdata WHERE name IS NOT NULL ORDER BY id"));
    while (select.step()) {
        const QString name = nameKey(select.value(1).toString());
        if (!names.contains(name))
            names.insert(name, {select.integer(0), false});
    }
    return names;
}

// Takes the book's write lock for the whole import. Throws TransferError.
void beginWriting(Database& database)
{
    try {
        // A large import touches far more of the table and its indexes than SQLite keeps in
        // memory by default; re-reading and re-writing those pages would cost more than the
        // inserts.
        absorb([&] { database.execute(QStringLiteral("PRAGMA cache_size = -65536")); });
        // Taking the write lock first means the wait for a busy book happens here, and the
        // names checked stay the names in the book until the commit.
        database.execute(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (const DbError& error) {
        throw TransferError(0, reason(error));
    }
}

} // namespace

ContactImport::Counts ContactImport::write(const std::vector<ImportedContact>& contacts,
                                           const Progress& progress)
{
    bool given = false;
    return write(
        [&] {
            const bool first = !given;
            given = true;
            return first ? std::span<const ImportedContact>(contacts)
                         : std::span<const ImportedContact>();
        },
        progress);
}

ContactImport::Counts ContactImport::write(const Batches& next, const Progress& progress)
{
    std::span<const ImportedContact> batch = next();
    std::shared_ptr<Database> database;
    try {
        database = Database::open(bookPath_);
    } catch (const DbError& error) {
        throw TransferError(0, QStringLiteral("cannot open the contact book %1: %2")
                                   .arg(bookPath_, QString::fromUtf8(error.what())));
    }
    beginWriting(*database);
    Counts counts;
    int line = 0;
    try {
        QHash<QString, KnownName> names = namesInBook(*database);
        Statement insert = database->prepare(insertSql);
        Statement update = database->prepare(updateSql);
        QHash<int, QString> dayKeys;
        int done = 0;
        for (; !batch.empty(); batch = next()) {
            for (const ImportedContact& contact : batch) {
                line = contact.line;
                const QString key = nameKey(contact.card.name);
                const auto known = names.find(key);
                if (known != names.end() && known->inFile) {
                    counts.repeatedLines.push_back(contact.line);
                } else if (known == names.end()) {
                    bindCard(insert, contact.card, dayKeys);
                    insert.step();
                    insert.reset();
                    names.insert(key, {database->lastInsertId(), true});
                    ++counts.added;
                } else if (replace_) {
                    bindCard(update, contact.card, dayKeys);
                    update.bind(16, known->id);
                    update.step();
                    update.reset();
                    known->inFile = true;
                    ++counts.replaced;
                } else {
                    known->inFile = true;
                    ++counts.skipped;
                }
                if (progress && ++done % progressEvery == 0)
                    progress(done);
            }
            line = 0;
        }
        database->execute(QStringLiteral("COMMIT"));
    } catch (const DbError& error) {
        // A failed statement may have ended the transaction itself; then there is none to end.
        absorb([&] { database->execute(QStringLiteral("ROLLBACK")); });
        throw TransferError(line, reason(error));
    } catch (...) {
        absorb([&] { database->execute(QStringLiteral("ROLLBACK")); });
        throw;
    }
    return counts;
}

} // namespace quillory
