// SPDX-License-Identifier: GPL-3.0-or-later
// The server's refusals and races: a card changed between the listing and the upload, a UID it
// holds elsewhere, writes refused, a card too large, a full server, weak ETags.
#include "SyncFixture.h"
#include "store/DbError.h"

namespace quillory::test {
namespace {

class SyncFaultTest : public SyncFixture
{
protected:
    // Ann Lee, synced, then edited here.
    qint64 editedAnn()
    {
        const qint64 ann = addHere(person(QStringLiteral("Ann Lee"), QStringLiteral("1")));
        for (const char* other : {"Bob Day", "Cy Fox", "Di Gray"})
            addHere(person(QString::fromLatin1(other)));
        sync();
        editHere(ann, ColPhone, QStringLiteral("2"));
        return ann;
    }
    // Throws error for every request of that name.
    void refuse(const char* request, DavError::Kind kind)
    {
        server.before = [request, kind](const QString& name, const QString&) {
            if (name == QLatin1String(request))
                throw DavError(kind, QStringLiteral("refused"), 400);
        };
    }
};

TEST_F(SyncFaultTest, ACardChangedBeforeTheUploadIsFetchedOnceAndMerged)
{
    editedAnn();
    const QString href = hrefNamed(QStringLiteral("Ann Lee"));
    // Another client writes the e-mail between the listing and the upload.
    int updates = 0;
    server.before = [&](const QString& request, const QString&) {
        if (request == QLatin1String("update") && ++updates == 1)
            editThere(href, ColEmail, QStringLiteral("ann@example.org"));
    };
    const SyncReport report = sync();
    EXPECT_EQ(updates, 2);
    const auto ann = thereNamed(QStringLiteral("Ann Lee"));
    EXPECT_EQ(ann->values[ColPhone], QStringLiteral("2"));
    EXPECT_EQ(ann->values[ColEmail], QStringLiteral("ann@example.org"));
    EXPECT_EQ(hereNamed(QStringLiteral("Ann Lee")), ann);
}

TEST_F(SyncFaultTest, AServerThatKeepsChangingTheCardIsNotTriedForever)
{
    editedAnn();
    const QString href = hrefNamed(QStringLiteral("Ann Lee"));
    int updates = 0;
    server.before = [&](const QString& request, const QString&) {
        if (request == QLatin1String("update"))
            editThere(href, ColNotes, QStringLiteral("edit %1").arg(++updates));
    };
    sync();
    EXPECT_EQ(updates, 2);
    server.before = nullptr;
    sync();
    EXPECT_EQ(thereNamed(QStringLiteral("Ann Lee"))->values[ColPhone], QStringLiteral("2"));
    EXPECT_EQ(hereNamed(QStringLiteral("Ann Lee")), thereNamed(QStringLiteral("Ann Lee")));
}

TEST_F(SyncFaultTest, ACardEditedOnTheServerBeforeItsDeleteComesBack)
{
    const qint64 ann = editedAnn();
    deleteHere(ann);
    const QString href = hrefNamed(QStringLiteral("Ann Lee"));
    server.before = [&](const QString& request, const QString&) {
        if (request == QLatin1String("remove"))
            editThere(href, ColEmail, QStringLiteral("ann@example.org"));
    };
    const SyncReport report = sync();
    EXPECT_EQ(report.deletedThere, 0);
    EXPECT_EQ(report.down, 1);
    const auto mine = hereNamed(QStringLiteral("Ann Lee"));
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->values[ColEmail], QStringLiteral("ann@example.org"));
    EXPECT_EQ(thereNamed(QStringLiteral("Ann Lee")), mine);
}

TEST_F(SyncFaultTest, AUidTheServerHoldsElsewhereIsThatCard)
{
    // The server names the href it holds the UID at, or it does not.
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "href named" : "no href named");
        server.uidConflictWithoutHref = !named;
        const QString name = named ? QStringLiteral("Ann Lee") : QStringLiteral("Bob Day");
        const QString elsewhere = QStringLiteral("/dav/book/elsewhere-%1.vcf").arg(named);
        sync();
        // A card with the UID the next create will use, at another href.
        server.before = [&](const QString& request, const QString& href) {
            if (request != QLatin1String("create"))
                return;
            const QString uid = href.section(QLatin1Char('/'), -1).chopped(4);
            server.put(elsewhere,
                       VCardPatch::newCard(person(name, {}, QStringLiteral("a@x")), uid, false));
        };
        addHere(person(name, QStringLiteral("1")));
        sync();
        server.before = nullptr;
        EXPECT_EQ(there().size(), here().size());
        EXPECT_EQ(hrefNamed(name), elsewhere);
        const auto card = thereNamed(name);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->values[ColPhone], QStringLiteral("1"));
        EXPECT_EQ(card->values[ColEmail], QStringLiteral("a@x"));
        EXPECT_EQ(hereNamed(name), card);
        EXPECT_EQ(sync().up, 0);
    }
}

TEST_F(SyncFaultTest, RefusedWritesLeaveLocalChangesWaiting)
{
    editedAnn();
    addHere(person(QStringLiteral("New One")));
    addThere(person(QStringLiteral("From There")));
    refuse("update", DavError::Kind::Forbidden);
    server.before = [](const QString& request, const QString&) {
        if (request == QLatin1String("update") || request == QLatin1String("create"))
            throw DavError(DavError::Kind::Forbidden, QStringLiteral("403"), 403);
    };
    const SyncReport report = sync();
    EXPECT_TRUE(report.downloadOnly);
    EXPECT_EQ(report.down, 1);
    EXPECT_TRUE(report.summary(false).endsWith(
        QLatin1String("the server refuses changes: local changes wait")));
    EXPECT_EQ(SyncStore(book()).localChanges(),
              (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("New One")}));
    EXPECT_EQ(thereNamed(QStringLiteral("Ann Lee"))->values[ColPhone], QStringLiteral("1"));
    server.before = nullptr;
    EXPECT_EQ(sync().up, 2);
    EXPECT_TRUE(SyncStore(book()).localChanges().isEmpty());
}

TEST_F(SyncFaultTest, ACardTooLargeIsSkippedAndReported)
{
    editedAnn();
    refuse("update", DavError::Kind::TooLarge);
    const SyncReport report = sync();
    EXPECT_EQ(report.result, SyncReport::Result::Done);
    EXPECT_EQ(report.skipped, QStringList{QStringLiteral("Ann Lee (refused)")});
    EXPECT_EQ(hereNamed(QStringLiteral("Ann Lee"))->values[ColPhone], QStringLiteral("2"));
}

TEST_F(SyncFaultTest, AFullServerStopsTheUploadsOnly)
{
    sync();
    addHere(person(QStringLiteral("First")));
    addHere(person(QStringLiteral("Second")));
    addThere(person(QStringLiteral("From There")));
    int creates = 0;
    server.before = [&](const QString& request, const QString&) {
        if (request == QLatin1String("create")) {
            ++creates;
            throw DavError(DavError::Kind::InsufficientStorage, QStringLiteral("507"), 507);
        }
    };
    const SyncReport report = sync();
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(report.down, 1);
    EXPECT_EQ(report.skipped.size(), 1);
    EXPECT_EQ(server.cards.size(), 1u);
    server.before = nullptr;
    EXPECT_EQ(sync().up, 2);
}

TEST_F(SyncFaultTest, AWeakETagIsReadBackBeforeItIsTrusted)
{
    server.weakETags = true;
    editedAnn();
    int fetches = 0, updates = 0;
    server.before = [&](const QString& request, const QString&) {
        fetches += request == QLatin1String("fetch");
        updates += request == QLatin1String("update");
    };
    EXPECT_EQ(sync().up, 1);
    EXPECT_EQ(fetches, 1); // the upload's card, read back
    // What was read back is the server's own ETag: the listing matches it, nothing is fetched
    // again, and the next upload is taken at once.
    server.weakETags = false;
    editHere(idNamed(QStringLiteral("Ann Lee")), ColPhone, QStringLiteral("3"));
    fetches = updates = 0;
    EXPECT_EQ(sync().up, 1);
    EXPECT_EQ(fetches, 0);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(thereNamed(QStringLiteral("Ann Lee"))->values[ColPhone], QStringLiteral("3"));
}

// A server that stores a value in a form of its own (a phone number it formats) and says so
// with a weak ETag: its form goes on the card too, for both the upload of an edit and of a new
// contact, and the two sides stay equal.
TEST_F(SyncFaultTest, AValueTheServerRewritesOnAWriteComesBackToTheCard)
{
    server.weakETags = true;
    server.after = [&](const QString&, const QString& href) {
        QByteArray& text = server.cards[href].vcard;
        text.replace("555 01", "+1 555 01");
    };
    const qint64 ann = addHere(person(QStringLiteral("Ann Lee"), QStringLiteral("555 0100")));
    sync();
    EXPECT_EQ(hereNamed(QStringLiteral("Ann Lee"))->values[ColPhone],
              QStringLiteral("+1 555 0100"));
    editHere(ann, ColPhone, QStringLiteral("555 0199"));
    EXPECT_EQ(sync().up, 1);
    EXPECT_EQ(hereNamed(QStringLiteral("Ann Lee"))->values[ColPhone],
              QStringLiteral("+1 555 0199"));
    server.after = nullptr;
    const SyncReport settled = sync();
    EXPECT_EQ(settled.up + settled.down, 0);
    EXPECT_EQ(thereNamed(QStringLiteral("Ann Lee"))->values[ColPhone],
              QStringLiteral("+1 555 0199"));
}

TEST_F(SyncFaultTest, AContactAnotherWriterChangesMeanwhileIsLeftForTheNextRun)
{
    const qint64 ann = editedAnn();
    const QString href = hrefNamed(QStringLiteral("Ann Lee"));
    editThere(href, ColEmail, QStringLiteral("ann@example.org"));
    // Between the sync's reading of the book and its write, the card saves a new e-mail.
    server.before = [&](const QString& request, const QString&) {
        if (request == QLatin1String("fetch"))
            editHere(ann, ColEmail, QStringLiteral("from@the.card"));
    };
    sync();
    server.before = nullptr;
    EXPECT_EQ(hereNamed(QStringLiteral("Ann Lee"))->values[ColEmail],
              QStringLiteral("from@the.card"));
    // The next run sees both e-mails: the server's on the card, the card's kept as a conflict.
    const SyncReport report = sync();
    EXPECT_EQ(report.conflicts, QStringList{QStringLiteral("Ann Lee (e-mail)")});
    const std::vector<SyncConflict> conflicts = SyncStore(book()).conflicts();
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0].mine, QStringLiteral("from@the.card"));
    const auto mine = hereNamed(QStringLiteral("Ann Lee"));
    EXPECT_EQ(mine->values[ColPhone], QStringLiteral("2"));
    EXPECT_EQ(thereNamed(QStringLiteral("Ann Lee")), mine);
}

TEST_F(SyncFaultTest, ACardThatCannotBeReadIsSkippedAndReported)
{
    const QByteArray unreadable = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Odd One\r\n"
                                  "NOTE:caf\xe9 (not UTF-8)\r\nEND:VCARD\r\n";
    editedAnn();
    server.put(QStringLiteral("/dav/book/odd.vcf"), unreadable);
    // Ann's card comes back from her upload in a form that cannot be read.
    server.weakETags = true;
    server.after = [&](const QString& request, const QString& href) {
        if (request == QLatin1String("update"))
            server.cards[href].vcard = unreadable;
    };
    const SyncReport report = sync();
    server.after = nullptr;
    EXPECT_EQ(report.up, 1);
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_TRUE(report.skipped[0].startsWith(QLatin1String("/dav/book/odd.vcf (")));
    EXPECT_FALSE(hereNamed(QStringLiteral("Odd One")));
    editHere(idNamed(QStringLiteral("Ann Lee")), ColPhone, QStringLiteral("3"));
    const SyncReport next = sync();
    EXPECT_EQ(next.result, SyncReport::Result::Done);
    EXPECT_EQ(next.skipped.size(), 1);
    EXPECT_TRUE(next.skipped[0].startsWith(QLatin1String("Ann Lee (")));
    EXPECT_EQ(hereNamed(QStringLiteral("Ann Lee"))->values[ColPhone], QStringLiteral("3"));
}

TEST_F(SyncFaultTest, AFailureThatEndsTheRunStoresNoToken)
{
    editedAnn();
    editThere(hrefNamed(QStringLiteral("Bob Day")), ColPhone, QStringLiteral("7"));
    refuse("update", DavError::Kind::Network);
    EXPECT_THROW(sync(), DavError);
    server.before = nullptr;
    sync();
    EXPECT_EQ(hereNamed(QStringLiteral("Bob Day"))->values[ColPhone], QStringLiteral("7"));
    EXPECT_EQ(thereNamed(QStringLiteral("Ann Lee"))->values[ColPhone], QStringLiteral("2"));
}

// A server that leaves one card out of every batch it sends (a card it fails to render), though
// its listing names that card with a new ETag.
class OmittingBook final : public RemoteBook
{
public:
    OmittingBook(FakeRemoteBook& inner, QString omitted)
        : inner_(inner), omitted_(std::move(omitted))
    {
    }
    QByteArray stateToken() override { return inner_.stateToken(); }
    RemoteChanges changesSince(const QByteArray& token) override
    {
        return inner_.changesSince(token);
    }
    std::vector<RemoteCard> fetch(const QStringList& hrefs) override
    {
        std::vector<RemoteCard> cards;
        for (const RemoteCard& card : inner_.fetch(hrefs)) {
            if (card.href != omitted_)
                cards.push_back(card);
        }
        return cards;
    }
    RemoteWrite create(const QString& href, const QByteArray& vcard) override
    {
        return inner_.create(href, vcard);
    }
    RemoteWrite update(const QString& href, const QByteArray& vcard,
                       const QByteArray& etag) override
    {
        return inner_.update(href, vcard, etag);
    }
    void remove(const QString& href, const QByteArray& etag) override { inner_.remove(href, etag); }
    QString hrefFor(const QString& uid) const override { return inner_.hrefFor(uid); }
    bool takesVCard4() const override { return inner_.takesVCard4(); }

private:
    FakeRemoteBook& inner_;
    QString omitted_;
};

TEST_F(SyncFaultTest, ACardTheServerListsButDoesNotSendIsLeftForTheNextRun)
{
    for (const char* name : {"Ann Lee", "Bob Day", "Cy Fox", "Di Gray", "Ed Hale"})
        addHere(person(QString::fromLatin1(name)));
    sync();
    const QString href = hrefNamed(QStringLiteral("Ann Lee"));
    editThere(href, ColEmail, QStringLiteral("ann@example.org"));
    OmittingBook omitting(server, href);
    SyncEngine(book(), omitting).run({});
    ASSERT_TRUE(hereNamed(QStringLiteral("Ann Lee")));
    sync();
    EXPECT_EQ(hereNamed(QStringLiteral("Ann Lee"))->values[ColEmail],
              QStringLiteral("ann@example.org"));
}

// Edited here and deleted there while the server took no writes: once it takes them again,
// the edited contact goes back, and later runs are not stuck on it.
TEST_F(SyncFaultTest, AnEditHereOfACardDeletedThereWaitsOutRefusedWrites)
{
    const qint64 bob = addHere(person(QStringLiteral("Bob Day"), QStringLiteral("1")));
    const qint64 ann = addHere(person(QStringLiteral("Ann Lee"), QStringLiteral("1")));
    for (const char* other : {"Cy Fox", "Di Gray", "Ed Hale"})
        addHere(person(QString::fromLatin1(other)));
    sync();
    editHere(bob, ColPhone, QStringLiteral("2"));
    editHere(ann, ColPhone, QStringLiteral("3"));
    server.erase(hrefNamed(QStringLiteral("Ann Lee")));
    server.before = [](const QString& request, const QString&) {
        if (request == QLatin1String("update") || request == QLatin1String("create"))
            throw DavError(DavError::Kind::Forbidden, QStringLiteral("403"), 403);
    };
    EXPECT_TRUE(sync().downloadOnly);
    server.before = nullptr;
    sync();
    ASSERT_TRUE(thereNamed(QStringLiteral("Ann Lee")));
    EXPECT_EQ(thereNamed(QStringLiteral("Ann Lee"))->values[ColPhone], QStringLiteral("3"));
    // The run after that hears of its own create and catches up with the server's token.
    const SyncReport settled = sync();
    EXPECT_EQ(settled.up + settled.down, 0);
    EXPECT_EQ(SyncStore(book()).syncToken(), server.stateToken());
}

// Another server or address book set up (or the account removed) while a sync runs: nothing of
// the old account's run is stored under the new one.
TEST_F(SyncFaultTest, AnAccountChangedDuringARunInheritsNothingOfIt)
{
    for (const char* name : {"Ann Lee", "Bob Day"})
        addHere(person(QString::fromLatin1(name)));
    bool changed = false;
    server.before = [&](const QString& request, const QString&) {
        if (request == QLatin1String("create") && !changed) {
            changed = true;
            SyncAccount other;
            other.url = QStringLiteral("https://dav.example/other-book/");
            other.user = QStringLiteral("ann");
            SyncStore(book()).setAccount(other);
        }
    };
    EXPECT_THROW(sync(), DbError);
    SyncStore store(book());
    EXPECT_FALSE(store.firstSyncDone());
    Statement rows = book().prepare(QStringLiteral("SELECT count(*) FROM sync_card"));
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.integer(0), 0);
    EXPECT_TRUE(store.syncToken().isEmpty());
}

} // namespace
} // namespace quillory::test
