// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/SyncStore.h"

#include "store/ContactColumn.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/WriteTransaction.h"
#include "sync/LocalContacts.h"
#include "sync/SyncCardTable.h"
#include "sync/SyncFields.h"
#include "system/DateTexts.h"

#include <QTimeZone>

namespace quillory {

namespace {

// Keeps the sync's account, per-card state and kept conflicts in three tables of the book. The
// account table has at most one row (its id must be 1), so statements on it need no WHERE, and the
// token, last outcome and first-sync flag live in that row and go when it is deleted. A conflict
// is added with the user's value, then leaves through one of two resolvers, or with all other
// state when the account is forgotten. Tables are created only when missing, so a column added to
// these texts does not reach a book that already has them.
const char* const tables[] = {
    "CREATE TABLE IF NOT EXISTS sync_account ("
    " id INTEGER PRIMARY KEY CHECK (id = 1), url TEXT NOT NULL, user TEXT NOT NULL,"
    " address_book TEXT, password_command TEXT, pinned_fingerprint TEXT,"
    " interval_minutes INTEGER NOT NULL DEFAULT 15, vcard4 INTEGER NOT NULL DEFAULT 0,"
    " sync_token BLOB, outcome_at TEXT, outcome_status INTEGER, outcome_summary TEXT,"
    " outcome_paused INTEGER NOT NULL DEFAULT 0, first_sync_done INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS sync_card ("
    " href TEXT PRIMARY KEY, contact_id INTEGER UNIQUE, uid TEXT, etag BLOB, vcard BLOB,"
    " agreed TEXT, unlisted INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS sync_conflict ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, contact_id INTEGER NOT NULL, field TEXT NOT NULL,"
    " mine TEXT, theirs TEXT, at TEXT)",
};

// Stored times are UTC with milliseconds: 14:00 in a zone two hours ahead is written as
// 12:00:00.000Z.
QString utcText(const QDateTime& at)
{
    return at.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime utcTime(const QVariant& text)
{
    QDateTime at = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    // setTimeZone changes the zone and keeps the clock reading, so 12:00 stays 12:00 and no
    // conversion is made here.
    at.setTimeZone(QTimeZone::utc());
    return at;
}

// Clears the cards and conflicts but not the account row, which holds the token and outcome. The
// callers delete that row themselves, inside the transaction they have open, so no state of an old
// account is left beside a new one.
void forgetState(Database& book)
{
    book.execute(QStringLiteral("DELETE FROM sync_card"));
    book.execute(QStringLiteral("DELETE FROM sync_conflict"));
}

} // namespace

SyncStore::SyncStore(Database& book) : book_(book)
{
    for (const char* table : tables)
        book_.execute(QString::fromLatin1(table));
}

std::optional<SyncAccount> SyncStore::account()
{
    // The indexes below follow the order of this column list, so a column added in the middle
    // shifts the ones after it.
    Statement select = book_.prepare(
        QStringLiteral("SELECT url, user, address_book, password_command, pinned_fingerprint, "
                       "interval_minutes, vcard4 FROM sync_account"));
    if (!select.step())
        return std::nullopt;
    SyncAccount account;
    account.url = select.value(0).toString();
    account.user = select.value(1).toString();
    account.addressBook = select.value(2).toString();
    account.passwordCommand = select.value(3).toString();
    account.pinnedFingerprint = select.value(4).toString();
    account.intervalMinutes = int(select.integer(5));
    account.vcard4 = select.integer(6) != 0;
    return account;
}

void SyncStore::setAccount(const SyncAccount& account)
{
    // The old account is read inside the transaction that replaces it, so the comparison and the
    // writes belong together.
    WriteTransaction transaction(book_);
    const std::optional<SyncAccount> old = this->account();
    if (old && (old->url != account.url || old->user != account.user)) {
        forgetState(book_);
        // Deleting the row, not only changing it, drops the token, outcome and first-sync flag.
        // The UPDATE below then finds no row and the INSERT starts with the defaults.
        book_.execute(QStringLiteral("DELETE FROM sync_account"));
    }
    // Both statements below bind this list by position, so their columns must keep the same order;
    // the INSERT adds its id as a literal at the end.
    const QVariantList values{account.url,
                              account.user,
                              account.addressBook,
                              account.passwordCommand,
                              account.pinnedFingerprint,
                              qint64(account.intervalMinutes),
                              qint64(account.vcard4 ? 1 : 0)};
    // With the same URL and user the row is updated in place, so changing the interval from 15 to
    // 60 keeps the token and outcome. A count of 0 rows means there is no account yet, or it was
    // just deleted above.
    if (book_.execute(QStringLiteral("UPDATE sync_account SET url = ?, user = ?, address_book = ?, "
                                     "password_command = ?, pinned_fingerprint = ?, "
                                     "interval_minutes = ?, vcard4 = ?"),
                      values) == 0)
        book_.execute(QStringLiteral("INSERT INTO sync_account (url, user, address_book, "
                                     "password_command, pinned_fingerprint, interval_minutes, "
                                     "vcard4, id) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
                      values);
    transaction.commit();
}

void SyncStore::moveAccount(const QString& url, bool vcard4)
{
    // Does not go through setAccount, which would take the new URL for another account and forget
    // the cards.
    book_.execute(QStringLiteral("UPDATE sync_account SET url = ?, vcard4 = ?"),
                  {url, qint64(vcard4 ? 1 : 0)});
}

void SyncStore::removeAccount()
{
    WriteTransaction transaction(book_);
    forgetState(book_);
    book_.execute(QStringLiteral("DELETE FROM sync_account"));
    transaction.commit();
}

std::optional<SyncOutcome> SyncStore::lastOutcome()
{
    // An account that has not yet had an outcome stored has a NULL outcome_at and gives nullopt,
    // as does a book without an account.
    Statement select = book_.prepare(
        QStringLiteral("SELECT outcome_at, outcome_status, outcome_summary, outcome_paused "
                       "FROM sync_account WHERE outcome_at IS NOT NULL"));
    if (!select.step())
        return std::nullopt;
    return SyncOutcome{utcTime(select.value(0)), int(select.integer(1)), select.value(2).toString(),
                       select.integer(3) != 0};
}

void SyncStore::setOutcome(const SyncOutcome& outcome)
{
    // Without an account row this changes nothing, so an outcome that arrives after the account
    // was removed is not kept.
    book_.execute(QStringLiteral("UPDATE sync_account SET outcome_at = ?, outcome_status = ?, "
                                 "outcome_summary = ?, outcome_paused = ?"),
                  {utcText(outcome.at), qint64(outcome.status), outcome.summary,
                   qint64(outcome.paused ? 1 : 0)});
}

std::vector<SyncConflict> SyncStore::conflicts()
{
    // The name comes from the contact as it is now. The inner join leaves out conflicts whose
    // contact is no longer in pdata, and the ids put the list in the order the conflicts were
    // added.
    Statement select = book_.prepare(QStringLiteral(
        "SELECT c.id, c.contact_id, p.name, c.field, c.mine, c.theirs, c.at FROM sync_conflict c "
        "JOIN pdata p ON p.id = c.contact_id ORDER BY c.id"));
    std::vector<SyncConflict> found;
    while (select.step()) {
        found.push_back({select.integer(0), select.integer(1), select.value(2).toString(),
                         select.value(3).toString(), select.value(4).toString(),
                         select.value(5).toString(), utcTime(select.value(6))});
    }
    return found;
}

void SyncStore::addConflict(qint64 contactId, int field, const QString& mine, const QString& theirs)
{
    // Deleting and inserting gives the newer conflict a new id, and AUTOINCREMENT does not reuse
    // the old one. A keepMine or keepTheirs called with the old id therefore finds no row and
    // cannot settle the newer conflict. The field is stored by its label, which keepMine has to
    // turn back into a field.
    book_.execute(QStringLiteral("DELETE FROM sync_conflict WHERE contact_id = ? AND field = ?"),
                  {contactId, SyncFields::label(field)});
    book_.execute(QStringLiteral("INSERT INTO sync_conflict (contact_id, field, mine, theirs, at) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {contactId, SyncFields::label(field), mine, theirs,
                   utcText(QDateTime::currentDateTimeUtc())});
}

void SyncStore::keepMine(qint64 conflictId)
{
    // One transaction covers both steps, so the kept value is not dropped from the conflicts
    // unless it was also written to the contact.
    WriteTransaction transaction(book_);
    Statement select = book_.prepare(
        QStringLiteral("SELECT contact_id, field, mine FROM sync_conflict WHERE id = ?"));
    select.bind(1, conflictId);
    if (select.step()) {
        const int field = SyncFields::fieldOfLabel(select.value(1).toString());
        // A negative field means the label is not known, and nothing is written to the contact.
        if (field >= 0)
            LocalContacts(book_).writeField(select.integer(0), field, select.value(2).toString());
    }
    book_.execute(QStringLiteral("DELETE FROM sync_conflict WHERE id = ?"), {conflictId});
    transaction.commit();
}

void SyncStore::keepTheirs(qint64 conflictId)
{
    book_.execute(QStringLiteral("DELETE FROM sync_conflict WHERE id = ?"), {conflictId});
}

// Compares the contacts with the values last agreed on, without asking the server. With contacts
// 1, 2 and 3 and card rows for 1 (equal), 2 (different) and 4, it names 2 as changed, 3 as added
// and 4 as deleted.
QStringList SyncStore::localChanges()
{
    QStringList names;
    const std::map<qint64, SyncFields> contacts = LocalContacts(book_).all();
    // The map points into cards, which must not be changed while known is in use.
    std::map<qint64, const SyncCardRow*> known;
    const std::vector<SyncCardRow> cards = SyncCardTable(book_).all();
    for (const SyncCardRow& card : cards)
        known[card.contactId] = &card;
    for (const auto& [id, fields] : contacts) {
        const auto found = known.find(id);
        if (found == known.end() || found->second->agreed != fields)
            names << fields.name();
    }
    for (const SyncCardRow& card : cards) {
        // The contact is gone, so its name can only come from the agreed values.
        if (!contacts.contains(card.contactId))
            names << card.agreed.name();
    }
    return names;
}

QByteArray SyncStore::syncToken()
{
    Statement select = book_.prepare(QStringLiteral("SELECT sync_token FROM sync_account"));
    // No account and no stored token both give an empty array.
    return select.step() ? select.textBytes(0).toByteArray() : QByteArray();
}

bool SyncStore::firstSyncDone()
{
    Statement select = book_.prepare(QStringLiteral("SELECT first_sync_done FROM sync_account"));
    return select.step() && select.integer(0) != 0;
}

void SyncStore::setSyncToken(const QByteArray& token)
{
    // The token and the flag are set in one statement. The flag is separate, so a sync that ends
    // with an empty token still counts as the first one done.
    book_.execute(QStringLiteral("UPDATE sync_account SET sync_token = ?, first_sync_done = 1"),
                  {token});
}

} // namespace quillory
