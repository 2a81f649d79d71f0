// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/CardState.h"
#include "session/ChangeResult.h"
#include "store/ContactCard.h"
#include "store/ContactRow.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace quillory {

// The card without its window: the connection to the book, the last lookup and the name it
// looked up, the contact on the card as it was shown, and the card's mode and flags. The record
// operations work on these and answer with how they ended; the book's refusals end there too.
class CardSession
{
public:
    enum class Lookup
    {
        Found,
        NotFound,
        // The book could not be read; the last lookup may be kept or replaced.
        Failed
    };
    // Both the user and another program changed a field (a column of pdata) since the card was
    // filled: true keeps the card's value, false the one in the book.
    using KeepCardValue = std::function<bool(int column, const QVariant& stored)>;

    // Opens the book and looks the search name up. The engine's reason when it failed.
    std::optional<QString> openBook(const QString& file);
    // A connection of its own again, so each lookup sees what other writers stored; a failure
    // keeps the one there was.
    void reconnect(const QString& file);
    // None before the book opened.
    Database* connection() const { return database_.get(); }
    Recordset* lookupResult() const { return contacts_.get(); }
    // The connection and the last lookup, failing as the engine would when there is none.
    Database& database() const;
    Recordset& contacts() const;

    // The name box's text as of its latest change; the browser lists what it matches.
    const QString& searchName() const { return searchName_; }
    void setSearchName(const QString& name) { searchName_ = name; }
    // The contacts whose names begin with the search name; literal when it is a stored name,
    // so that a '#' or '[' in it is one of its letters.
    Lookup lookUp(bool literal);
    // The contacts named exactly as the search name.
    Lookup lookUpExact();
    // The contacts named so, ignoring case, a wildcard in it being one of its letters.
    Lookup lookUpName(const QString& name);

    CardState& card() { return card_; }
    const CardState& card() const { return card_; }
    // The row of the book the card was last filled from or added as; 0 for none.
    qint64 cardContactId() const { return cardContactId_; }
    void setCardContactId(qint64 id) { cardContactId_ = id; }
    // The contact as the card was last filled with it, so that a save can tell what the user
    // changed on the card from what others changed in the book meanwhile.
    void rememberCard(const ContactRow& filled, const ContactCard& shown);
    const ContactRow& filledRow() const { return filledRow_; }
    const ContactCard& shownCard() const { return shownCard_; }

    // Stores the card as a new contact, unless the last lookup found one. On Added the card is
    // the new contact, looked up again by the search name, and addedRow() is it as stored.
    ChangeResult add(const ContactCard& card);
    const std::optional<ContactRow>& addedRow() const { return addedRow_; }
    // Writes what the user changed on the card into the contact the card shows, asking which
    // value stays where another program changed the same field. On Saved, savedRow() is the
    // contact as stored.
    ChangeResult save(const ContactCard& edited, const KeepCardValue& keepCardValue);
    Recordset& savedRow() const { return *saved_; }
    // Adds the card again as a new contact after another program deleted it; on Added the last
    // lookup is that contact alone.
    ChangeResult addAgain(const ContactCard& card);
    // Whether the contact the last lookup stands on may be deleted (MayDelete), before asking.
    ChangeResult checkDeletable() const;
    // Deletes the contact the last lookup stands on, and reads the lookup again.
    ChangeResult deleteCurrent();

private:
    std::optional<ChangeResult> refusalBeforeWriting() const;
    Database& bookToWrite();
    std::unique_ptr<Recordset> writeChanges(const ContactCard& edited,
                                            const KeepCardValue& keepCardValue);

    std::shared_ptr<Database> database_;
    std::unique_ptr<Recordset> contacts_;
    QString searchName_;
    CardState card_;
    qint64 cardContactId_ = 0;
    ContactRow filledRow_;
    ContactCard shownCard_;
    std::optional<ContactRow> addedRow_;
    std::unique_ptr<Recordset> saved_;
};

} // namespace quillory
