// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/CardDavBook.h"
#include "net/DavSyncBackend.h"
#include "net/HttpTransport.h"
#include "store/Database.h"
#include "support/Controls.h"
#include "support/DavServer.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeScreen.h"
#include "support/TempProgramFolder.h"
#include "sync/SyncStore.h"
#include "syncwindow/SyncRunner.h"
#include "syncwindow/SyncWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// The Sync window with the real client against a real Radicale on 127.0.0.1: the account's
// password comes from a command (the tests have no desktop keyring), the address book is found
// from the server's root, and "Sync now" sends the book up and brings the server's cards down.
class SyncWindowServerTest : public ::testing::Test
{
protected:
    SyncWindowServerTest() : runner(new SyncRunner(program.database(), backend))
    {
        runner->moveToThread(&thread);
        thread.start();
    }
    ~SyncWindowServerTest() override
    {
        delete window;
        thread.quit();
        thread.wait();
        delete runner;
    }

    template <class T> T* find(const char* name) { return &control<T>(*window, name); }

    void syncNow()
    {
        QTest::mouseClick(find<QPushButton>("cmdSyncNow"), Qt::LeftButton);
        ASSERT_FALSE(find<QPushButton>("cmdSyncNow")->isEnabled());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return find<QPushButton>("cmdSyncNow")->isEnabled(); }, 60000));
    }

    QStringList names()
    {
        QStringList found;
        Statement rows = book->prepare("SELECT name FROM pdata ORDER BY name");
        while (rows.step())
            found << rows.value(0).toString();
        return found;
    }

    DavServer server{DavServer::real("radicale", "ann", "s3cret")};
    TempProgramFolder program;
    FakeMessageBoxes messages;
    FakeScreen screen;
    DavSyncBackend backend;
    QThread thread;
    SyncRunner* runner;
    QPointer<SyncWindow> window;
    std::shared_ptr<Database> book = Database::open(program.database());
};

TEST_F(SyncWindowServerTest, SyncNowSendsTheBookUpAndBringsTheServersCardsDown)
{
    ASSERT_TRUE(server.ready()) << server.error().toStdString();
    // Set up as from the command line with a password command, on the server's root.
    SyncAccount account;
    account.url = server.root().toString();
    account.user = "ann";
    account.addressBook = "start";
    account.passwordCommand = "printf 's3cret\\n'";
    SyncStore(*book).setAccount(account);
    book->execute("INSERT INTO pdata (name, phone) VALUES ('Ann Lee', '555-0100')");
    book->execute("INSERT INTO pdata (name, email) VALUES ('Bob Roe', 'bob@example.org')");

    window = new SyncWindow(Database::open(program.database()), *runner, backend, messages, screen);
    window->show();
    QTest::mouseClick(find<QPushButton>("cmdFind"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QPushButton>("cmdFind")->isEnabled(); }, 30000));
    ASSERT_EQ(find<QComboBox>("cmbAddressBook")->count(), 1)
        << find<QLabel>("lblStatus")->text().toStdString();
    ASSERT_EQ(QUrl(SyncStore(*book).account()->url), server.addressBook());
    EXPECT_EQ(SyncStore(*book).account()->passwordCommand, account.passwordCommand);

    syncNow();
    const QString first = find<QLabel>("lblLastResult")->text();
    EXPECT_TRUE(first.contains("2 up")) << first.toStdString();
    EXPECT_EQ(SyncStore(*book).lastOutcome()->status, 0);

    // The phone adds a card on the server; the next Sync now brings it to the book.
    HttpTransport http(DavCredentials{"ann", "s3cret", {}});
    CardDavBook phone(http, server.addressBook(), false);
    ASSERT_EQ(phone.changesSince({}).changed.size(), 2u); // both went up
    phone.create(phone.hrefFor("phone-1"), "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:phone-1\r\n"
                                           "FN:Cleo Ray\r\nN:Ray;Cleo;;;\r\n"
                                           "TEL;TYPE=CELL:+49 170 1\r\nEND:VCARD\r\n");
    syncNow();
    const QString second = find<QLabel>("lblLastResult")->text();
    EXPECT_TRUE(second.contains("1 down")) << second.toStdString();
    EXPECT_EQ(names(), (QStringList{"Ann Lee", "Bob Roe", "Cleo Ray"}));
    EXPECT_TRUE(messages.shown.isEmpty());
}

} // namespace
