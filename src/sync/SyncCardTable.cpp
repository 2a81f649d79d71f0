// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/SyncCardTable.h"

#include "store/Database.h"

namespace quillory {

// Reads and writes the sync's record of each server card in the table sync_card. Rows go in and
// out whole, with the agreed values stored as JSON text, while listing and removal find their row
// by href. The column numbers follow the order of the SELECT, so the two must be changed together.
std::vector<SyncCardRow> SyncCardTable::all()
{
    Statement select = book_.prepare(QStringLiteral(
        "SELECT href, contact_id, uid, etag, vcard, agreed, unlisted FROM sync_card"));
    std::vector<SyncCardRow> rows;
    while (select.step()) {
        SyncCardRow row;
        row.href = select.value(0).toString();
        row.contactId = select.integer(1);
        row.uid = select.value(2).toString();
        // NULL, not an empty text, marks a creation that is not confirmed; put writes it the same
        // way.
        row.pending = select.value(3).isNull();
        row.etag = select.textBytes(3).toByteArray();
        row.vcard = select.textBytes(4).toByteArray();
        row.agreed = SyncFields::fromJson(select.textBytes(5).toByteArray());
        row.unlisted = select.integer(6) != 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

void SyncCardTable::put(const SyncCardRow& row)
{
    // REPLACE deletes the conflicting row first, so a column left out here would lose its old
    // value.
    book_.execute(QStringLiteral("INSERT OR REPLACE INTO sync_card (href, contact_id, uid, etag, "
                                 "vcard, agreed, unlisted) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {row.href, row.contactId, row.uid, row.pending ? QVariant() : QVariant(row.etag),
                   row.vcard, QString::fromUtf8(row.agreed.toJson()), qint64(row.unlisted)});
}

void SyncCardTable::markListed(const QStringList& hrefs)
{
    Statement update =
        book_.prepare(QStringLiteral("UPDATE sync_card SET unlisted = 0 WHERE href = ?"));
    for (const QString& href : hrefs) {
        // The one prepared statement is reset after each href so it can be bound again; an href
        // without a row changes nothing.
        update.bind(1, href);
        update.step();
        update.reset();
    }
}

void SyncCardTable::remove(const QString& href)
{
    book_.execute(QStringLiteral("DELETE FROM sync_card WHERE href = ?"), {href});
}

} // namespace quillory
