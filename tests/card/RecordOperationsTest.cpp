// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardFixture.h"

#include <QFile>

using namespace quillory;
using namespace quillory::test;

namespace {

// Runs the card's add, save, edit, clear and delete commands and compares the boxes shown, the
// rows stored and the state of the card. A test fills the book, calls start, types a name so that
// the lookup runs, then calls the form's handlers directly. A prompt takes its answer from
// messages.answers and gets Yes when that queue is empty, so a No has to be queued before the
// command that asks. The mode in state.session.card() decides whether Save adds a row or writes
// into the found one, and some tests set it by hand to reach states the prompts would not lead to.
class RecordOperationsTest : public CardFixture
{
protected:
    // Gives the fields that follow the name, so the caller puts the name in front with
    // QVariantList{name} + withBirthday(...). The last field is the month and day key, taken from
    // the same date so that the two agree: 10 December 1815 gives "12/10".
    QVariantList withBirthday(const QString& phone, QDate day, const QString& remind)
    {
        return {
            phone, "", "", "", "", "", "", "", "", "", "", day, "", remind, day.toString("MM/dd")};
    }
    // Keeps the order in which the boxes came up, so one comparison checks both their texts and
    // their sequence.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& box : messages.shown)
            texts << box.text;
        return texts;
    }
};

TEST_F(RecordOperationsTest, YesToTheAddPromptOpensTheCardAndSaveAddsTheContact)
{
    start();
    type("Zelda Fitzgerald");
    leaveNameBox(); // the default answer is Yes
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(form->expanded());
    EXPECT_TRUE(pickBDay()->isEnabled());
    EXPECT_TRUE(chkBdayRmd()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), txtPhone());
    // Save reads this mode: AddNew makes imgSaveClick below insert a row, although the lookup
    // found nobody to write to.
    EXPECT_EQ(state.session.card().gCardMode(), CardState::AddNew);
    EXPECT_TRUE(state.session.card().gEditPending());
    EXPECT_TRUE(state.session.card().gCardActive());

    txtPhone()->setText("555-0199");
    txtCountry()->setText("USA");
    txtNotes()->setPlainText("Two lines,\nwith \"quotes\"");
    pickBDay()->setDate(QDate(1900, 7, 24));
    chkBdayRmd()->setChecked(true);
    form->imgSaveClick();

    // ASSERT rather than EXPECT, because shown[1] is read next and would be out of range if no box
    // had come.
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].text, "Record Added Successfully");
    EXPECT_EQ(messages.shown[1].title, "Add New");
    EXPECT_EQ(messages.shown[1].style, MessageBoxes::notice);
    EXPECT_EQ(stored("Zelda Fitzgerald", ColPhone), "555-0199");
    EXPECT_EQ(stored("Zelda Fitzgerald", ColCountry), "USA");
    EXPECT_EQ(stored("Zelda Fitzgerald", ColNotes), "Two lines,\nwith \"quotes\"");
    EXPECT_EQ(stored("Zelda Fitzgerald", ColBday), QDate(1900, 7, 24));
    EXPECT_EQ(stored("Zelda Fitzgerald", ColRmDate), "1");
    // The key leaves the year out and pads to two digits, so 24 July 1900 is stored as "07/24".
    EXPECT_EQ(stored("Zelda Fitzgerald", ColShBday), "07/24");
    EXPECT_EQ(stored("Zelda Fitzgerald", ColWPhone), ""); // empty boxes store empty text
    EXPECT_EQ(state.session.card().gCardMode(), CardState::JustAdded);
    EXPECT_FALSE(state.session.card().gEditPending());
    EXPECT_FALSE(state.session.card().gCardActive());
    EXPECT_FALSE(pickBDay()->isEnabled());

    form->imgSaveClick(); // just added: Save neither adds nor writes
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(contactCount(), 1);

    // Emptying the name box also empties the other boxes, so the values checked below come from
    // the stored row and not from what was typed earlier.
    txtWho()->clear();
    type("zel");
    EXPECT_EQ(txtWho()->text(), "Zelda Fitzgerald");
    EXPECT_EQ(txtPhone()->text(), "555-0199");
    EXPECT_TRUE(chkBdayRmd()->isChecked());
}

// Clear after Yes to the add prompt gives the new entry up: the next contact found is edited
// and saved as any other, at once.
TEST_F(RecordOperationsTest, ClearEndsTheNewEntrySoEditAndSaveWorkAgain)
{
    addContacts({{"Nora", "111"}});
    start();
    type("Zelda");
    leaveNameBox(); // Add New? Yes
    ASSERT_EQ(state.session.card().gCardMode(), CardState::AddNew);
    form->imgClearClick();
    // Had AddNew lasted, the Save further down would take the path for a new contact instead of
    // writing Nora's phone.
    EXPECT_NE(state.session.card().gCardMode(), CardState::AddNew);

    // Typed without clearing the box first: Clear has already emptied it, or the text would be
    // "Zeldanor" and match nobody.
    type("nor");
    EXPECT_EQ(txtWho()->text(), "Nora");
    form->imgEditClick();
    EXPECT_TRUE(state.session.card().gCardActive());
    EXPECT_TRUE(pickBDay()->isEnabled());
    txtPhone()->setText("222");
    form->imgSaveClick();
    EXPECT_EQ(messages.shown.last().text, "Your Changes have been saved");
    EXPECT_EQ(stored("Nora", ColPhone), "222");
    EXPECT_EQ(contactCount(), 1);
}

// The mode alone is not enough to add. The lookup must also have found nobody, or a second Nora
// would be stored.
TEST_F(RecordOperationsTest, AddWhileTheLookupFoundSomebodyWritesNothing)
{
    addContacts({{"Nora", "1"}});
    start();
    type("nor");
    // Set by hand, since leaving the box with a known name brings no prompt that would start a new
    // entry.
    state.session.card().enterNewContact();
    form->addContact();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(contactCount(), 1);
}

// An apostrophe ends a text literal in SQL, so the insert, the lookup and the update each have to
// carry the name intact.
TEST_F(RecordOperationsTest, AnApostropheNameIsAddedAndSavedLikeAnyOther)
{
    start();
    type("D'Arcy");
    leaveNameBox();
    txtPhone()->setText("111");
    form->imgSaveClick();
    EXPECT_EQ(stored("D'Arcy", ColPhone), "111");

    txtWho()->clear();
    type("d'a");
    form->imgEditClick();
    txtPhone()->setText("222");
    form->imgSaveClick();
    EXPECT_EQ(stored("D'Arcy", ColPhone), "222");
    EXPECT_EQ(contactCount(), 1);
}

TEST_F(RecordOperationsTest, SaveRewritesTheBirthdayAndItsKeyTogether)
{
    // Both names begin with "Ada ", so the fifth typed character, the "l", is what settles on
    // Lovelace. Byron is there to show a write that reaches too far.
    addContacts({QVariantList{"Ada Lovelace"} + withBirthday("555", QDate(1815, 12, 10), "0"),
                 QVariantList{"Ada Byron"} + withBirthday("777", QDate(1816, 1, 1), "1")});
    start();
    type("ada l");
    form->imgEditClick();
    pickBDay()->setDate(QDate(1815, 3, 5));
    chkBdayRmd()->setChecked(true);
    form->imgSaveClick();

    ASSERT_EQ(messages.shown.size(), 1);
    // The phone was not edited, so it has to come through the save as it was loaded.
    EXPECT_EQ(stored("Ada Lovelace", ColPhone), "555");
    EXPECT_EQ(messages.shown[0].text, "Your Changes have been saved");
    EXPECT_EQ(messages.shown[0].title, "Save");
    // The date and its key have to move together: 10 December with "12/10" becomes 5 March with
    // "03/05". A stale key would disagree with the birthday.
    EXPECT_EQ(stored("Ada Lovelace", ColBday), QDate(1815, 3, 5));
    EXPECT_EQ(stored("Ada Lovelace", ColShBday), "03/05");
    EXPECT_EQ(stored("Ada Lovelace", ColRmDate), "1");
    EXPECT_EQ(stored("Ada Byron", ColPhone), "777");
    EXPECT_EQ(stored("Ada Byron", ColBday), QDate(1816, 1, 1)); // the other contact untouched
    EXPECT_EQ(state.session.card().gCardMode(), CardState::WriteFound);
    EXPECT_FALSE(pickBDay()->isEnabled());
    EXPECT_FALSE(state.session.card().gCardActive());
}

TEST_F(RecordOperationsTest, DeleteAnsweredNoChangesNothingAndYesRemovesOnlyThatContact)
{
    addContacts({{"Dan", "1"}, {"Dana", "2"}, {"Daniel", "3"}});
    start();
    type("dana");
    // Queued before the call, because deleteContact asks and acts on the answer before it returns.
    messages.answers.enqueue(MessageBoxes::Answer::No);
    EXPECT_FALSE(form->deleteContact());
    EXPECT_EQ(contactCount(), 3);
    EXPECT_EQ(txtPhone()->text(), "2");
    EXPECT_EQ(state.session.lookupResult()->field(ColName).value(), "Dana");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "Are you sure you want to Delete this record?");
    EXPECT_EQ(messages.shown[0].title, "Comfirm Delete");
    EXPECT_EQ(messages.shown[0].style, MessageBoxes::question);

    txtWho()->clear();
    // "dan" matches all three in name order, Dan, Dana, Daniel, and the result starts on Dan.
    // After moveNext the delete has to follow the row the result stands on, not the name in the
    // box.
    type("dan");
    state.session.lookupResult()->moveNext(); // stand on Dana
    EXPECT_TRUE(form->deleteContact());
    EXPECT_EQ(messages.shown.last().text, "Record Deleted");
    EXPECT_EQ(messages.shown.last().title, "Delete");
    EXPECT_EQ(stored("Dana", ColPhone), "<missing>");
    EXPECT_EQ(contactCount(), 2);
    // The result is read again after the delete with the same search, so the two remaining matches
    // are still in it.
    EXPECT_EQ(namesOf(*state.session.lookupResult()), (QStringList{"Dan", "Daniel"}));
}

// After a delete the shared result stands on another contact; the card of the deleted one
// must never be written over it.
TEST_F(RecordOperationsTest, SaveNeverWritesTheCardOverAnotherContact)
{
    // The names differ in case alone, so "lee" finds both, and a comparison that ignores case
    // would take LEE for the deleted Lee.
    addContacts({{"Lee", "111"}, {"LEE", "222"}});
    start();
    type("lee");
    form->imgEditClick();
    form->deleteContact();
    // Confirms the situation the test needs: the deleted card is still displayed while the result
    // has moved on to LEE.
    ASSERT_EQ(state.session.lookupResult()->field(ColName).value(), "LEE");
    txtPhone()->setText("999");
    form->imgSaveClick();
    EXPECT_EQ(stored("LEE", ColPhone), "222");
    EXPECT_EQ(messages.shown.last().text,
              "This contact is not in the book, so there is nothing to save.");
    EXPECT_EQ(messages.shown.last().style, MessageBoxes::warning);
}

TEST_F(RecordOperationsTest, SaveOfANameNotInTheBookWritesNothing)
{
    addContacts({{"Otto", "1"}});
    start();
    type("Zed");
    // Puts the card into editing although the lookup for "Zed" found nobody, so Save has no row to
    // write to.
    state.session.card().editFound();
    form->imgSaveClick();
    EXPECT_EQ(messages.shown.last().text,
              "This contact is not in the book, so there is nothing to save.");
    EXPECT_EQ(contactCount(), 1);
    EXPECT_EQ(stored("Otto", ColPhone), "1");
}

TEST_F(RecordOperationsTest, SaveOfAContactDeletedElsewhereSaysSoAndOffersToAddItAgain)
{
    addContacts({{"Una", "1", "", "", "una@example.org"}});
    start();
    type("una");
    form->imgEditClick();
    // Goes through a second connection, so the card's own lookup result does not learn of the
    // delete and Save has to discover it.
    Database::open(program.database())->execute("DELETE FROM pdata");
    txtPhone()->setText("2");
    // One No for the first Save. The second Save finds the queue empty and gets Yes.
    messages.answers.enqueue(MessageBoxes::Answer::No);
    form->imgSaveClick();
    const QString question =
        "This contact has been deleted from the book since the card showed it, so your changes "
        "cannot be saved into it.\n\nDo you want to add it to the book again, as the card shows "
        "it?";
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, question);
    EXPECT_EQ(messages.shown[0].title, "Save");
    EXPECT_EQ(messages.shown[0].style, MessageBoxes::question);
    EXPECT_EQ(contactCount(), 0);
    EXPECT_EQ(txtPhone()->text(), "2"); // still on the card, still open
    EXPECT_TRUE(state.session.card().gCardActive());

    form->imgSaveClick(); // Yes
    EXPECT_EQ(messages.shown[1].text, question);
    EXPECT_EQ(messages.shown.last().text, "Record Added Successfully");
    EXPECT_EQ(contactCount(), 1);
    EXPECT_EQ(stored("Una", ColPhone), "2");
    // The email was never edited here. It is back because the whole card is added, not just the
    // changed phone.
    EXPECT_EQ(stored("Una", ColEmail), "una@example.org");
    EXPECT_FALSE(state.session.card().gCardActive());

    form->imgEditClick(); // the card now stands on the contact added again
    txtPhone()->setText("3");
    form->imgSaveClick();
    EXPECT_EQ(messages.shown.last().text, "Your Changes have been saved");
    EXPECT_EQ(stored("Una", ColPhone), "3");
    EXPECT_EQ(contactCount(), 1);
}

TEST_F(RecordOperationsTest, AMissingBookIsToldOnceAndTheCommandsSaySo)
{
    // Removed before start, so the card never gets a connection and every later command meets the
    // missing book.
    QFile::remove(program.database());
    start();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(program.database()));
    EXPECT_TRUE(messages.shown[0].text.contains("unable to open"));
    EXPECT_EQ(messages.shown[0].title, "Quillory");
    EXPECT_EQ(messages.shown[0].style, MessageBoxes::warning);
    EXPECT_TRUE(form->isVisible());

    type("Pat");
    EXPECT_EQ(txtWho()->text(), "Pat");
    leaveNameBox();
    EXPECT_EQ(messages.shown.size(), 1); // no add prompt without a book

    // The modes are set by hand because without a book there is neither an add prompt nor a found
    // contact to lead to them.
    state.session.card().enterNewContact();
    form->imgSaveClick();
    state.session.card().editFound();
    form->imgSaveClick();
    const bool deleted = form->deleteContact();
    // mid(1) leaves out the box from the start, so the list holds one refusal each for add, save
    // and delete, in that order.
    EXPECT_EQ(
        shownTexts().mid(1),
        (QStringList{"The contact book is not available, so the contact cannot be added.",
                     "The contact book is not available, so the contact cannot be saved.",
                     "The contact book is not available, so the contact cannot be deleted."}));
    EXPECT_FALSE(deleted);
    // SQLite by default creates a missing file when it opens one, so this checks that no command
    // left an empty book behind.
    EXPECT_FALSE(QFile::exists(program.database()));
}

} // namespace
