// SPDX-License-Identifier: GPL-3.0-or-later
// The first sync with contacts on both sides, the safety stops and the dry run.
#include "SyncFixture.h"

#include <QDir>

namespace quillory::test {
namespace {

using FirstSyncTest = SyncFixture;

TEST_F(FirstSyncTest, PairsUniqueNamesAndCopiesTheRest)
{
    addHere(person(QStringLiteral("Ann Lee"), QStringLiteral("1")));
    addHere(person(QStringLiteral("Zoë Quinn"), {}, QStringLiteral("zoe@example.org")));
    addHere(person(QStringLiteral("Sam Twin"), QStringLiteral("10")));
    addHere(person(QStringLiteral("Sam Twin"), QStringLiteral("11")));
    addHere(person(QStringLiteral("Only Here")));
    // The server's names differ in case and in Unicode form (o + combining diaeresis).
    addThere(person(QStringLiteral("ANN LEE"), {}, QStringLiteral("ann@example.org")));
    addThere(person(QString::fromUtf8("zoe\xcc\x88 quinn"), QStringLiteral("5")));
    addThere(person(QStringLiteral("Sam Twin"), QStringLiteral("12")));
    addThere(person(QStringLiteral("Only There")));

    const SyncReport report = sync();
    ASSERT_EQ(report.result, SyncReport::Result::Done) << report.stopReason.toStdString();

    // Paired: one side empty takes the other's value; the name differs, and the server's
    // form of it is on both sides, the local one kept as a conflict.
    const auto ann = thereNamed(QStringLiteral("ANN LEE"));
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->values[ColPhone], QStringLiteral("1"));
    EXPECT_EQ(ann->values[ColEmail], QStringLiteral("ann@example.org"));
    EXPECT_EQ(hereNamed(QStringLiteral("ANN LEE")), ann);
    EXPECT_FALSE(hereNamed(QStringLiteral("Ann Lee")));
    const auto zoe = hereNamed(QString::fromUtf8("zo\xc3\xab quinn"));
    ASSERT_TRUE(zoe);
    EXPECT_EQ(zoe->values[ColPhone], QStringLiteral("5"));
    EXPECT_EQ(zoe->values[ColEmail], QStringLiteral("zoe@example.org"));
    // Not unique: never merged, so three Sam Twins on both sides.
    int twinsHere = 0, twinsThere = 0;
    for (const auto& [id, fields] : here())
        twinsHere += fields.name() == QLatin1String("Sam Twin");
    for (const auto& [href, fields] : there())
        twinsThere += fields.name() == QLatin1String("Sam Twin");
    EXPECT_EQ(twinsHere, 3);
    EXPECT_EQ(twinsThere, 3);
    EXPECT_TRUE(hereNamed(QStringLiteral("Only There")));
    EXPECT_TRUE(thereNamed(QStringLiteral("Only Here")));
    EXPECT_EQ(here().size(), 7u);
    EXPECT_EQ(there().size(), 7u);
    EXPECT_EQ(sync().up + sync().down, 0);
}

TEST_F(FirstSyncTest, CopiesTheBookBesideItselfFirst)
{
    addHere(person(QStringLiteral("Ann Lee")));
    sync();
    Statement list = book().prepare(QStringLiteral("PRAGMA database_list"));
    ASSERT_TRUE(list.step());
    const QFileInfo file(list.value(2).toString());
    const QString copy = file.dir().filePath(
        file.completeBaseName() + QStringLiteral("-before-sync-") +
        QDate::currentDate().toString(Qt::ISODate) + QLatin1Char('.') + file.suffix());
    ASSERT_TRUE(QFileInfo::exists(copy)) << copy.toStdString();
    auto backup = Database::open(copy);
    Statement contacts = backup->prepare(QStringLiteral("SELECT count(*) FROM pdata"));
    ASSERT_TRUE(contacts.step());
    EXPECT_EQ(contacts.integer(0), 1);
}

class SyncSafetyTest : public SyncFixture
{
protected:
    void synced(int contacts)
    {
        for (int i = 0; i < contacts; ++i)
            addHere(person(QStringLiteral("Person %1").arg(i), QString::number(i)));
        ASSERT_EQ(sync().up, contacts);
    }
};

TEST_F(SyncSafetyTest, AnEmptiedServerStopsTheSync)
{
    synced(3);
    for (const auto& [href, fields] : there())
        server.erase(href);
    const SyncReport report = sync();
    EXPECT_EQ(report.result, SyncReport::Result::Stopped);
    EXPECT_TRUE(report.stopReason.contains(QLatin1String("empty")))
        << report.stopReason.toStdString();
    EXPECT_EQ(here().size(), 3u);
    EXPECT_EQ(sync(true).deletedHere, 3);
    EXPECT_TRUE(here().empty());
}

TEST_F(SyncSafetyTest, DeletingMoreThanThirtyPercentOfEitherSideStops)
{
    synced(10);
    // Three of ten is 30 %: no stop.
    for (int i = 0; i < 3; ++i)
        deleteHere(idNamed(QStringLiteral("Person %1").arg(i)));
    EXPECT_EQ(sync().deletedThere, 3);
    // Three of the seven left is more.
    for (int i = 3; i < 6; ++i)
        server.erase(hrefNamed(QStringLiteral("Person %1").arg(i)));
    const SyncReport stopped = sync();
    EXPECT_EQ(stopped.result, SyncReport::Result::Stopped);
    EXPECT_EQ(stopped.summary(false),
              QStringLiteral("stopped: the sync would delete 3 of the 7 contacts here (more than "
                             "30 %); nothing was deleted"));
    EXPECT_EQ(here().size(), 7u);
    EXPECT_EQ(sync(true).deletedHere, 3);
    // And the server's side the same way.
    for (int i = 6; i < 8; ++i)
        deleteHere(idNamed(QStringLiteral("Person %1").arg(i)));
    EXPECT_EQ(sync().result, SyncReport::Result::Stopped);
    EXPECT_EQ(there().size(), 4u);
}

TEST_F(SyncSafetyTest, ADryRunChangesNothingAndSaysWhatItWouldDo)
{
    synced(4);
    addHere(person(QStringLiteral("New Here")));
    addThere(person(QStringLiteral("New There")));
    editHere(idNamed(QStringLiteral("Person 0")), ColPhone, QStringLiteral("mine"));
    editThere(hrefNamed(QStringLiteral("Person 0")), ColPhone, QStringLiteral("theirs"));
    server.erase(hrefNamed(QStringLiteral("Person 1")));
    const auto hereBefore = here();
    const auto serverBefore = server.cards;
    const int writesBefore = server.writes;
    const SyncReport report = sync(false, true);
    // Down: the new card, and the server's phone on the card.
    EXPECT_EQ(report.summary(true),
              QStringLiteral("would be: 2 down, 1 up, 1 deleted here, 1 conflict kept: Person 0 "
                             "(phone)"));
    EXPECT_EQ(here(), hereBefore);
    EXPECT_EQ(server.writes, writesBefore);
    EXPECT_EQ(server.cards.size(), serverBefore.size());
    EXPECT_TRUE(SyncStore(book()).conflicts().empty());
    // The real run does what the dry one said.
    EXPECT_EQ(sync().summary(false),
              QStringLiteral("2 down, 1 up, 1 deleted here, 1 conflict kept: Person 0 (phone)"));
}

} // namespace
} // namespace quillory::test
