#include "card/DBFunctions.h"

#include "card/MainForm.h"
#include "platform/DateTexts.h"
#include "store/ContactQueries.h"

#include <QDateEdit>
#include <QLineEdit>

namespace quillory {

namespace {

// Without a book the commands say so rather than seem to work.
bool bookAvailable(MainForm& form, const QString& whatFails, const QString& title)
{
    const AppState& state = form.state();
    if (state.gDatabase && state.gContacts)
        return true;
    form.services().messages.show(
        QStringLiteral("The contact book is not available, so the contact cannot be %1.")
            .arg(whatFails),
        MessageBoxes::Ok + MessageBoxes::Exclamation, title);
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
    try {
        if (state.gCardMode == AppState::WriteFound)
            SaveContact(form);
        if (!bookAvailable(form, QStringLiteral("added"), QStringLiteral("Add New")))
            return;
        if (!state.gContacts->eof())
            return;
        const QString dayKey = DateTexts::dayKey(form.pickBDay->date());
        state.gContacts->addNew();
        writeContactCard(*state.gContacts, form.cardFromBoxes(), dayKey);
        state.gContacts->update();
        form.setCardContactId(state.gContacts->lastAddedId());
        state.gEditPending = false;
        state.gCardActive = false;
        state.gContacts =
            state.gDatabase->openRecordset(ContactQueries::prefixLookup(state.gSearchName));
        form.services().messages.show(QStringLiteral("Record Added Successfully"), MessageBoxes::Ok,
                                      QStringLiteral("Add New"));
        form.txtWho->setFocus();
        state.gCardMode = AppState::JustAdded;
        form.setBirthdayFieldsFrom(*state.gContacts);
    } catch (const std::exception&) {
    }
}

void SaveContact(MainForm& form)
{
    AppState& state = form.state();
    if (!bookAvailable(form, QStringLiteral("saved"), QStringLiteral("Save")))
        return;
    if (!cardIsCurrentRow(form)) {
        tellNotInBook(form);
        return;
    }
    const QString dayKey = DateTexts::dayKey(form.pickBDay->date());
    state.gContacts->edit();
    writeContactCard(*state.gContacts, form.cardFromBoxes(), dayKey);
    try {
        state.gContacts->update();
    } catch (const std::exception&) {
        if (state.gContacts->hasCurrent())
            throw;
        tellNotInBook(form); // deleted meanwhile by someone else
        return;
    }
    form.services().messages.show(QStringLiteral("Your Changes have been saved"), MessageBoxes::Ok,
                                  QStringLiteral("Save"));
    state.gEditPending = false;
    state.gCardActive = false;
    form.setBirthdayFieldsFrom(*state.gContacts);
}

void DeleteContact(MainForm& form)
{
    AppState& state = form.state();
    if (!bookAvailable(form, QStringLiteral("deleted"), QStringLiteral("Delete"))) {
        state.gDeleteAnswer = MessageBoxes::AnswerNo;
        return;
    }
    state.gDeleteAnswer = form.services().messages.show(
        QStringLiteral("Are you sure you want to Delete this record?"), MessageBoxes::YesNo,
        QStringLiteral("Comfirm Delete"));
    if (state.gDeleteAnswer != MessageBoxes::AnswerYes)
        return;
    state.gContacts->deleteCurrent();
    state.gContacts->requery();
    form.services().messages.show(QStringLiteral("Record Deleted"), MessageBoxes::Ok,
                                  QStringLiteral("Delete"));
}

} // namespace quillory
