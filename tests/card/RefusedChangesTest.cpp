// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/CardFixture.h"
#include "listing/BrowseRows.h"
#include "output/ExportCsv.h"
#include "output/FakeSaveDialog.h"
#include "support/WriteProtection.h"

#include <QFile>
#include <QTemporaryDir>

using namespace quillory;
using namespace quillory::test;

namespace {

// Checks that a change the book refuses is reported, stores nothing and leaves the card as it was.
// The busy tests share one path: fill the card, let a second connection take the write lock, run
// the command, release the lock and run the same command again without retyping. holdTheBook has
// to follow start, because it changes a setting on the connection that start opens. The last test
// uses a write-protected book instead and shows that lookup, browsing and export still work there.
const QString busyAdd = "Another program is changing the contact book, so the contact was not "
                        "added. Everything you typed is still on the card. Try again in a moment.";
const QString busySave = "Another program is changing the contact book, so the contact was not "
                         "saved. Your changes are still on the card. Try again in a moment.";
// Says nothing about the card, unlike the two texts above, since a delete has no typed changes to
// keep.
const QString busyDelete = "Another program is changing the contact book, so the contact was not "
                           "deleted. Try again in a moment.";

// Changes the book refuses, from another program's write or from a book the user may only read:
// the user is told, nothing is stored, and the card keeps what was typed.
class RefusedChangesTest : public CardFixture
{
protected:
    // A member, so that the connection and its open transaction last from holdTheBook to
    // releaseTheBook. SQLite rolls a transaction back when its connection closes, which would free
    // the book early.
    std::shared_ptr<Database> otherProgram;

    // Another program's write transaction holds the book. The card's connection gives up at
    // once rather than after its usual wait, which the store tests cover.
    void holdTheBook()
    {
        // The timeout belongs to a connection, not to the file, so it has to be set on the card's
        // own. Zero makes SQLite report a busy book without waiting.
        state.session.connection()->execute("PRAGMA busy_timeout = 0");
        otherProgram = Database::open(program.database());
        // IMMEDIATE takes the write lock now, where a plain BEGIN would wait for the first write.
        // Reading stays possible, so stored and contactCount work while the book is held.
        otherProgram->execute("BEGIN IMMEDIATE");
    }
    // Nothing was written in the transaction, so rolling back frees the lock and leaves the rows
    // as they were.
    void releaseTheBook() { otherProgram->execute("ROLLBACK"); }

    void expectLastBox(const QString& text, const QString& title)
    {
        // A failed ASSERT returns from this helper alone. It protects the last() calls below, and
        // the calling test goes on.
        ASSERT_FALSE(messages.shown.isEmpty());
        EXPECT_EQ(messages.shown.last().text, text);
        EXPECT_EQ(messages.shown.last().title, title);
        EXPECT_EQ(messages.shown.last().style, MessageBoxes::warning);
    }
};

TEST_F(RefusedChangesTest, ABusyBookKeepsTheNewContactOnTheCardUntilAddWorks)
{
    start();
    type("Zelda");
    leaveNameBox(); // Add New? Yes
    txtPhone()->setText("555-0199");
    pickBDay()->setDate(QDate(1900, 7, 24));
    holdTheBook();
    form->imgSaveClick();

    expectLastBox(busyAdd, "Add New");
    EXPECT_EQ(contactCount(), 0);
    EXPECT_EQ(txtWho()->text(), "Zelda");
    EXPECT_EQ(txtPhone()->text(), "555-0199");
    EXPECT_EQ(pickBDay()->date(), QDate(1900, 7, 24));
    EXPECT_TRUE(pickBDay()->isEnabled());
    // The mode has to survive the refusal, or the second Save would no longer add the contact.
    EXPECT_EQ(state.session.card().gCardMode(), CardState::AddNew);
    EXPECT_TRUE(state.session.card().gEditPending());

    releaseTheBook();
    form->imgSaveClick();
    EXPECT_EQ(messages.shown.last().text, "Record Added Successfully");
    EXPECT_EQ(stored("Zelda", ColPhone), "555-0199");
    EXPECT_EQ(stored("Zelda", ColBday), QDate(1900, 7, 24));
    EXPECT_EQ(contactCount(), 1);
}

TEST_F(RefusedChangesTest, ABusyBookKeepsTheChangesOnTheCardUntilSaveWorks)
{
    addContacts({{"Ada", "555"}});
    start();
    type("ada");
    form->imgEditClick();
    txtPhone()->setText("777");
    holdTheBook();
    form->imgSaveClick();

    expectLastBox(busySave, "Save");
    EXPECT_EQ(stored("Ada", ColPhone), "555");
    EXPECT_EQ(txtPhone()->text(), "777");
    // The card stays open for editing, so the second Save needs no new click on Edit.
    EXPECT_TRUE(pickBDay()->isEnabled());
    EXPECT_TRUE(state.session.card().gEditPending());

    releaseTheBook();
    form->imgSaveClick();
    EXPECT_EQ(messages.shown.last().text, "Your Changes have been saved");
    EXPECT_EQ(stored("Ada", ColPhone), "777");
}

TEST_F(RefusedChangesTest, ABusyBookKeepsTheContactUntilDeleteWorks)
{
    addContacts({{"Ada", "555"}});
    start();
    type("ada");
    holdTheBook();
    // The question comes before the write is tried, so a busy book is noticed after the Yes. The
    // second click below asks again and gets Yes again.
    form->imgDeleteClick(); // Are you sure? Yes

    expectLastBox(busyDelete, "Delete");
    EXPECT_EQ(stored("Ada", ColPhone), "555");
    EXPECT_EQ(txtWho()->text(), "Ada");
    EXPECT_EQ(txtPhone()->text(), "555");

    releaseTheBook();
    form->imgDeleteClick();
    EXPECT_EQ(messages.shown.last().text, "Record Deleted");
    EXPECT_EQ(contactCount(), 0);
}

// Run as a user who may read the book but not write it or its folder.
TEST_F(RefusedChangesTest, ReadOnlyBookIsLookedUpBrowsedAndExportedButNeverChanged)
{
    // Permissions do not stop every user, root for one. For such a user the writes would succeed
    // and the expectations below would not hold.
    SKIP_UNLESS_PERMISSIONS_BIND();
    addContacts({{"Nora", "111"}, {"Otto", "222"}});
    // Placed after the contacts are stored, which needs a writable book, and before start, so the
    // card opens a book that is already protected.
    const WriteProtection protection(program, true, true);
    start();
    EXPECT_TRUE(messages.shown.isEmpty()); // the book opened

    type("nor");
    EXPECT_EQ(txtWho()->text(), "Nora");
    EXPECT_EQ(txtPhone()->text(), "111");
    form->imgEditClick();
    txtPhone()->setText("999");
    form->imgSaveClick();
    form->imgDeleteClick();
    // A read-only book is known beforehand, so Delete refuses without asking, unlike the busy case
    // above.
    for (const auto& box : messages.shown) // nothing was asked
        EXPECT_NE(box.text, "Are you sure you want to Delete this record?");
    EXPECT_EQ(txtPhone()->text(), "999");

    txtWho()->clear();
    type("Pat");
    leaveNameBox(); // Add New? Yes
    txtPhone()->setText("333");
    form->imgSaveClick();
    EXPECT_EQ(txtPhone()->text(), "333");

    QStringList texts;
    for (const auto& box : messages.shown)
        texts << box.title + ": " + box.text;
    // Comparing the whole list also shows that no other box came up, for instance from Edit, which
    // opens the card without a message.
    EXPECT_EQ(texts, (QStringList{
                         "Save: The contact book is read-only, so the contact cannot be saved. "
                         "Your changes are still on the card.",
                         "Delete: The contact book is read-only, so the contact cannot be deleted.",
                         "Add New?: This person can not be found, would you like to add them?",
                         "Add New: The contact book is read-only, so the contact cannot be added. "
                         "Everything you typed is still on the card."}));

    const BrowseRows browsed =
        BrowseRows::read(Database::open(program.database()),
                         {ContactQueries::browseOrder("", true), Qt::AscendingOrder});
    EXPECT_EQ(browsed.rowCount(), 2);
    // The export needs a folder of its own, because the book's folder is write-protected too.
    QTemporaryDir out;
    FakeSaveDialog dialog;
    dialog.answer = out.filePath("book.csv");
    EXPECT_TRUE(ExportCsv(state, services, dialog));
    QFile exported(dialog.answer);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    // One header line and two contacts give three line ends, as neither contact has a line break
    // in its fields.
    EXPECT_EQ(exported.readAll().count('\n'), 3); // the header and both contacts

    EXPECT_EQ(contactCount(), 2);
    EXPECT_EQ(stored("Nora", ColPhone), "111");
    EXPECT_EQ(stored("Pat", ColPhone), "<missing>");
}

} // namespace
