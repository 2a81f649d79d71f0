// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Field.h"
#include "store/Recordset.h"
#include "syncwindow/SyncWindowFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace quillory;
using namespace quillory::test;

namespace {

// Drives the Sync window as a user does, by keys and clicks on controls found by name, with a fake
// server and keyring behind it. A test loads the fake with its answers, opens the window, acts,
// and then compares three things: what the window shows, what the book holds when read through the
// fixture's own connection, and what the fake recorded. Syncs run on the runner's thread, so
// results are waited for rather than read straight after a click. Controls can be found only once
// open() has made the window, and an answer must be in the fake before the click that uses it.
const AddressBookInfo personal{QUrl("https://dav.example.org/dav/ann/personal/"),
                               QStringLiteral("Personal"), false};
const AddressBookInfo work{QUrl("https://dav.example.org/dav/ann/work/"), QStringLiteral("Work"),
                           true};

class SyncWindowTest : public SyncWindowFixture
{
protected:
    // Types the account and finds the address books, as a user would.
    void setUpAccount(const QString& password = QStringLiteral("s3cret-pass"))
    {
        // Two books, so that a list of two entries shows the search has answered; the fields typed
        // into next must be empty, since key clicks add to the text already there.
        backend.books = {personal, work};
        QTest::keyClicks(find<QLineEdit>("txtServer"), "dav.example.org");
        QTest::keyClicks(find<QLineEdit>("txtUser"), "ann");
        QTest::keyClicks(find<QLineEdit>("txtPassword"), password);
        QTest::mouseClick(find<QPushButton>("cmdFind"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return find<QComboBox>("cmbAddressBook")->count() == 2; },
                                    waitMs));
    }

    // The time is fixed and valid, so the fake stores it as given instead of putting in the
    // current time.
    SyncOutcome outcome(int status, const QString& summary, bool paused = false)
    {
        SyncOutcome result;
        result.at = QDateTime(QDate(2026, 12, 15), QTime(14, 5), Qt::UTC);
        result.status = status;
        result.summary = summary;
        result.paused = paused;
        return result;
    }

    // Waits twice: the count shows that the fake was really asked, the button that the window has
    // seen the run end. The button alone could still be enabled from before the click. With one
    // sync already recorded, for example, the first wait ends at two. The result label is not
    // waited for here, so callers do that themselves.
    void syncNow()
    {
        const auto before = backend.syncOptions().size();
        QTest::mouseClick(find<QPushButton>("cmdSyncNow"), Qt::LeftButton);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return backend.syncOptions().size() == before + 1; }, waitMs));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return find<QPushButton>("cmdSyncNow")->isEnabled(); }, waitMs));
    }

    QString lastResult() { return find<QLabel>("lblLastResult")->text(); }
};

TEST_F(SyncWindowTest, FindingTheAddressBooksStoresTheChosenAccountAndThePasswordInTheKeyring)
{
    open();
    setUpAccount();

    ASSERT_EQ(backend.searches.size(), 1);
    EXPECT_EQ(backend.searches[0].typedUrl, "dav.example.org");
    EXPECT_EQ(backend.searches[0].credentials.user, "ann");
    EXPECT_EQ(backend.searches[0].credentials.password, "s3cret-pass");
    EXPECT_EQ(find<QComboBox>("cmbAddressBook")->itemText(1), "Work");

    // The first is chosen until the user chooses another.
    auto account = store().account();
    // An ASSERT, because the lines below read through the optional and must not run when it is
    // empty.
    ASSERT_TRUE(account);
    EXPECT_EQ(account->url, personal.url.toString());
    EXPECT_EQ(account->user, "ann");
    EXPECT_EQ(account->addressBook, "Personal");
    // Nothing has touched the interval yet, so this is the value an account gets by default.
    EXPECT_EQ(account->intervalMinutes, 15);
    EXPECT_TRUE(account->passwordCommand.isEmpty());
    EXPECT_EQ(backend.keyring.value("ann"), "s3cret-pass");
    // The field is emptied once the password is stored, so text in it later means a newly typed
    // password.
    EXPECT_TRUE(find<QLineEdit>("txtPassword")->text().isEmpty());

    auto* books = find<QComboBox>("cmbAddressBook");
    books->setFocus();
    // A key press moves the choice from the first entry to the second as a user would;
    // setCurrentIndex would not send the signals Qt keeps for a user's choice.
    QTest::keyClick(books, Qt::Key_Down);
    account = store().account();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->url, work.url.toString());
    EXPECT_EQ(account->addressBook, "Work");
    EXPECT_TRUE(account->vcard4);

    auto* interval = find<QSpinBox>("spnInterval");
    // Selected first, so that the digits replace the 15 instead of being added to it.
    interval->selectAll();
    QTest::keyClicks(interval, "45");
    // Stored as soon as it is typed, with no button pressed and no change of focus.
    EXPECT_EQ(store().account()->intervalMinutes, 45);

    // The password lives in the keyring only, never in the book or beside it.
    book.reset();
    const QDir system(program.path("system"));
    // Every file in the folder is read as raw bytes, so the password would be found in whichever
    // table or side file it had landed.
    for (const QString& name : system.entryList(QDir::Files)) {
        QFile file(system.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("s3cret-pass")) << name.toStdString();
    }
}

TEST_F(SyncWindowTest, OpensOnTheStoredAccountWithItsIntervalAndLastResult)
{
    SyncAccount account;
    account.url = work.url.toString();
    account.user = "ann";
    account.addressBook = "Work";
    account.passwordCommand = "pass show dav";
    account.intervalMinutes = 60;
    // Account and outcome go into the book before the window opens, so whatever it shows was read
    // from there and not typed.
    store().setAccount(account);
    store().setOutcome(outcome(0, "12 down, 3 up"));
    open();
    EXPECT_EQ(find<QLineEdit>("txtServer")->text(), work.url.toString());
    EXPECT_EQ(find<QLineEdit>("txtUser")->text(), "ann");
    // The fake has no address books to offer and no search was made, so the name comes from the
    // stored account alone.
    EXPECT_EQ(find<QComboBox>("cmbAddressBook")->currentText(), "Work");
    EXPECT_EQ(find<QSpinBox>("spnInterval")->value(), 60);
    EXPECT_TRUE(find<QLineEdit>("txtPassword")->placeholderText().contains("pass show dav"));
    EXPECT_TRUE(lastResult().contains("12 down, 3 up")) << lastResult().toStdString();
    EXPECT_FALSE(find<QPushButton>("cmdGoOn")->isVisible());
}

TEST_F(SyncWindowTest, WithoutAnAccountSyncNowSaysWhatToDoFirst)
{
    open();
    QTest::mouseClick(find<QPushButton>("cmdSyncNow"), Qt::LeftButton);
    // That nothing happened cannot be waited for; running the pending events gives a sync started
    // by mistake the chance to show.
    QCoreApplication::processEvents();
    EXPECT_TRUE(backend.syncOptions().isEmpty());
    EXPECT_TRUE(find<QLabel>("lblStatus")->text().contains("address book"));
    EXPECT_FALSE(find<QPushButton>("cmdRemove")->isEnabled());
    EXPECT_EQ(lastResult(), "Not synced yet.");
}

TEST_F(SyncWindowTest, SyncNowRunsOneSyncAndShowsItsResult)
{
    open();
    setUpAccount();
    backend.nextSync.outcome = outcome(0, "2 down, 1 up");
    syncNow();
    EXPECT_FALSE(backend.syncOptions().front().forceDelete);
    EXPECT_FALSE(backend.syncOptions().front().dryRun);
    // The label has its own wait, since syncNow ends with the button and not with the text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastResult().contains("2 down, 1 up"); }, waitMs));
    EXPECT_FALSE(find<QPushButton>("cmdGoOn")->isVisible());

    // The same window now gets a failure, which must replace the earlier result in the label and
    // open no message box.
    backend.nextSync.outcome = outcome(1, "the server did not answer");
    syncNow();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return lastResult().contains("failed: the server did not answer"); }));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SyncWindowTest, ASafetyStopShowsWhyAndGoesOnOnlyWhenTheUserConfirms)
{
    open();
    setUpAccount();
    const QString why = "the sync would delete 8 of 10 contacts here (more than 30 %)";
    // Status 3 is what brings up the go-on button. The fake deletes nothing; the summary is only
    // text that has to reach the label and the question.
    backend.nextSync.outcome = outcome(3, why);
    syncNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastResult().contains(why); }, waitMs));
    auto* goOn = find<QPushButton>("cmdGoOn");
    ASSERT_TRUE(goOn->isVisible());

    // The answer is queued before the click because the question is asked and answered while the
    // click is being handled.
    messages.answers.enqueue(MessageBoxes::Answer::No);
    QTest::mouseClick(goOn, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(why));
    QCoreApplication::processEvents();
    // Still the one sync from before: a No must not start another.
    EXPECT_EQ(backend.syncOptions().size(), 1);

    backend.nextSync.outcome = outcome(0, "8 deleted here");
    messages.answers.enqueue(MessageBoxes::Answer::Yes);
    QTest::mouseClick(goOn, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.syncOptions().size() == 2; }, waitMs));
    // Only the confirmed run carries forceDelete; the first, at index 0, came from a plain Sync
    // now.
    EXPECT_TRUE(backend.syncOptions()[1].forceDelete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastResult().contains("8 deleted here"); }, waitMs));
    EXPECT_FALSE(goOn->isVisible());
}

TEST_F(SyncWindowTest, APasswordTypedAgainEndsThePauseARefusedOneBegan)
{
    open();
    // The fake does not compare passwords; the refusal comes from the paused outcome set on the
    // next line.
    setUpAccount("wrong");
    backend.nextSync.outcome = outcome(1, "the server refused the user name or password", true);
    syncNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastResult().contains("paused"); }, waitMs));
    ASSERT_TRUE(store().lastOutcome()->paused);

    backend.nextSync.outcome = outcome(0, "1 down");
    // Find is not pressed again: Sync now by itself must put the newly typed password into the
    // keyring.
    QTest::keyClicks(find<QLineEdit>("txtPassword"), "right");
    syncNow();
    EXPECT_EQ(backend.keyring.value("ann"), "right");
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastResult().contains("1 down"); }, waitMs));
    // The new outcome has paused false and is now the last one stored, so the background is no
    // longer held back.
    EXPECT_FALSE(store().lastOutcome()->paused);
}

TEST_F(SyncWindowTest, NoKeyringIsSaidAndNothingIsStored)
{
    // Makes storePassword throw. The search itself still works, so setUpAccount gets its two
    // entries, but an account whose password could not be kept must not be stored.
    backend.keyringMissing = true;
    open();
    setUpAccount();
    EXPECT_FALSE(store().account());
    EXPECT_TRUE(find<QLabel>("lblStatus")->text().contains("no keyring is running"));
}

TEST_F(SyncWindowTest, AnUntrustedCertificateIsPinnedOnlyWhenTheUserSaysSo)
{
    DavError refused(DavError::Kind::Certificate, "the certificate does not verify");
    refused.setFingerprint("AB:CD:EF");
    backend.searchFails = refused;
    // Each failed search uses up one: the first click's search fails and is answered No, the
    // second click's fails too, and the repeat with the pinned certificate succeeds. That makes
    // the three searches counted below.
    backend.searchFailures = 2;
    backend.books = {personal};
    open();
    // The first question is answered No: nothing is looked for again.
    messages.answers.enqueue(MessageBoxes::Answer::No);
    QTest::keyClicks(find<QLineEdit>("txtServer"), "dav.example.org");
    QTest::keyClicks(find<QLineEdit>("txtUser"), "ann");
    QTest::keyClicks(find<QLineEdit>("txtPassword"), "pw");
    QTest::mouseClick(find<QPushButton>("cmdFind"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.shown.size() == 1; }, waitMs));
    EXPECT_TRUE(messages.shown[0].text.contains("AB:CD:EF"));
    // Lets a search wrongly started after the No show up before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.searches.size(), 1);
    EXPECT_FALSE(store().account());

    // Yes: looked for again trusting that certificate, and the account keeps it.
    QTest::mouseClick(find<QPushButton>("cmdFind"), Qt::LeftButton);
    // No answer is queued for this second question; the test relies on it being taken as Yes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store().account().has_value(); }, waitMs));
    ASSERT_EQ(backend.searches.size(), 3);
    // The second click starts without a fingerprint, so the earlier No left nothing pinned.
    EXPECT_TRUE(backend.searches[1].credentials.pinnedFingerprint.isEmpty());
    EXPECT_EQ(backend.searches[2].credentials.pinnedFingerprint, "AB:CD:EF");
    EXPECT_EQ(store().account()->pinnedFingerprint, "AB:CD:EF");
}

TEST_F(SyncWindowTest, RemoveAccountAsksFirstAndKeepsEveryContact)
{
    // One contact in the book before the account exists, to be counted again after the account is
    // gone.
    book->execute("INSERT INTO pdata (name, phone) VALUES ('Ann Lee', '555-0100')");
    open();
    setUpAccount();
    auto* remove = find<QPushButton>("cmdRemove");
    ASSERT_TRUE(remove->isEnabled());

    messages.answers.enqueue(MessageBoxes::Answer::No);
    QTest::mouseClick(remove, Qt::LeftButton);
    // A No leaves both halves in place, the account in the book and the password in the keyring.
    EXPECT_TRUE(store().account());
    EXPECT_TRUE(backend.keyring.contains("ann"));

    messages.answers.enqueue(MessageBoxes::Answer::Yes);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_FALSE(store().account());
    EXPECT_FALSE(backend.keyring.contains("ann"));
    // Removing the account takes its settings and password, never the contacts.
    EXPECT_EQ(book->count(Query{"pdata", {"id"}, {}, {}, {}}), 1);
    EXPECT_TRUE(find<QLineEdit>("txtServer")->text().isEmpty());
    EXPECT_EQ(find<QComboBox>("cmbAddressBook")->count(), 0);
    EXPECT_FALSE(remove->isEnabled());
}

TEST_F(SyncWindowTest, ConflictsShowBothValuesAndKeepMineOrTheirsSettlesThem)
{
    book->execute("INSERT INTO pdata (name, phone, city) VALUES ('Ann Lee', '555-0102', 'Berlin')");
    // Read straight after its own insert, as the next insert replaces the value.
    const qint64 ann = book->lastInsertId();
    book->execute("INSERT INTO pdata (name, mphone) VALUES ('Bob Roe', '0170-2')");
    const qint64 bob = book->lastInsertId();
    // The third argument is my value and the fourth theirs, which the book already holds: Ann's
    // phone is 555-0102 there. Keeping mine therefore has to write to the contact, while keeping
    // theirs leaves it as it is.
    store().addConflict(ann, 1, "555-0101", "555-0102");
    store().addConflict(bob, 3, "0170-1", "0170-2");
    open();

    auto* table = find<QTableWidget>("tblConflicts");
    ASSERT_EQ(table->rowCount(), 2);
    const QStringList expected[] = {{"Ann Lee", "phone", "555-0101", "555-0102"},
                                    {"Bob Roe", "mobile phone", "0170-1", "0170-2"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(table->item(row, column)->text(), expected[row][column]) << row << column;
    }
    auto* keepMine = find<QPushButton>("cmdKeepMine");
    auto* keepTheirs = find<QPushButton>("cmdKeepTheirs");
    EXPECT_FALSE(keepMine->isEnabled()); // nothing chosen yet
    EXPECT_FALSE(keepTheirs->isEnabled());

    // Opens a new recordset on each call, so it reads what the book holds after the click.
    const auto storedValue = [&](const char* column, qint64 id) {
        return book->openRecordset(Query{"pdata", {column}, "id = ?", {id}, {}})->field(0).value();
    };
    table->selectRow(0);
    QTest::mouseClick(keepMine, Qt::LeftButton);
    EXPECT_EQ(storedValue("phone", ann), "555-0101");
    // Only the field in conflict is written; the rest of the contact stays.
    EXPECT_EQ(storedValue("city", ann), "Berlin");
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 0)->text(), "Bob Roe");

    // Ann's row is gone, so Bob's has moved up to row 0.
    table->selectRow(0);
    QTest::mouseClick(keepTheirs, Qt::LeftButton);
    EXPECT_EQ(storedValue("mphone", bob), "0170-2");
    EXPECT_EQ(table->rowCount(), 0);
    // The conflicts must be gone from the book too, or they would be back when the window next
    // opens.
    EXPECT_TRUE(store().conflicts().empty());
}

TEST_F(SyncWindowTest, EscapeClosesTheWindow)
{
    open();
    QTest::keyClick(find<QLineEdit>("txtUser"), Qt::Key_Escape);
    // The QPointer turns null only when the window is destroyed, so hiding it would not be enough.
    // The fixture's later delete then meets a null pointer and does nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, waitMs));
}

TEST_F(SyncWindowTest, EveryControlHasANameAScreenReaderSays)
{
    open();
    QStringList nameless;
    const auto controls = window->findChildren<QWidget*>();
    // A table's cells are read by their column headers, a spin box's text by the box: the
    // table and the box have the name.
    const QWidget* named[] = {find<QTableWidget>("tblConflicts"), find<QSpinBox>("spnInterval")};
    for (QWidget* control : controls) {
        // Skips the inner parts of the table and the spin box, but not those two themselves, which
        // must have a name.
        if (std::any_of(std::begin(named), std::end(named), [&](const QWidget* whole) {
                return control != whole && whole->isAncestorOf(control);
            }))
            continue;
        const bool acts = qobject_cast<QAbstractButton*>(control) ||
                          qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                          qobject_cast<QAbstractSpinBox*>(control) ||
                          qobject_cast<QTableWidget*>(control);
        // A name of nothing but spaces counts as none. Offenders are collected, so one failing run
        // lists them all.
        if (acts && control->accessibleName().trimmed().isEmpty())
            nameless << control->objectName() + " (" + control->metaObject()->className() + ")";
    }
    EXPECT_TRUE(nameless.isEmpty()) << nameless.join(", ").toStdString();
}

TEST_F(SyncWindowTest, TheWholeWindowFitsASmallScreen)
{
    // Set before open(), so that the window has the small screen from the moment it is made.
    screen = FakeScreen(QSize(640, 400));
    open();
    const QRect area = screen.available();
    EXPECT_TRUE(area.contains(window->geometry()))
        << "window at " << window->geometry().x() << "," << window->geometry().y() << " size "
        << window->width() << "x" << window->height();
}

} // namespace
