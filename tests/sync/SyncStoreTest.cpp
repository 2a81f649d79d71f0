// SPDX-License-Identifier: GPL-3.0-or-later
// The sync's own tables: the account, the outcome, the kept conflicts and the local changes.
#include "SyncFixture.h"
#include "store/DbError.h"

#include <QTimeZone>

namespace quillory::test {
namespace {

using SyncStoreTest = SyncFixture;

// Both sides change the same two fields between two syncs. The server's values go into the book
// and the local ones are kept as conflicts; keepMine then writes a local value back, which makes
// the contact a local change again.
TEST_F(SyncStoreTest, KeepMinePutsTheLocalValueBackAndTheNextSyncUploadsIt)
{
    const qint64 ann = addHere(person(QStringLiteral("Ann Lee"), QStringLiteral("1")));
    // This first sync puts Ann on the server. Without it hrefNamed() would return an empty href,
    // and editThere() would throw.
    sync();
    editHere(ann, ColPhone, QStringLiteral("mine"));
    editThere(hrefNamed(QStringLiteral("Ann Lee")), ColPhone, QStringLiteral("theirs"));
    editHere(ann, ColBday, QStringLiteral("1980-03-05"));
    editThere(hrefNamed(QStringLiteral("Ann Lee")), ColBday, QStringLiteral("1990-07-08"));
    sync();
    SyncStore store(book());
    std::vector<SyncConflict> conflicts = store.conflicts();
    // An assertion that ends the test, since the lines below index both entries.
    ASSERT_EQ(conflicts.size(), 2u);
    EXPECT_EQ(conflicts[0].contactName, QStringLiteral("Ann Lee"));
    EXPECT_EQ(conflicts[0].field, QStringLiteral("phone"));
    EXPECT_EQ(conflicts[0].mine, QStringLiteral("mine"));
    EXPECT_EQ(conflicts[0].theirs, QStringLiteral("theirs"));
    EXPECT_EQ(conflicts[1].field, QStringLiteral("birthday"));
    // The second sync has already written the server's value here, before anyone chooses.
    EXPECT_EQ(hereNamed(QStringLiteral("Ann Lee"))->values[ColPhone], QStringLiteral("theirs"));

    // The conflicts were copied out before, so the second id is still at hand after the first
    // keepMine has changed the table.
    store.keepMine(conflicts[0].id);
    store.keepMine(conflicts[1].id);
    EXPECT_TRUE(store.conflicts().empty());
    EXPECT_EQ(hereNamed(QStringLiteral("Ann Lee"))->values[ColPhone], QStringLiteral("mine"));
    // The birthday is held twice, as a date in bday and as a day key in shbday. Both have to
    // follow keepMine, or the row would hold the key of another day.
    Statement row = book().prepare(QStringLiteral("SELECT bday, shbday FROM pdata WHERE id = ?"));
    row.bind(1, ann);
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.value(0).toDate(), QDate(1980, 3, 5));
    EXPECT_EQ(row.value(1).toString(), DateTexts::dayKey(QDate(1980, 3, 5)));
    EXPECT_EQ(store.localChanges(), QStringList{QStringLiteral("Ann Lee")});
    // Two fields were put back, but they belong to one contact, so one upload is counted.
    EXPECT_EQ(sync().up, 1);
    EXPECT_EQ(thereNamed(QStringLiteral("Ann Lee"))->values[ColPhone], QStringLiteral("mine"));
}

// The book holds the server's value since the second sync, so keepTheirs has only the kept
// conflict to drop, and nothing is left to upload.
TEST_F(SyncStoreTest, KeepTheirsLetsTheLocalValueGo)
{
    const qint64 ann = addHere(person(QStringLiteral("Ann Lee"), QStringLiteral("1")));
    sync();
    editHere(ann, ColPhone, QStringLiteral("mine"));
    editThere(hrefNamed(QStringLiteral("Ann Lee")), ColPhone, QStringLiteral("theirs"));
    sync();
    SyncStore store(book());
    store.keepTheirs(store.conflicts().at(0).id);
    EXPECT_TRUE(store.conflicts().empty());
    EXPECT_TRUE(store.localChanges().isEmpty());
    EXPECT_EQ(hereNamed(QStringLiteral("Ann Lee"))->values[ColPhone], QStringLiteral("theirs"));
}

TEST_F(SyncStoreTest, LocalChangesNameAddedChangedAndDeletedContacts)
{
    const qint64 ann = addHere(person(QStringLiteral("Ann Lee")));
    const qint64 bob = addHere(person(QStringLiteral("Bob Day")));
    addHere(person(QStringLiteral("Cy Fox")));
    // After this sync all three contacts are known on both sides, so the list below holds only
    // what is done afterwards. Cy Fox is left alone and must not appear in it.
    sync();
    SyncStore store(book());
    EXPECT_TRUE(store.localChanges().isEmpty());
    editHere(ann, ColNotes, QStringLiteral("new"));
    deleteHere(bob);
    addHere(person(QStringLiteral("Di Gray")));
    // The order counts in this comparison: the changed and the added contact come first, the
    // deleted one last. Bob's row is gone from pdata by now, so his name has to come from
    // somewhere else.
    EXPECT_EQ(store.localChanges(),
              (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Di Gray"),
                           QStringLiteral("Bob Day")}));
}

// The interval and the password command can change without touching the sync's state, but another
// URL drops it. The contacts themselves stay in each case, even when the account is removed.
TEST_F(SyncStoreTest, AnotherAccountForgetsTheStateButKeepsEveryContact)
{
    addHere(person(QStringLiteral("Ann Lee")));
    sync();
    SyncStore store(book());
    SyncAccount account = *store.account();
    account.intervalMinutes = 30;
    account.passwordCommand = QStringLiteral("pass show dav");
    store.setAccount(account);
    EXPECT_EQ(store.account(), account);
    EXPECT_TRUE(store.localChanges().isEmpty()); // the same server: its state stays

    account.url = QStringLiteral("https://other.example/book/");
    store.setAccount(account);
    // With the state gone, nothing says that Ann was ever uploaded, so she counts as a local
    // change although her row is the same.
    EXPECT_EQ(store.localChanges(), QStringList{QStringLiteral("Ann Lee")});
    EXPECT_FALSE(store.firstSyncDone());
    store.removeAccount();
    EXPECT_FALSE(store.account());
    EXPECT_EQ(here().size(), 1u);
    EXPECT_THROW(sync(), DbError);
}

// The address book found again at another URL after its collection went away: the state stays,
// so a book there that is not the same one (emptied, or made anew by the server) stops the sync
// for safety instead of taking everything as new.
TEST_F(SyncStoreTest, AMovedAddressBookKeepsTheStateAndAnEmptyOneStopsTheSync)
{
    for (const char* name : {"Ann Lee", "Bob Day", "Cy Fox"})
        addHere(person(QString::fromLatin1(name)));
    sync();
    SyncStore store(book());
    // Unlike setAccount() with a new URL, this changes the address and keeps what the sync knows
    // of each contact.
    store.moveAccount(QStringLiteral("https://dav.example/moved/"), false);
    EXPECT_EQ(store.account()->url, QStringLiteral("https://dav.example/moved/"));
    EXPECT_TRUE(store.firstSyncDone());
    EXPECT_TRUE(store.localChanges().isEmpty());
    for (const auto& [href, fields] : there())
        server.erase(href);
    // All three known contacts are now missing on the server. Taken as deletions they would empty
    // the book, so the run, with forceDelete left false, has to stop and leave the three rows.
    const SyncReport report = sync();
    EXPECT_EQ(report.result, SyncReport::Result::Stopped);
    EXPECT_EQ(here().size(), 3u);
}

TEST_F(SyncStoreTest, KeepsTheLastOutcome)
{
    SyncStore store(book());
    // Before the first outcome there is an empty optional, not an outcome with default values.
    EXPECT_FALSE(store.lastOutcome());
    const SyncOutcome outcome{QDateTime(QDate(2026, 12, 15), QTime(21, 0), QTimeZone::utc()), 3,
                              QStringLiteral("stopped: the server's address book is empty"), true};
    store.setOutcome(outcome);
    const std::optional<SyncOutcome> read = store.lastOutcome();
    ASSERT_TRUE(read);
    // QDateTime compares the moment, so the time may come back in another zone and still be equal.
    EXPECT_EQ(read->at, outcome.at);
    EXPECT_EQ(read->status, 3);
    EXPECT_EQ(read->summary, outcome.summary);
    EXPECT_TRUE(read->paused);
}

// A plain TEST, because the fixture's constructor already makes a SyncStore; here the contact has
// to be in the book before the first one is made.
TEST(SyncTablesTest, ABookWithoutThemGetsThemAndItsContactsStay)
{
    TempProgramFolder folder;
    auto book = Database::open(folder.database());
    LocalContacts(*book).add(person(QStringLiteral("Ann Lee"), QStringLiteral("1")));
    SyncStore first(*book);
    SyncStore again(*book); // made once, found the second time
    EXPECT_FALSE(again.account());
    EXPECT_EQ(LocalContacts(*book).all().size(), 1u);
    // Pins the columns of pdata at 17 after the sync's tables were made, so the sync keeps its
    // data out of the contacts' table. A column added to pdata on purpose needs this number
    // changed as well.
    Statement columns =
        book->prepare(QStringLiteral("SELECT count(*) FROM pragma_table_info('pdata')"));
    ASSERT_TRUE(columns.step());
    EXPECT_EQ(columns.integer(0), 17);
}

} // namespace
} // namespace quillory::test
