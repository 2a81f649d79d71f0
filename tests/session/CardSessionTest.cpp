// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/CardSession.h"

#include "store/ContactColumn.h"
#include "store/ContactQueries.h"
#include "support/ContactRows.h"
#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"
#include "support/WriteProtection.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace quillory;
using namespace quillory::test;

namespace {

using Outcome = ChangeResult::Outcome;

// What the card holds, and the book must never get from a change that was refused.
const QString cardPhone = QStringLiteral("555-CARD");

// The card's session on a real book holding Ada and Bea, with no window: the card's boxes are
// the contact values handed to it.
struct SessionOnABook
{
    TempProgramFolder program;
    std::unique_ptr<WriteProtection> protection;
    CardSession session;
    std::shared_ptr<Database> otherProgram;
    bool holding = false;

    SessionOnABook()
    {
        const auto book = Database::open(program.database());
        addContact(*book, "Ada", {"555-0100"});
        addContact(*book, "Bea", {"555-0200"});
    }

    // The card's connection gives up at once when another writer holds the book, rather than
    // after its usual wait, which the store tests cover.
    void open()
    {
        ASSERT_EQ(session.openBook(program.database()), std::nullopt);
        session.connection()->execute("PRAGMA busy_timeout = 0");
    }
    void lookUp(const QString& name)
    {
        session.setSearchName(name);
        session.lookUp(false);
    }
    // The book opened and the contact found shown on the card, opened for editing as Edit does.
    void show(const QString& name)
    {
        open();
        lookUp(name);
        Recordset& row = session.contacts();
        ContactCard shown;
        shown.name = row.field(ColName).value().toString();
        shown.phone = row.field(ColPhone).value().toString();
        session.setCardContactId(row.currentId());
        session.rememberCard(ContactRow::read(row), shown);
        session.card().beginEdit();
        session.card().editFound();
    }
    // The book opened and a name looked up that the user then chose to add, as Yes to the
    // add question does.
    void enterNew(const QString& name)
    {
        open();
        lookUp(name);
        session.card().beginEdit();
        session.card().enterNewContact();
    }
    // The card as the user left it: the name and a phone of its own.
    static ContactCard typed(const QString& name)
    {
        ContactCard card;
        card.name = name;
        card.phone = cardPhone;
        return card;
    }
    ChangeResult add(const QString& name) { return session.add(typed(name)); }
    // Saves the card with the phone changed; the user keeps the card's value when asked.
    ChangeResult save(const CardSession::KeepCardValue& keep = [](int, const QVariant&) {
        return true;
    })
    {
        return session.save(typed(session.shownCard().name), keep);
    }

    Database& other()
    {
        if (!otherProgram)
            otherProgram = Database::open(program.database());
        return *otherProgram;
    }
    void holdTheBook()
    {
        other().execute("BEGIN IMMEDIATE");
        holding = true;
    }
    void releaseTheBook()
    {
        if (holding)
            other().execute("ROLLBACK");
        holding = false;
    }

    std::unique_ptr<Recordset> everyContact()
    {
        return Database::open(program.database())->openRecordset(ContactQueries::prefixLookup(""));
    }
};

struct RefusedChange
{
    const char* name;
    // The book, the lookup and the card as they stand when the user gives the command.
    std::function<void(SessionOnABook&)> arrange;
    std::function<ChangeResult(SessionOnABook&)> change;
    Outcome outcome;
    // The names in the book afterwards; the card's phone is never among its values.
    QStringList names;
    // The engine's text, for a failure.
    QString reason = {};
};

// Each case on a book and a session of its own: the change ends with the outcome given, the
// book keeps nothing of the card, and the card stays as the user left it.
void runRefusedChanges(const std::vector<RefusedChange>& cases)
{
    for (const RefusedChange& c : cases) {
        SCOPED_TRACE(c.name);
        SessionOnABook t;
        c.arrange(t);
        const CardState before = t.session.card();
        const qint64 contactBefore = t.session.cardContactId();
        const ChangeResult result = c.change(t);
        t.releaseTheBook();
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_TRUE(result.reason.contains(c.reason)) << result.reason.toStdString();
        EXPECT_EQ(namesOf(*t.everyContact()), c.names);
        EXPECT_FALSE(namesOf(*t.everyContact(), ColPhone).contains(cardPhone));
        EXPECT_EQ(t.session.cardContactId(), contactBefore);
        EXPECT_EQ(t.session.card().gCardMode(), before.gCardMode());
        EXPECT_EQ(t.session.card().gEditPending(), before.gEditPending());
        EXPECT_EQ(t.session.card().gCardActive(), before.gCardActive());
    }
}

const QStringList both{"Ada", "Bea"};

TEST(CardSessionTest, ChangesTheBookRefusesOrThatCameTooLateStoreNothing)
{
    runRefusedChanges({
        {"add while another writer holds the book",
         [](SessionOnABook& t) {
             t.enterNew("Zelda");
             t.holdTheBook();
         },
         [](SessionOnABook& t) { return t.add("Zelda"); }, Outcome::RefusedBusy, both},
        {"save while another writer holds the book",
         [](SessionOnABook& t) {
             t.show("Ada");
             t.holdTheBook();
         },
         [](SessionOnABook& t) { return t.save(); }, Outcome::RefusedBusy, both},
        {"delete while another writer holds the book",
         [](SessionOnABook& t) {
             t.show("Ada");
             t.holdTheBook();
         },
         [](SessionOnABook& t) { return t.session.deleteCurrent(); }, Outcome::RefusedBusy, both},
        {"save of a contact another program keeps changing while the user is asked",
         [](SessionOnABook& t) {
             t.show("Ada");
             t.other().execute("UPDATE pdata SET phone = 'elsewhere 0' WHERE name = 'Ada'");
         },
         [](SessionOnABook& t) {
             int round = 0;
             return t.save([&](int, const QVariant&) {
                 t.other().execute("UPDATE pdata SET phone = ? WHERE name = 'Ada'",
                                   {QStringLiteral("elsewhere %1").arg(++round)});
                 return true;
             });
         },
         Outcome::RefusedBusy, both},
        {"save of a contact another program deleted",
         [](SessionOnABook& t) {
             t.show("Ada");
             t.other().execute("DELETE FROM pdata WHERE name = 'Ada'");
         },
         [](SessionOnABook& t) { return t.save(); },
         Outcome::DeletedMeanwhile,
         {"Bea"}},
        {"add of a name another program added since the lookup",
         [](SessionOnABook& t) {
             t.enterNew("Zelda");
             addContact(t.other(), "zelda", {"555-0300"});
         },
         [](SessionOnABook& t) { return t.add("Zelda"); },
         Outcome::AddedMeanwhile,
         {"Ada", "Bea", "zelda"}},
        {"add of a name the lookup found", [](SessionOnABook& t) { t.enterNew("Ada"); },
         [](SessionOnABook& t) { return t.add("Ada"); }, Outcome::FoundAlready, both},
        {"save of a card the lookup no longer stands on",
         [](SessionOnABook& t) {
             t.show("Ada");
             t.lookUp("Bea");
         },
         [](SessionOnABook& t) { return t.save(); }, Outcome::NotInBook, both},
        {"save of a name not in the book",
         [](SessionOnABook& t) {
             t.enterNew("Zelda");
             t.session.card().editFound();
         },
         [](SessionOnABook& t) { return t.session.save(SessionOnABook::typed("Zelda"), {}); },
         Outcome::NotInBook, both},
        {"add the engine refuses",
         [](SessionOnABook& t) {
             t.enterNew("Zelda");
             t.other().execute("CREATE TRIGGER no_adds BEFORE INSERT ON pdata BEGIN "
                               "SELECT RAISE(ABORT, 'no adds today'); END");
         },
         [](SessionOnABook& t) { return t.add("Zelda"); }, Outcome::Failed, both, "no adds today"},
        {"add without a book", [](SessionOnABook&) {},
         [](SessionOnABook& t) { return t.add("Zelda"); }, Outcome::NoBook, both},
        {"save without a book", [](SessionOnABook&) {}, [](SessionOnABook& t) { return t.save(); },
         Outcome::NoBook, both},
        {"delete without a book", [](SessionOnABook&) {},
         [](SessionOnABook& t) { return t.session.checkDeletable(); }, Outcome::NoBook, both},
    });
}

// Run as a user who may read the book but not write it or its folder.
TEST(CardSessionTest, ReadOnlyBookRefusesEveryChangeBeforeTryingIt)
{
    SKIP_UNLESS_PERMISSIONS_BIND();
    const auto readOnly = [](std::function<void(SessionOnABook&)> arrange) {
        return [arrange](SessionOnABook& t) {
            t.protection = std::make_unique<WriteProtection>(t.program, true, true);
            arrange(t);
        };
    };
    runRefusedChanges({
        {"add", readOnly([](SessionOnABook& t) { t.enterNew("Zelda"); }),
         [](SessionOnABook& t) { return t.add("Zelda"); }, Outcome::RefusedReadOnly, both},
        {"save", readOnly([](SessionOnABook& t) { t.show("Ada"); }),
         [](SessionOnABook& t) { return t.save(); }, Outcome::RefusedReadOnly, both},
        {"delete", readOnly([](SessionOnABook& t) { t.show("Ada"); }),
         [](SessionOnABook& t) { return t.session.checkDeletable(); }, Outcome::RefusedReadOnly,
         both},
    });
}

} // namespace
