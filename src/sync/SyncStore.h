// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/SyncAccount.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace quillory {

class Database;

// A field where both sides changed the same value: the server's is on the card, the user's
// kept here until "Keep mine" puts it back (and the next sync uploads it) or "Keep theirs"
// lets it go.
struct SyncConflict
{
    qint64 id = 0;
    qint64 contactId = 0;
    QString contactName;
    QString field; // as the user knows it: "phone", "work phone", "e-mail" ...
    QString mine;
    QString theirs;
    QDateTime at; // UTC
};

// The sync's own tables in the book (made when first needed, beside pdata, which they never
// change): the account, per server card its href, ETag, UID, last vCard text and the values
// both sides last agreed on, and the kept conflicts.
class SyncStore final
{
public:
    explicit SyncStore(Database& book); // makes the tables when missing; throws DbError

    std::optional<SyncAccount> account();
    // Sets the account up; a different server URL or user forgets the old one's state (the
    // contacts stay).
    void setAccount(const SyncAccount& account);
    // The account's address book found at another URL (its collection moved): the state stays,
    // so the next run knows the cards it held (by UID) and stops for safety rather than start
    // afresh when the book there is another one.
    void moveAccount(const QString& url, bool vcard4);
    // Forgets the account and all its state; every contact stays.
    void removeAccount();

    std::optional<SyncOutcome> lastOutcome();
    void setOutcome(const SyncOutcome& outcome);

    std::vector<SyncConflict> conflicts();
    // Writes the user's value back on the card (only that field); the next sync uploads it.
    void keepMine(qint64 conflictId);
    void keepTheirs(qint64 conflictId);

    // Names of the contacts added, changed or deleted here since both sides last agreed.
    QStringList localChanges();

    // For the engine: the token of the last sync, and whether a first sync has ended.
    QByteArray syncToken();
    bool firstSyncDone();
    // Stores the token of a sync that has ended (which makes the first sync done).
    void setSyncToken(const QByteArray& token);
    // Keeps the local value of a field changed on both sides (one per contact and field: a
    // newer one replaces it).
    void addConflict(qint64 contactId, int field, const QString& mine, const QString& theirs);

private:
    Database& book_;
};

} // namespace quillory
