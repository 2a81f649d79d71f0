#include "card/DBFunctions.h"

#include "card/MainForm.h"
#include "platform/DateTexts.h"
#include "store/ContactQueries.h"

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
    form.services().messages.show(text, MessageBoxes::Ok + MessageBoxes::Exclamation, change.title);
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
        MessageBoxes::Ok + MessageBoxes::Exclamation, QStringLiteral("Save"));
}

} // namespace

void AddContact(MainForm& form)
{
    AppState& state = form.state();
    if (state.card.gCardMode() == CardState::WriteFound)
        SaveContact(form);
    if (!bookAvailable(form, adding))
        return;
    if (!state.gContacts->eof() || !bookWritable(form, adding))
        return;
    const ContactCard card = form.cardFromBoxes();
    const QString dayKey = DateTexts::dayKey(card.birthday);
    try {
        state.gContacts->addNew();
        writeContactCard(*state.gContacts, card, dayKey);
        state.gContacts->update();
    } catch (const DbError& error) {
        // The command ends here and the card stays as it is, so the add can be tried again.
        tellNotDone(form, adding, error);
        throw;
    }
    // The contact is in the book now: whatever fails from here, the card never adds it twice.
    form.setCardContactId(state.gContacts->lastAddedId());
    state.card.contactAdded();
    state.gContacts =
        state.gDatabase->openRecordset(ContactQueries::prefixLookup(state.gSearchName));
    form.services().messages.show(QStringLiteral("Record Added Successfully"), MessageBoxes::Ok,
                                  QStringLiteral("Add New"));
    form.focusNameBox();
    form.setBirthdayFieldsFrom(*state.gContacts);
}

void SaveContact(MainForm& form)
{
    AppState& state = form.state();
    if (!bookAvailable(form, saving) || !bookWritable(form, saving))
        return;
    if (!cardIsCurrentRow(form)) {
        tellNotInBook(form);
        return;
    }
    const ContactCard card = form.cardFromBoxes();
    const QString dayKey = DateTexts::dayKey(card.birthday);
    try {
        state.gContacts->edit();
        writeContactCard(*state.gContacts, card, dayKey);
        state.gContacts->update();
    } catch (const DbError& error) {
        if (!state.gContacts->hasCurrent()) {
            tellNotInBook(form); // deleted meanwhile by someone else
            return;
        }
        tellNotDone(form, saving, error);
        throw;
    }
    form.services().messages.show(QStringLiteral("Your Changes have been saved"), MessageBoxes::Ok,
                                  QStringLiteral("Save"));
    state.card.endEdit();
    form.setBirthdayFieldsFrom(*state.gContacts);
}

void DeleteContact(MainForm& form)
{
    AppState& state = form.state();
    if (!bookAvailable(form, deleting) || !bookWritable(form, deleting)) {
        state.gDeleteAnswer = MessageBoxes::AnswerNo;
        return;
    }
    state.gDeleteAnswer = form.services().messages.show(
        QStringLiteral("Are you sure you want to Delete this record?"), MessageBoxes::YesNo,
        QStringLiteral("Comfirm Delete"));
    if (state.gDeleteAnswer != MessageBoxes::AnswerYes)
        return;
    try {
        state.gContacts->deleteCurrent();
    } catch (const DbError& error) {
        tellNotDone(form, deleting, error);
        throw;
    }
    state.gContacts->requery();
    form.services().messages.show(QStringLiteral("Record Deleted"), MessageBoxes::Ok,
                                  QStringLiteral("Delete"));
}

} // namespace quillory
