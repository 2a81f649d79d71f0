// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeRemoteBook.h"
#include "store/ContactColumn.h"
#include "store/Database.h"
#include "support/TempProgramFolder.h"
#include "sync/LocalContacts.h"
#include "sync/ServerCard.h"
#include "sync/SyncEngine.h"
#include "sync/SyncFields.h"
#include "sync/SyncStore.h"
#include "sync/VCardPatch.h"
#include "system/DateTexts.h"

#include <gtest/gtest.h>

namespace quillory::test {

// Gives the sync tests two sides: a real database in a temporary program folder and a
// FakeRemoteBook in memory. The functions with "here" in their names write or read the book, those
// with "there" write or read the server's cards, and sync() runs the engine between the two. A
// change on one side reaches the other only through sync(), so the order of edits and syncs in a
// test decides what the engine sees. The helpers go through the same SyncFields on both sides,
// which person() fills with a name, a phone and an e-mail.
inline SyncFields person(const QString& name, const QString& phone = {}, const QString& email = {})
{
    SyncFields fields;
    fields.values[ColName] = name;
    fields.values[ColPhone] = phone;
    fields.values[ColEmail] = email;
    return fields;
}

// A real book with an account, and a server in memory.
class SyncFixture : public ::testing::Test
{
protected:
    // folder_ is declared before book_, so the folder exists when the database is opened in it,
    // and the fixture lets go of the book before the folder. The account has to be set here, as a
    // sync without one throws DbError.
    SyncFixture() : book_(Database::open(folder_.database()))
    {
        SyncAccount account;
        account.url = QStringLiteral("https://dav.example/book/");
        account.user = QStringLiteral("ann");
        SyncStore(*book_).setAccount(account);
    }

    Database& book() { return *book_; }
    SyncReport sync(bool forceDelete = false, bool dryRun = false)
    {
        // The braces take dryRun first, the reverse of this function's parameters. The engine is
        // made anew for each run, so what one sync remembers for the next has to be in the book or
        // on the server.
        return SyncEngine(*book_, server).run({dryRun, forceDelete});
    }

    qint64 addHere(const SyncFields& fields) { return LocalContacts(*book_).add(fields); }
    void editHere(qint64 id, int field, const QString& value)
    {
        // A column name can't be a bound parameter, so it goes into the SQL text, while the value
        // and the id are bound. The statement sets this one column and goes around LocalContacts.
        book_->execute(
            QStringLiteral("UPDATE pdata SET %1 = ? WHERE id = ?").arg(SyncFields::column(field)),
            {value, id});
    }
    void deleteHere(qint64 id)
    {
        book_->execute(QStringLiteral("DELETE FROM pdata WHERE id = ?"), {id});
    }
    std::map<qint64, SyncFields> here() { return LocalContacts(*book_).all(); }
    std::optional<SyncFields> hereNamed(const QString& name)
    {
        for (const auto& [id, fields] : here()) {
            if (fields.name() == name)
                return fields;
        }
        return std::nullopt;
    }
    qint64 idNamed(const QString& name)
    {
        // The map runs in id order, so of two contacts with the same name the lowest id is
        // returned, and 0 means none was found.
        for (const auto& [id, fields] : here()) {
            if (fields.name() == name)
                return id;
        }
        return 0;
    }

    QString addThere(const SyncFields& fields)
    {
        // The counter only goes up, so each card of a test gets its own uid and href: uid-1, then
        // uid-2.
        const QString uid = QStringLiteral("uid-%1").arg(++uids_);
        const QString href = server.hrefFor(uid);
        server.put(href, VCardPatch::newCard(fields, uid, server.vcard4));
        return href;
    }
    void editThere(const QString& href, int field, const QString& value)
    {
        // An unknown or empty href makes at() throw. The bytes are held by value, so they outlast
        // the put() that replaces the card.
        const QByteArray vcard = server.cards.at(href).vcard;
        SyncFields fields = ServerCard(vcard).fields();
        fields.values[field] = value;
        // The edit patches the existing card, so lines outside SyncFields stay as a phone wrote
        // them.
        server.put(href, VCardPatch::apply(vcard, fields));
    }
    // The map is built anew from the cards on each call, so a caller may erase cards on the server
    // while it walks the result.
    std::map<QString, SyncFields> there()
    {
        std::map<QString, SyncFields> cards;
        for (const auto& [href, card] : server.cards)
            cards.emplace(href, ServerCard(card.vcard).fields());
        return cards;
    }
    QString hrefNamed(const QString& name)
    {
        for (const auto& [href, fields] : there()) {
            if (fields.name() == name)
                return href;
        }
        return {};
    }
    std::optional<SyncFields> thereNamed(const QString& name)
    {
        const QString href = hrefNamed(name);
        // The fields are copied into the optional before the temporary map goes away.
        return href.isEmpty() ? std::nullopt : std::optional(there().at(href));
    }

    FakeRemoteBook server;

private:
    TempProgramFolder folder_;
    std::shared_ptr<Database> book_;
    int uids_ = 0;
};

} // namespace quillory::test
