// SPDX-License-Identifier: GPL-3.0-or-later
#include "syncwindow/BackgroundSync.h"

#include "store/Database.h"
#include "support/FakeServices.h"
#include "sync/SyncStore.h"
#include "syncwindow/FakeSyncBackend.h"
#include "syncwindow/SyncRunner.h"

#include <QIcon>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// The tray program's background sync with a fake server on a real book; the clock is the
// test's, so a sync falls due when the test moves it on.
class BackgroundSyncTest : public ::testing::Test, protected FakeServices
{
protected:
    BackgroundSyncTest()
    {
        tray.add(QIcon(), "Quillory", {});
        auto fake = std::make_unique<FakeSyncBackend>();
        backend = fake.get();
        sync = std::make_unique<BackgroundSync>(services, std::move(fake));
    }

    void setUpAccount()
    {
        SyncAccount account;
        account.url = "https://dav.example.org/dav/ann/personal/";
        account.user = "ann";
        account.addressBook = "Personal";
        account.intervalMinutes = 20;
        SyncStore(*book).setAccount(account);
    }

    // Starts the schedule and moves the clock past the first sync's time; the card's change
    // then sets the timer going, and it finds the first sync due.
    void letTheFirstSyncFallDue()
    {
        sync->start();
        clock.advanceSeconds(20);
        sync->contactChanged();
    }

    bool hasSyncTables()
    {
        return book->count(Query{"sqlite_master", {"name"}, "name LIKE 'sync_%'", {}, {}}) > 0;
    }

    std::shared_ptr<Database> book = Database::open(program.database());
    FakeSyncBackend* backend;
    std::unique_ptr<BackgroundSync> sync;
};

TEST_F(BackgroundSyncTest, AFailureShowsInTheTrayTipAndNeverInAMessageBox)
{
    setUpAccount();
    backend->nextSync.outcome.status = 1;
    backend->nextSync.outcome.summary = "no answer from dav.example.org";
    QSignalSpy finished(&sync->runner(), &SyncRunner::syncFinished);
    letTheFirstSyncFallDue();
    ASSERT_TRUE(finished.wait(waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return tray.tip == QString("Quillory\nSync failed: no answer from dav.example.org");
    }));
    EXPECT_TRUE(messages.shown.isEmpty());
    ASSERT_EQ(backend->syncOptions().size(), 1);
    EXPECT_FALSE(backend->syncOptions()[0].forceDelete); // never past a safety stop unasked
    // The next one an interval of the account's on.
    EXPECT_EQ(sync->schedule().due(), clock.now().addSecs(20 * 60));
}

// The network is watched from the first sync due on; once it comes back after it was lost, the
// next sync is due at once rather than an interval after the last.
TEST_F(BackgroundSyncTest, TheNetworkComingBackBringsTheNextSyncForward)
{
    setUpAccount();
    QSignalSpy finished(&sync->runner(), &SyncRunner::syncFinished);
    EXPECT_FALSE(backend->networkBack);
    letTheFirstSyncFallDue();
    ASSERT_TRUE(finished.wait(waitMs));
    ASSERT_TRUE(backend->networkBack);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sync->schedule().due() > clock.now(); }));
    clock.advanceSeconds(60);
    backend->networkBack();
    EXPECT_EQ(sync->schedule().due(), clock.now());
    ASSERT_TRUE(finished.wait(waitMs));
    EXPECT_EQ(backend->syncOptions().size(), 2);
}

TEST_F(BackgroundSyncTest, ABookWithoutAnAccountIsLeftAsItIs)
{
    QSignalSpy skipped(&sync->runner(), &SyncRunner::syncSkipped);
    letTheFirstSyncFallDue();
    ASSERT_TRUE(skipped.wait(waitMs));
    EXPECT_TRUE(backend->syncOptions().isEmpty());
    EXPECT_FALSE(hasSyncTables());
    EXPECT_EQ(tray.tip, "Quillory");
    EXPECT_EQ(sync->schedule().due(), clock.now().addSecs(15 * 60));
}

TEST_F(BackgroundSyncTest, ARefusedPasswordPausesTheBackgroundButNotSyncNow)
{
    setUpAccount();
    SyncOutcome refused;
    refused.at = QDateTime::currentDateTimeUtc();
    refused.status = 1;
    refused.summary = "the server refused the user name or password";
    refused.paused = true;
    SyncStore(*book).setOutcome(refused);

    QSignalSpy skipped(&sync->runner(), &SyncRunner::syncSkipped);
    letTheFirstSyncFallDue();
    ASSERT_TRUE(skipped.wait(waitMs));
    EXPECT_TRUE(backend->syncOptions().isEmpty());
    EXPECT_EQ(tray.tip, "Quillory\nSync paused: the password was refused");
    EXPECT_TRUE(messages.shown.isEmpty());

    QSignalSpy finished(&sync->runner(), &SyncRunner::syncFinished);
    ASSERT_TRUE(sync->runner().requestSync(false));
    ASSERT_TRUE(finished.wait(waitMs));
    EXPECT_EQ(backend->syncOptions().size(), 1);
}

TEST_F(BackgroundSyncTest, OnlyOneSyncRunsAtATime)
{
    setUpAccount();
    QSignalSpy finished(&sync->runner(), &SyncRunner::syncFinished);
    QMutexLocker holdTheServer(&backend->mutex); // the first sync waits inside the server
    ASSERT_TRUE(sync->runner().requestSync(false));
    EXPECT_FALSE(sync->runner().requestSync(false));
    EXPECT_FALSE(sync->runner().requestSync(true));
    holdTheServer.unlock();
    ASSERT_TRUE(finished.wait(waitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(backend->syncOptions().size(), 1);
    EXPECT_TRUE(sync->runner().requestSync(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend->syncOptions().size() == 2; }, waitMs));
}

} // namespace
