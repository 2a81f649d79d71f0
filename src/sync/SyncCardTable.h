// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/SyncFields.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace quillory {

class Database;

// What the sync knows of one server card: where it is, the contact it is (a contact id no
// longer in the book: deleted here), its UID and ETag (none while its creation is not confirmed),
// the last text the server gave (or the one sent), and the values both sides last agreed on.
struct SyncCardRow
{
    QString href;
    qint64 contactId = 0;
    QString uid;
    QByteArray etag;
    bool pending = false; // created, not yet confirmed by the server
    QByteArray vcard;
    SyncFields agreed;
    // Written by the sync since the token it stored: the next listing must name it, and a card
    // it does not name was removed since (some servers leave a card out of the changes
    // altogether when it was both made and removed since the token).
    bool unlisted = false;
};

// The table sync_card (SyncStore makes it).
class SyncCardTable final
{
public:
    explicit SyncCardTable(Database& book) : book_(book) {}

    std::vector<SyncCardRow> all();
    // Adds the row, or replaces the one with its href or contact.
    void put(const SyncCardRow& row);
    void remove(const QString& href);
    // The cards a listing named: no longer waiting for one.
    void markListed(const QStringList& hrefs);

private:
    Database& book_;
};

} // namespace quillory
