// SPDX-License-Identifier: GPL-3.0-or-later
// What one sync does with a contact changed here, on the server, or on both: the decision
// rules as a table.
#include "SyncFixture.h"

namespace quillory::test {
namespace {

// What happens to the already synced Ann Lee on one side before the sync under test.
enum class Change
{
    None,
    EditPhone, // the phone: "2" here, "3" on the server
    EditEmail, // the e-mail, on the server only
    Delete,
};

// One cell of the decision table. Ann starts with phone "1" and no e-mail on both sides; here and
// there are applied to that, and the rest is what one sync must leave behind and report.
struct DecisionCase
{
    const char* name;
    Change here;
    Change there;
    // After the sync, on both sides alike (no phone: the contact is gone from both).
    const char* phone;
    // Not looked at when phone is empty.
    const char* email;
    int down, up, deletedHere, deletedThere;
    // Written as the report has it, the name followed by the field in brackets. Several would be
    // joined with semicolons, so a second, unexpected conflict fails the comparison.
    const char* conflict; // the report's conflict, empty for none
};

// GoogleTest finds this through the argument's namespace and prints the row's name in failures
// instead of its raw bytes.
void PrintTo(const DecisionCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture supplies the book and the fake server, the parameter supplies the row. The one test
// body syncs a common starting state, applies both changes, syncs once and compares.
class SyncDecisionTest : public SyncFixture, public ::testing::WithParamInterface<DecisionCase>
{
};

TEST_P(SyncDecisionTest, BothSidesEndEqual)
{
    const DecisionCase& c = GetParam();
    // Three bystanders, so one delete stays below the safety stop.
    for (const char* other : {"Bob Day", "Cy Fox", "Di Gray"})
        addHere(person(QString::fromLatin1(other), QStringLiteral("9")));
    const qint64 ann = addHere(person(QStringLiteral("Ann Lee"), QStringLiteral("1")));
    // This first sync gives both sides a common state, against which the later changes count as
    // edits or deletes. Ann is one of the four, so deleting her is 25 %, under the 30 % limit.
    ASSERT_EQ(sync().up, 4);
    const QString href = hrefNamed(QStringLiteral("Ann Lee"));

    // Both sides change with no sync in between, so the next run meets the two changes together.
    if (c.here == Change::EditPhone)
        editHere(ann, ColPhone, QStringLiteral("2"));
    if (c.here == Change::Delete)
        deleteHere(ann);
    if (c.there == Change::EditPhone)
        editThere(href, ColPhone, QStringLiteral("3"));
    if (c.there == Change::EditEmail)
        editThere(href, ColEmail, QStringLiteral("ann@example.org"));
    if (c.there == Change::Delete)
        server.erase(href);

    const SyncReport report = sync();
    EXPECT_EQ(report.result, SyncReport::Result::Done);
    EXPECT_EQ(report.down, c.down);
    EXPECT_EQ(report.up, c.up);
    EXPECT_EQ(report.deletedHere, c.deletedHere);
    EXPECT_EQ(report.deletedThere, c.deletedThere);
    EXPECT_EQ(report.conflicts.join(QLatin1Char(';')), QString::fromUtf8(c.conflict));

    const auto mine = hereNamed(QStringLiteral("Ann Lee"));
    const auto theirs = thereNamed(QStringLiteral("Ann Lee"));
    // An empty phone in the row means the contact must be gone, not that its phone was cleared.
    if (*c.phone == '\0') {
        EXPECT_FALSE(mine);
        EXPECT_FALSE(theirs);
    } else {
        ASSERT_TRUE(mine);
        ASSERT_TRUE(theirs);
        EXPECT_EQ(mine->values[ColPhone], QString::fromUtf8(c.phone));
        EXPECT_EQ(mine->values[ColEmail], QString::fromUtf8(c.email));
        // The row gives only phone and e-mail; this covers the other fields and the server's side.
        EXPECT_EQ(*mine, *theirs);
    }
    // The lookups by name would not show an extra card left on one side.
    EXPECT_EQ(here().size(), there().size());
    EXPECT_EQ(hereNamed(QStringLiteral("Bob Day")), thereNamed(QStringLiteral("Bob Day")));
    // A second sync finds nothing more to do.
    const SyncReport again = sync();
    EXPECT_EQ(again.down + again.up + again.deletedHere + again.deletedThere, 0)
        << again.summary(false).toStdString();
}

// Counts follow the direction a value travels. Different fields edited on both sides give 1 down
// and 1 up, as the e-mail comes here and the phone goes there. The same field gives 1 down and 0
// up: the server already holds "3", and the "2" from here is kept as a conflict. An edit against a
// delete counts as a copy back to the side that deleted, with no deletion. Deleted on both sides,
// nothing is left to count.
const DecisionCase decisionCases[] = {
    {"Unchanged", Change::None, Change::None, "1", "", 0, 0, 0, 0, ""},
    {"EditedHere", Change::EditPhone, Change::None, "2", "", 0, 1, 0, 0, ""},
    {"DeletedHere", Change::Delete, Change::None, "", "", 0, 0, 0, 1, ""},
    {"EditedThere", Change::None, Change::EditPhone, "3", "", 1, 0, 0, 0, ""},
    {"DeletedThere", Change::None, Change::Delete, "", "", 0, 0, 1, 0, ""},
    {"OtherFieldsEditedOnBoth", Change::EditPhone, Change::EditEmail, "2", "ann@example.org", 1, 1,
     0, 0, ""},
    {"SameFieldEditedOnBoth", Change::EditPhone, Change::EditPhone, "3", "", 1, 0, 0, 0,
     "Ann Lee (phone)"},
    {"EditHereBeatsDeleteThere", Change::EditPhone, Change::Delete, "2", "", 0, 1, 0, 0, ""},
    {"EditThereBeatsDeleteHere", Change::Delete, Change::EditPhone, "3", "", 1, 0, 0, 0, ""},
    {"DeletedOnBoth", Change::Delete, Change::Delete, "", "", 0, 0, 0, 0, ""},
};

// The row's name becomes the last part of the test's name, so it must be unique and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Cells, SyncDecisionTest, ::testing::ValuesIn(decisionCases),
                         [](const auto& info) { return std::string(info.param.name); });

using SyncNewCardsTest = SyncFixture;

TEST_F(SyncNewCardsTest, NewOnEitherSideIsCopiedAcross)
{
    // Syncing the empty book first makes the two contacts additions to a known state instead of
    // part of the first pairing.
    ASSERT_EQ(sync().result, SyncReport::Result::Done);
    addHere(person(QStringLiteral("Ann Lee"), QStringLiteral("1")));
    addThere(person(QStringLiteral("Bob Day"), QStringLiteral("2")));
    const SyncReport report = sync();
    EXPECT_EQ(report.up, 1);
    EXPECT_EQ(report.down, 1);
    EXPECT_EQ(hereNamed(QStringLiteral("Bob Day"))->values[ColPhone], QStringLiteral("2"));
    EXPECT_EQ(thereNamed(QStringLiteral("Ann Lee"))->values[ColPhone], QStringLiteral("1"));
    EXPECT_EQ(here().size(), 2u);
    EXPECT_EQ(there().size(), 2u);
}

TEST_F(SyncNewCardsTest, NewCardsGetAUidAndTheServersVersion)
{
    // Must be set before the sync, as the version is chosen when the card is made.
    server.vcard4 = true;
    addHere(person(QStringLiteral("Ann Lee"), QStringLiteral("1")));
    sync();
    ASSERT_EQ(server.cards.size(), 1u);
    const auto& [href, card] = *server.cards.begin();
    const QString uid = FakeRemoteBook::uidOf(card.vcard);
    EXPECT_FALSE(uid.isEmpty());
    // The address is derived from the UID, so the UID inside the card and the one in its address
    // must agree.
    EXPECT_EQ(href, server.hrefFor(uid));
    EXPECT_TRUE(card.vcard.contains("VERSION:4.0\r\n"));
}

TEST_F(SyncNewCardsTest, ACreateCutShortIsMadeOnceByTheNextRun)
{
    sync(); // past the first sync, whose pairing by name would hide a second card
    // Ended before the request went out, and after the server took it but before the answer.
    for (const bool sent : {false, true}) {
        SCOPED_TRACE(sent ? "sent" : "not sent");
        const QString name = sent ? QStringLiteral("Ann Lee") : QStringLiteral("Bob Day");
        addHere(person(name, QStringLiteral("1")));
        (sent ? server.after : server.before) = [](const QString& request, const QString&) {
            // Only the create is cut short; the listing before it goes through.
            if (request == QLatin1String("create"))
                throw std::runtime_error("killed");
        };
        EXPECT_THROW(sync(), std::runtime_error);
        server.before = nullptr;
        server.after = nullptr;
        // Not sent, the card must be created now. Sent, it is already on the server and must be
        // recognised as this contact's, or a second one would appear and the sizes below would
        // differ.
        EXPECT_EQ(sync().result, SyncReport::Result::Done);
        EXPECT_EQ(there().size(), here().size());
        EXPECT_EQ(thereNamed(name), hereNamed(name));
        EXPECT_EQ(sync().up, 0);
    }
}

TEST_F(SyncNewCardsTest, ACardUploadedAndDeletedThereBeforeTheNextSyncIsDeletedHere)
{
    // Whether or not the server names a card made and removed since the token at all.
    for (const bool forgets : {false, true}) {
        SCOPED_TRACE(forgets ? "left out of the changes" : "named as removed");
        server.forgetsShortLivedCards = forgets;
        // These keep the one delete under the safety limit: 1 of 5 contacts in the first pass, 1
        // of 9 in the second. The flag in the name keeps the passes apart.
        for (int i = 0; i < 4; ++i)
            addHere(person(QStringLiteral("Bystander %1 %2").arg(i).arg(forgets)));
        sync();
        const QString name = QStringLiteral("Short Lived %1").arg(forgets);
        addHere(person(name));
        EXPECT_EQ(sync().up, 1);
        // No sync runs between the upload and this, so the card came and went since the server's
        // last listing.
        server.erase(hrefNamed(name));
        EXPECT_EQ(sync().deletedHere, 1);
        EXPECT_FALSE(hereNamed(name));
        EXPECT_EQ(here().size(), there().size());
        // Cards the last run named are no longer taken for gone when the next one does not.
        EXPECT_EQ(sync().deletedHere, 0);
        EXPECT_EQ(here().size(), there().size());
    }
}

TEST_F(SyncNewCardsTest, ACardTheServerMovedIsKnownByItsUid)
{
    const qint64 ann = addHere(person(QStringLiteral("Ann Lee"), QStringLiteral("1")));
    sync();
    const QString href = hrefNamed(QStringLiteral("Ann Lee"));
    // The text carries the UID, the only thing that ties the card at its new address to Ann.
    const QByteArray text = server.cards.at(href).vcard;
    server.erase(href);
    server.put(QStringLiteral("/dav/book/moved.vcf"), text);
    editThere(QStringLiteral("/dav/book/moved.vcf"), ColPhone, QStringLiteral("2"));
    // Ann is the only contact, so taking the move for a delete would trip the safety stop. With
    // the stops passed, that mistake would show as a deletion.
    const SyncReport report = sync(true);
    EXPECT_EQ(report.deletedHere, 0);
    EXPECT_EQ(report.down, 1);
    // The same id means the row was updated, not deleted and added anew.
    EXPECT_EQ(idNamed(QStringLiteral("Ann Lee")), ann);
    EXPECT_EQ(hereNamed(QStringLiteral("Ann Lee"))->values[ColPhone], QStringLiteral("2"));
    // An edit made here must now go to the new address.
    editHere(ann, ColPhone, QStringLiteral("3"));
    EXPECT_EQ(sync().up, 1);
    EXPECT_EQ(there().at(QStringLiteral("/dav/book/moved.vcf")).values[ColPhone],
              QStringLiteral("3"));
}

TEST_F(SyncNewCardsTest, NothingChangedCostsOneRequest)
{
    addHere(person(QStringLiteral("Ann Lee"), QStringLiteral("1")));
    sync();
    sync(); // takes the token that follows the upload
    // Only the third sync is counted, by the server and by the report.
    server.requests = 0;
    const SyncReport report = sync();
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(report.requests, 1);
}

TEST_F(SyncNewCardsTest, TheReminderMarkStaysLocalAndABirthdayBringsItsDayKey)
{
    const qint64 ann = addHere(person(QStringLiteral("Ann Lee")));
    // Set directly in the table, before the first upload, so that both the upload and the later
    // download could disturb it.
    book().execute(QStringLiteral("UPDATE pdata SET rmdate = '12/24/2026' WHERE id = ?"), {ann});
    sync();
    editThere(hrefNamed(QStringLiteral("Ann Lee")), ColBday, QStringLiteral("1980-03-05"));
    sync();
    Statement row =
        book().prepare(QStringLiteral("SELECT bday, shbday, rmdate FROM pdata WHERE id = ?"));
    row.bind(1, ann);
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.value(0).toDate(), QDate(1980, 3, 5));
    // shbday is derived from the birthday, so a sync that wrote only bday would leave the two out
    // of step.
    EXPECT_EQ(row.value(1).toString(), DateTexts::dayKey(QDate(1980, 3, 5)));
    EXPECT_EQ(row.value(2).toString(), QStringLiteral("12/24/2026"));
    EXPECT_FALSE(server.cards.begin()->second.vcard.contains("12/24/2026"));
}

} // namespace
} // namespace quillory::test
