// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/DBFunctions.h"

#include "card/MainForm.h"
#include "store/CardChanges.h"
#include "store/ContactColumn.h"
#include "store/ContactQueries.h"
#include "store/LikePattern.h"
#include "store/WriteTransaction.h"
#include "system/DateTexts.h"

#include <QScopeGuard>
#include <map>

namespace quillory {

namespace {

// A command that changes the book, as its messages name it.
struct BookChange
{
    QString title;
    QString done; // what the contact is when the command has worked: "added"
    QString kept; // what the user still has when it has not; empty when nothing was typed
};

const BookChange adding{QStringLiteral("Add New"), QStringLiteral("added"),
                        QStringLiteral("Everything you typed is still on the card.")};
const BookChange saving{QStringLiteral("Save"), QStringLiteral("saved"),
                        QStringLiteral("Your changes are still on the card.")};
const BookChange deleting{QStringLiteral("Delete"), QStringLiteral("deleted"), {}};

void tell(MainForm& form, const BookChange& change, const QString& text)
{
    form.services().messages.show(text, MessageBoxes::warning, change.title);
}

// Without a book the commands say so rather than seem to work.
bool bookAvailable(MainForm& form, const BookChange& change)
{
    const AppState& state = form.state();
    if (state.gDatabase && state.gContacts)
        return true;
    tell(form, change,
         QStringLiteral("The contact book is not available, so the contact cannot be %1.")
             .arg(change.done));
    return false;
}

// A change the book refused: what did not happen, why, and that nothing typed is lost.
void tellNotDone(MainForm& form, const BookChange& change, DbError::Cause cause,
                 const QString& reason)
{
    QString text;
    switch (cause) {
    case DbError::Cause::ReadOnly:
        text = QStringLiteral("The contact book is read-only, so the contact cannot be %1.")
                   .arg(change.done);
        break;
    case DbError::Cause::Busy:
        text = QStringLiteral(
                   "Another program is changing the contact book, so the contact was not %1.")
                   .arg(change.done);
        break;
    case DbError::Cause::Other:
        text = QStringLiteral("The contact was not %1 (%2).").arg(change.done, reason);
        break;
    }
    if (!change.kept.isEmpty())
        text += QLatin1Char(' ') + change.kept;
    if (cause == DbError::Cause::Busy)
        text += QStringLiteral(" Try again in a moment.");
    tell(form, change, text);
}

void tellNotDone(MainForm& form, const BookChange& change, const DbError& error)
{
    tellNotDone(form, change, error.cause(), QString::fromUtf8(error.what()));
}

// A book the user may only read is said before anything is asked or tried.
bool bookWritable(MainForm& form, const BookChange& change)
{
    if (!form.state().gContacts->isReadOnly())
        return true;
    tellNotDone(form, change, DbError::Cause::ReadOnly, {});
    return false;
}

// The card may only be written over the very row it was filled from.
bool cardIsCurrentRow(MainForm& form)
{
    const Recordset& contacts = *form.state().gContacts;
    return contacts.hasCurrent() && contacts.currentId() == form.cardContactId();
}

void tellNotInBook(MainForm& form)
{
    form.services().messages.show(
        QStringLiteral("This contact is not in the book, so there is nothing to save."),
        MessageBoxes::warning, QStringLiteral("Save"));
}

bool askYesNo(MainForm& form, const QString& text, const QString& title)
{
    return form.services().messages.show(text, MessageBoxes::question, title) ==
           MessageBoxes::Answer::Yes;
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

// The card's own caption of each field names it in a question.
QString fieldName(int column)
{
    static const QStringList captions{"Name",    "Phone",  "W Phone", "M Phone", "Email",
                                      "Email2",  "Street", "City",    "State",   "Zip",
                                      "Country", "ICQ#",   "B-Day",   "Notes",   "Remind Me?"};
    return captions.value(column);
}

// A value as a question shows it: quoted, with a long one cut short.
QString valueText(int column, const QVariant& value)
{
    constexpr qsizetype longest = 200;
    if (column == ColBday)
        return value.isNull() ? QStringLiteral("no birthday")
                              : DateTexts::shortDate(value.toDate());
    if (column == ColRmDate)
        return value == QLatin1String("1") ? QStringLiteral("ticked")
                                           : QStringLiteral("not ticked");
    QString text = value.toString();
    if (text.isEmpty())
        return QStringLiteral("empty");
    if (text.size() > longest) {
        text.truncate(text.at(longest - 1).isHighSurrogate() ? longest - 1 : longest);
        text += QChar(0x2026);
    }
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Both the user and another program changed one field: which value stays.
bool keepCardValue(MainForm& form, int column, const ContactCard& edited, const QVariant& stored)
{
    return askYesNo(
        form,
        QStringLiteral("Since the card showed this contact, another program has changed its "
                       "field \"%1\".\n\nOn the card: %2\nIn the book: %3\n\nDo you want to save "
                       "the value on the card? No keeps the value in the book.")
            .arg(fieldName(column), valueText(column, cardValue(edited, column)),
                 valueText(column, shownValue(column, stored))),
        saving.title);
}

// The card's connection, ready to write: a lookup still being read would hold on to the book
// as it was then, and a write from there fails once another program has written since.
Database& bookToWrite(AppState& state)
{
    state.contacts().finishReading();
    return state.database();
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

// Writes what the user changed on the card into its row, asking about each field another
// program changed too, and returns the row as stored. Null when the row has left the book.
std::unique_ptr<Recordset> writeChanges(MainForm& form, const ContactCard& edited)
{
    Database& book = bookToWrite(form.state());
    const Query query = ContactQueries::contact(form.cardContactId());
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
        const CardChanges changes =
            CardChanges::compare(form.filledRow(), form.shownCard(), edited, *before);
        QList<int> columns = changes.changed;
        for (int column : changes.conflicts) {
            const QVariant& stored = before->values[column];
            auto answer = answers.find(column);
            if (answer == answers.end() || answer->second.stored != stored)
                answer =
                    answers
                        .insert_or_assign(
                            column, Answer{stored, keepCardValue(form, column, edited, stored)})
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

// The row was deleted while the card showed it: the card can bring it back as a new contact.
bool offerToAddAgain(MainForm& form, const ContactCard& card)
{
    if (!askYesNo(form,
                  QStringLiteral("This contact has been deleted from the book since the card "
                                 "showed it, so your changes cannot be saved into it.\n\nDo you "
                                 "want to add it to the book again, as the card shows it?"),
                  saving.title))
        return false;
    AppState& state = form.state();
    qint64 added = 0;
    try {
        const auto rows = bookToWrite(state).openRecordset(ContactQueries::contact(0));
        rows->addNew();
        writeContactCard(*rows, card, dayKeyOf(card.birthday));
        rows->update();
        added = rows->lastAddedId();
    } catch (const DbError& error) {
        tellNotDone(form, adding, error);
        throw;
    }
    form.contactsChanged();
    form.setCardContactId(added);
    state.gContacts = state.database().openRecordset(ContactQueries::contact(added));
    form.services().messages.show(QStringLiteral("Record Added Successfully"), MessageBoxes::notice,
                                  adding.title);
    state.card.endEdit();
    form.showSavedContact(*state.gContacts);
    return true;
}

// Another program added the name after the lookup found nobody: the card offers to show that
// contact rather than store a second one.
bool offerToOpen(MainForm& form, const QString& name)
{
    if (!askYesNo(form,
                  QStringLiteral("\"%1\" has been added to the book by another program since you "
                                 "typed the name.\n\nDo you want to open that contact instead? "
                                 "No leaves your card as it is, and nothing is stored.")
                      .arg(name),
                  adding.title))
        return false;
    AppState& state = form.state();
    state.gContacts = state.database().openRecordset(sameName(name));
    form.fillCard(true, true);
    // As after an add: the contact is in the book and on the card, and Edit opens it.
    state.card.contactAdded();
    return true;
}

} // namespace

bool AddContact(MainForm& form)
{
    AppState& state = form.state();
    if (state.card.gCardMode() == CardState::WriteFound && !SaveContact(form))
        return false;
    if (!bookAvailable(form, adding))
        return true;
    if (!state.gContacts->eof() || !bookWritable(form, adding))
        return true;
    const ContactCard card = form.cardFromBoxes();
    std::optional<qint64> added;
    try {
        Database& book = bookToWrite(state);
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
        // The command ends here and the card stays as it is, so the add can be tried again.
        tellNotDone(form, adding, error);
        throw;
    }
    if (!added)
        return offerToOpen(form, card.name);
    // The contact is in the book now: whatever fails from here, the card never adds it twice.
    form.contactsChanged();
    form.setCardContactId(*added);
    state.card.contactAdded();
    const ContactRow stored =
        ContactRow::read(*state.database().openRecordset(ContactQueries::contact(*added)));
    state.gContacts =
        state.gDatabase->openRecordset(ContactQueries::prefixLookup(state.gSearchName));
    form.services().messages.show(QStringLiteral("Record Added Successfully"), MessageBoxes::notice,
                                  adding.title);
    form.moveFocusToNameBox();
    // The card as it stands after the add, even should the birthday fields fail, is what a
    // later edit starts from.
    const auto remember = qScopeGuard([&] { form.rememberCard(stored); });
    form.setBirthdayFieldsFrom(*state.gContacts);
    return true;
}

bool SaveContact(MainForm& form)
{
    AppState& state = form.state();
    if (!bookAvailable(form, saving) || !bookWritable(form, saving))
        return true;
    if (!cardIsCurrentRow(form)) {
        tellNotInBook(form);
        return true;
    }
    const ContactCard edited = form.cardFromBoxes();
    std::unique_ptr<Recordset> stored;
    try {
        stored = writeChanges(form, edited);
    } catch (const DbError& error) {
        tellNotDone(form, saving, error);
        throw;
    }
    if (!stored)
        return offerToAddAgain(form, edited);
    form.contactsChanged();
    form.services().messages.show(QStringLiteral("Your Changes have been saved"),
                                  MessageBoxes::notice, saving.title);
    state.card.endEdit();
    form.showSavedContact(*stored);
    return true;
}

void DeleteContact(MainForm& form)
{
    AppState& state = form.state();
    if (!bookAvailable(form, deleting) || !bookWritable(form, deleting)) {
        state.gDeleteAnswer = MessageBoxes::Answer::No;
        return;
    }
    state.gDeleteAnswer = form.services().messages.show(
        QStringLiteral("Are you sure you want to Delete this record?"), MessageBoxes::question,
        QStringLiteral("Comfirm Delete"));
    if (state.gDeleteAnswer != MessageBoxes::Answer::Yes)
        return;
    try {
        state.gContacts->deleteCurrent();
    } catch (const DbError& error) {
        tellNotDone(form, deleting, error);
        throw;
    }
    form.contactsChanged();
    state.gContacts->requery();
    form.services().messages.show(QStringLiteral("Record Deleted"), MessageBoxes::notice,
                                  QStringLiteral("Delete"));
}

} // namespace quillory
