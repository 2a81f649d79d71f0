// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/CardSession.h"

#include "store/CardChanges.h"
#include "store/ContactQueries.h"
#include "store/DbError.h"
#include "store/LikePattern.h"
#include "store/WriteTransaction.h"
#include "system/Absorb.h"
#include "system/DateTexts.h"

#include <map>

namespace quillory {

namespace {

using Outcome = ChangeResult::Outcome;

ChangeResult refusalOf(const DbError& error)
{
    switch (error.cause()) {
    case DbError::Cause::ReadOnly:
        return {Outcome::RefusedReadOnly, {}};
    case DbError::Cause::Busy:
        return {Outcome::RefusedBusy, {}};
    case DbError::Cause::Other:
        break;
    }
    return {Outcome::Failed, QString::fromUtf8(error.what())};
}

QString dayKeyOf(QDate birthday)
{
    return birthday.isValid() ? DateTexts::dayKey(birthday) : QString();
}

// The contacts named exactly so, ignoring case; a wildcard in the name is one of its letters.
Query sameName(const QString& name)
{
    return ContactQueries::exactLookup(LikePattern::escape(name));
}

// The contact's row as the book holds it now, none when it has left the book. Read to its end,
// so no snapshot of the book is held while the user is asked about it.
std::optional<ContactRow> currentRow(Database& book, const Query& query)
{
    const auto rows = book.openRecordset(query);
    if (rows->eof())
        return std::nullopt;
    return ContactRow::read(*rows);
}

} // namespace

std::optional<QString> CardSession::openBook(const QString& file)
{
    try {
        database_ = Database::open(file);
        contacts_ = database_->openRecordset(ContactQueries::prefixLookup(searchName_));
    } catch (const DbError& error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

void CardSession::reconnect(const QString& file)
{
    absorb([&] { database_ = Database::open(file); });
}

Database& CardSession::database() const
{
    if (!database_)
        throw DbError("The contact book is not open.");
    return *database_;
}

Recordset& CardSession::contacts() const
{
    if (!contacts_)
        throw DbError("No lookup has run.");
    return *contacts_;
}

// A failed query keeps the last lookup, and whether it found anyone is asked of that one.
CardSession::Lookup CardSession::lookUp(bool literal)
{
    absorb([&] {
        contacts_ =
            database().openRecordset(literal ? ContactQueries::prefixLookupLiteral(searchName_)
                                             : ContactQueries::prefixLookup(searchName_));
    });
    bool found = false;
    absorb([&] { found = contacts_ && !contacts_->eof(); });
    return found ? Lookup::Found : Lookup::NotFound;
}

CardSession::Lookup CardSession::lookUpExact()
{
    Lookup result = Lookup::Failed;
    absorb([&] {
        contacts_ = database().openRecordset(ContactQueries::exactLookup(searchName_));
        result = contacts_->eof() ? Lookup::NotFound : Lookup::Found;
    });
    return result;
}

CardSession::Lookup CardSession::lookUpName(const QString& name)
{
    Lookup result = Lookup::Failed;
    absorb([&] {
        contacts_ = database().openRecordset(sameName(name));
        result = contacts_->eof() ? Lookup::NotFound : Lookup::Found;
    });
    return result;
}

void CardSession::rememberCard(const ContactRow& filled, const ContactCard& shown)
{
    filledRow_ = filled;
    shownCard_ = shown;
}

// Without a book the commands say so rather than seem to work; a book the user may only read
// is said before anything is asked or tried.
std::optional<ChangeResult> CardSession::refusalBeforeWriting() const
{
    if (!database_ || !contacts_)
        return ChangeResult{Outcome::NoBook, {}};
    if (contacts_->isReadOnly())
        return ChangeResult{Outcome::RefusedReadOnly, {}};
    return std::nullopt;
}

ChangeResult CardSession::checkDeletable() const
{
    return refusalBeforeWriting().value_or(ChangeResult{Outcome::MayDelete, {}});
}

// The card's connection, ready to write: a lookup still being read would hold on to the book
// as it was then, and a write from there fails once another program has written since.
Database& CardSession::bookToWrite()
{
    contacts().finishReading();
    return database();
}

ChangeResult CardSession::add(const ContactCard& card)
{
    if (!database_ || !contacts_)
        return {Outcome::NoBook, {}};
    if (!contacts_->eof())
        return {Outcome::FoundAlready, {}};
    if (const auto refusal = refusalBeforeWriting())
        return *refusal;
    std::optional<qint64> added;
    try {
        Database& book = bookToWrite();
        // The name is looked up again as the row is added, in one step: another program may
        // have added it since the card's lookup found nobody.
        WriteTransaction transaction(book);
        const auto rows = book.openRecordset(sameName(card.name));
        if (rows->eof()) {
            rows->addNew();
            writeContactCard(*rows, card, dayKeyOf(card.birthday));
            rows->update();
            added = rows->lastAddedId();
            transaction.commit();
        }
    } catch (const DbError& error) {
        return refusalOf(error);
    }
    if (!added)
        return {Outcome::AddedMeanwhile, {}};
    // The contact is in the book now: whatever fails from here, the card never adds it twice.
    cardContactId_ = *added;
    card_.contactAdded();
    addedRow_.reset();
    absorb([&] {
        addedRow_ = ContactRow::read(*database().openRecordset(ContactQueries::contact(*added)));
        contacts_ = database().openRecordset(ContactQueries::prefixLookup(searchName_));
    });
    return {Outcome::Added, {}};
}

ChangeResult CardSession::save(const ContactCard& edited, const KeepCardValue& keepCardValue)
{
    if (const auto refusal = refusalBeforeWriting())
        return *refusal;
    // The card may only be written over the very row it was filled from.
    if (!contacts_->hasCurrent() || contacts_->currentId() != cardContactId_)
        return {Outcome::NotInBook, {}};
    try {
        saved_ = writeChanges(edited, keepCardValue);
    } catch (const DbError& error) {
        return refusalOf(error);
    }
    if (!saved_)
        return {Outcome::DeletedMeanwhile, {}};
    // Read whole, so that it holds no snapshot of the book while it is kept.
    absorb([&] { saved_->finishReading(); });
    return {Outcome::Saved, {}};
}

// Writes what the user changed on the card into its row, asking about each field another
// program changed too, and returns the row as stored. Null when the row has left the book.
std::unique_ptr<Recordset> CardSession::writeChanges(const ContactCard& edited,
                                                     const KeepCardValue& keepCardValue)
{
    Database& book = bookToWrite();
    const Query query = ContactQueries::contact(cardContactId_);
    // The user's answer for a field, as long as the book still holds the value it was about.
    struct Answer
    {
        QVariant stored;
        bool keepCard;
    };
    std::map<int, Answer> answers;
    // The row changing again and again while the user answers is a book busy elsewhere.
    for (int round = 0; round < 10; ++round) {
        const std::optional<ContactRow> before = currentRow(book, query);
        if (!before)
            return nullptr;
        const CardChanges changes = CardChanges::compare(filledRow_, shownCard_, edited, *before);
        QList<int> columns = changes.changed;
        for (int column : changes.conflicts) {
            const QVariant& stored = before->values[column];
            auto answer = answers.find(column);
            if (answer == answers.end() || answer->second.stored != stored)
                answer =
                    answers.insert_or_assign(column, Answer{stored, keepCardValue(column, stored)})
                        .first;
            if (!answer->second.keepCard)
                columns.removeAll(column);
        }
        WriteTransaction transaction(book);
        const auto row = book.openRecordset(query);
        if (row->eof())
            return nullptr;
        if (ContactRow::read(*row) != *before)
            continue; // changed while the user was being asked: look again
        if (!columns.isEmpty()) {
            row->edit();
            writeContactColumns(*row, edited, columns, dayKeyOf(edited.birthday));
            row->update();
        }
        transaction.commit();
        return book.openRecordset(query);
    }
    throw DbError("The contact kept changing.", DbError::Cause::Busy);
}

ChangeResult CardSession::addAgain(const ContactCard& card)
{
    qint64 added = 0;
    try {
        const auto rows = bookToWrite().openRecordset(ContactQueries::contact(0));
        rows->addNew();
        writeContactCard(*rows, card, dayKeyOf(card.birthday));
        rows->update();
        added = rows->lastAddedId();
    } catch (const DbError& error) {
        return refusalOf(error);
    }
    cardContactId_ = added;
    absorb([&] { contacts_ = database().openRecordset(ContactQueries::contact(added)); });
    return {Outcome::Added, {}};
}

ChangeResult CardSession::deleteCurrent()
{
    try {
        contacts().deleteCurrent();
    } catch (const DbError& error) {
        return refusalOf(error);
    }
    absorb([&] { contacts_->requery(); });
    return {Outcome::Deleted, {}};
}

} // namespace quillory
