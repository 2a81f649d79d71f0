// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/MainForm.h"
#include "store/ContactColumn.h"
#include "system/DateTexts.h"

#include <QScopeGuard>

namespace quillory {

namespace {

using Outcome = ChangeResult::Outcome;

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

// What did not happen, why, and that nothing typed is lost.
QString notDoneText(const BookChange& change, const ChangeResult& result)
{
    QString text;
    switch (result.outcome) {
    case Outcome::NoBook:
        return QStringLiteral("The contact book is not available, so the contact cannot be %1.")
            .arg(change.done);
    case Outcome::RefusedReadOnly:
        text = QStringLiteral("The contact book is read-only, so the contact cannot be %1.")
                   .arg(change.done);
        break;
    case Outcome::RefusedBusy:
        text = QStringLiteral(
                   "Another program is changing the contact book, so the contact was not %1.")
                   .arg(change.done);
        break;
    default:
        text = QStringLiteral("The contact was not %1 (%2).").arg(change.done, result.reason);
        break;
    }
    if (!change.kept.isEmpty())
        text += QLatin1Char(' ') + change.kept;
    if (result.outcome == Outcome::RefusedBusy)
        text += QStringLiteral(" Try again in a moment.");
    return text;
}

void tellNotDone(MessageBoxes& messages, const BookChange& change, const ChangeResult& result)
{
    messages.show(notDoneText(change, result), MessageBoxes::warning, change.title);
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

} // namespace

bool MainForm::addContact()
{
    const ContactCard card = cardFromBoxes();
    const ChangeResult result = session_.add(card);
    switch (result.outcome) {
    case Outcome::FoundAlready:
        return true;
    case Outcome::NoBook:
    case Outcome::RefusedReadOnly:
        // Said before anything was tried; the command goes on as after an add.
        tellNotDone(services_.messages, adding, result);
        return true;
    case Outcome::AddedMeanwhile:
        return offerToOpen(card.name);
    case Outcome::Added:
        break;
    default:
        // The card stays as it is, so the add can be tried again.
        tellNotDone(services_.messages, adding, result);
        return false;
    }
    contactsChanged();
    services_.messages.show(QStringLiteral("Record Added Successfully"), MessageBoxes::notice,
                            adding.title);
    moveFocusToNameBox();
    // The card as it stands after the add, even should the birthday fields fail, is what a
    // later edit starts from.
    const auto remember = qScopeGuard([&] {
        if (session_.addedRow())
            rememberCard(*session_.addedRow());
    });
    setBirthdayFieldsFrom(session_.contacts());
    return true;
}

// Another program added the name after the lookup found nobody: the card offers to show that
// contact rather than store a second one.
bool MainForm::offerToOpen(const QString& name)
{
    if (services_.messages.show(
            QStringLiteral("\"%1\" has been added to the book by another program since you "
                           "typed the name.\n\nDo you want to open that contact instead? "
                           "No leaves your card as it is, and nothing is stored.")
                .arg(name),
            MessageBoxes::question, adding.title) != MessageBoxes::Answer::Yes)
        return false;
    if (session_.lookUpName(name) == CardSession::Lookup::Failed)
        return false;
    fillCard(true, true);
    // As after an add: the contact is in the book and on the card, and Edit opens it.
    session_.card().contactAdded();
    return true;
}

bool MainForm::saveContact()
{
    const ContactCard edited = cardFromBoxes();
    const ChangeResult result = session_.save(edited, [&](int column, const QVariant& stored) {
        return keepCardValue(column, edited, stored);
    });
    switch (result.outcome) {
    case Outcome::NoBook:
    case Outcome::RefusedReadOnly:
        tellNotDone(services_.messages, saving, result);
        return true;
    case Outcome::NotInBook:
        services_.messages.show(
            QStringLiteral("This contact is not in the book, so there is nothing to save."),
            MessageBoxes::warning, saving.title);
        return true;
    case Outcome::DeletedMeanwhile:
        return offerToAddAgain(edited);
    case Outcome::Saved:
        break;
    default:
        tellNotDone(services_.messages, saving, result);
        return false;
    }
    contactsChanged();
    services_.messages.show(QStringLiteral("Your Changes have been saved"), MessageBoxes::notice,
                            saving.title);
    session_.card().endEdit();
    showSavedContact(session_.savedRow());
    return true;
}

// Both the user and another program changed one field: which value stays.
bool MainForm::keepCardValue(int column, const ContactCard& edited, const QVariant& stored)
{
    return services_.messages.show(
               QStringLiteral(
                   "Since the card showed this contact, another program has changed its "
                   "field \"%1\".\n\nOn the card: %2\nIn the book: %3\n\nDo you want to save "
                   "the value on the card? No keeps the value in the book.")
                   .arg(fieldName(column), valueText(column, cardValue(edited, column)),
                        valueText(column, shownValue(column, stored))),
               MessageBoxes::question, saving.title) == MessageBoxes::Answer::Yes;
}

// The row was deleted while the card showed it: the card can bring it back as a new contact.
bool MainForm::offerToAddAgain(const ContactCard& card)
{
    if (services_.messages.show(
            QStringLiteral("This contact has been deleted from the book since the card "
                           "showed it, so your changes cannot be saved into it.\n\nDo you "
                           "want to add it to the book again, as the card shows it?"),
            MessageBoxes::question, saving.title) != MessageBoxes::Answer::Yes)
        return false;
    const ChangeResult result = session_.addAgain(card);
    if (result.outcome != Outcome::Added) {
        tellNotDone(services_.messages, adding, result);
        return false;
    }
    contactsChanged();
    services_.messages.show(QStringLiteral("Record Added Successfully"), MessageBoxes::notice,
                            adding.title);
    session_.card().endEdit();
    showSavedContact(session_.contacts());
    return true;
}

bool MainForm::deleteContact()
{
    const ChangeResult writable = session_.checkDeletable();
    if (writable.outcome != Outcome::MayDelete) {
        tellNotDone(services_.messages, deleting, writable);
        return false;
    }
    if (services_.messages.show(QStringLiteral("Are you sure you want to Delete this record?"),
                                MessageBoxes::question,
                                QStringLiteral("Comfirm Delete")) != MessageBoxes::Answer::Yes)
        return false;
    const ChangeResult result = session_.deleteCurrent();
    if (result.outcome != Outcome::Deleted) {
        tellNotDone(services_.messages, deleting, result);
        return false;
    }
    contactsChanged();
    services_.messages.show(QStringLiteral("Record Deleted"), MessageBoxes::notice, deleting.title);
    return true;
}

} // namespace quillory
