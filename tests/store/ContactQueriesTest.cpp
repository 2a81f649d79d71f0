// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/ContactColumn.h"
#include "store/DbError.h"
#include "support/ContactRows.h"
#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// Gives each test an empty book in a folder of its own. The program member must stay ahead of db,
// whose initializer asks it for the path; members are destroyed in reverse, so db lets go of the
// book before the folder goes.
class ContactQueriesTest : public ::testing::Test
{
protected:
    TempProgramFolder program;
    std::shared_ptr<Database> db = Database::open(program.database());

    void add(const QStringList& names)
    {
        for (const QString& name : names)
            addContact(*db, name);
    }
    // Returns the names in the order the query delivers them, so comparing the list checks the
    // sorting as well as the matching.
    QStringList prefix(const QString& typed)
    {
        return namesOf(*db->openRecordset(ContactQueries::prefixLookup(typed)));
    }
    QStringList exact(const QString& typed)
    {
        return namesOf(*db->openRecordset(ContactQueries::exactLookup(typed)));
    }
};

TEST_F(ContactQueriesTest, PrefixLookupFollowsTheNamePatterns)
{
    // The names are added out of order, so the expected lists can only come from the query's own
    // sorting. It ignores case, as "anna" stands before "Anne", and puts "É" behind "Z".
    add({"Émile Zola", "emily Dickinson", "O'Brien", "Obama", "Agent 007", "Agent 0X7", "Zoë",
         "[Brackets]", "Anne", "anna", "Bob*Star", "Sam"});
    struct Case
    {
        const char* typed;
        QStringList found;
    };
    // A typed text matches from the start of the name with anything allowed after it. "*" stands
    // for any text, "?" for one character, "#" for one digit, and brackets for one character of a
    // set, or outside it after "!". So "agent 0#" finds "Agent 007" but not "Agent 0X7", and
    // "[!a-r]a" finds only "Sam". Case is ignored but accents count: "em" does not find "Émile
    // Zola". A trailing blank counts too, so "Sam " finds nothing.
    const Case cases[] = {
        {"",
         {"[Brackets]", "Agent 007", "Agent 0X7", "anna", "Anne", "Bob*Star", "emily Dickinson",
          "O'Brien", "Obama", "Sam", "Zoë", "Émile Zola"}},
        {"émile", {"Émile Zola"}},
        {"ÉMILE Z", {"Émile Zola"}},
        {"em", {"emily Dickinson"}},
        {"zo", {"Zoë"}},
        {"ZOË", {"Zoë"}},
        {"o'", {"O'Brien"}},
        {"O'BRIEN", {"O'Brien"}},
        {"*",
         {"[Brackets]", "Agent 007", "Agent 0X7", "anna", "Anne", "Bob*Star", "emily Dickinson",
          "O'Brien", "Obama", "Sam", "Zoë", "Émile Zola"}},
        {"*ck", {"[Brackets]", "emily Dickinson"}},
        {"agent 0#", {"Agent 007"}},
        {"agent 0?7", {"Agent 007", "Agent 0X7"}},
        {"ann?", {"anna", "Anne"}},
        {"[ab]", {"Agent 007", "Agent 0X7", "anna", "Anne", "Bob*Star"}},
        {"[n-p]b", {"Obama"}},
        {"[!a-r]a", {"Sam"}},
        {"[[]", {"[Brackets]"}},
        {"bob[*]", {"Bob*Star"}},
        {"x", {}},
        {"Sam ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(prefix(QString::fromUtf8(c.typed)), c.found);
    }
}

TEST_F(ContactQueriesTest, ExactLookupMatchesTheWholeNameIgnoringCase)
{
    add({"Lee", "LEE", "Leeann", "O'Neil"});
    EXPECT_EQ(exact("lee"), (QStringList{"Lee", "LEE"}));
    // The start of a name is not enough here, yet patterns still work: "L*" below finds all three
    // names that begin with L.
    EXPECT_EQ(exact("Le"), QStringList{});
    EXPECT_EQ(exact("o'neil"), QStringList{"O'Neil"});
    EXPECT_EQ(exact("L*"), (QStringList{"Lee", "LEE", "Leeann"}));
}

TEST_F(ContactQueriesTest, MalformedPatternFailsEvenOnAnEmptyBook)
{
    // An empty book has no name to hold against the pattern, so the error must come from checking
    // the pattern itself, and already when the recordset is opened.
    for (const char* typed : {"[ab", "Smith [", "[!"}) {
        SCOPED_TRACE(typed);
        EXPECT_THROW(db->openRecordset(ContactQueries::prefixLookup(typed)), DbError);
        EXPECT_THROW(db->openRecordset(ContactQueries::exactLookup(typed)), DbError);
        EXPECT_THROW(db->openRecordset(ContactQueries::browse(typed, true)), DbError);
    }
    add({"Kim"});
    EXPECT_THROW(db->openRecordset(ContactQueries::prefixLookup("[k")), DbError);
}

TEST_F(ContactQueriesTest, TypedTextNeverChangesTheQuery)
{
    add({"Robert'); DROP TABLE pdata; --", "Rob"});
    EXPECT_EQ(prefix("Robert'); DROP"), QStringList{"Robert'); DROP TABLE pdata; --"});
    EXPECT_EQ(prefix("' OR '1'='1"), QStringList{});
    // Both rows are still there, so the text of the stored name and of the lookups was never run
    // as a statement.
    EXPECT_EQ(prefix("").size(), 2);
}

TEST_F(ContactQueriesTest, RowsWithoutANameAreLeftOut)
{
    add({"Val"});
    // Written with plain SQL so that the name column holds no value at all; even an empty lookup
    // must pass over such a row.
    db->execute("INSERT INTO pdata (phone) VALUES ('555')");
    EXPECT_EQ(prefix(""), QStringList{"Val"});
    EXPECT_EQ(namesOf(*db->openRecordset(ContactQueries::exportAll())), QStringList{"Val"});
}

TEST_F(ContactQueriesTest, BrowseSortsByNameEitherWay)
{
    add({"carl", "Bea", "Adam", "bea", "Abe"});
    // The browse result has the name in field 1, so namesOf is told which column to read.
    auto names = [&](const QString& typed, bool ascending) {
        return namesOf(*db->openRecordset(ContactQueries::browse(typed, ascending)), 1);
    };
    EXPECT_EQ(names("", true), (QStringList{"Abe", "Adam", "Bea", "bea", "carl"}));
    // Descending is the exact reverse, even for names that differ only in case: "Bea", "bea"
    // becomes "bea", "Bea".
    EXPECT_EQ(names("", false), (QStringList{"carl", "bea", "Bea", "Adam", "Abe"}));
    EXPECT_EQ(names("a", false), (QStringList{"Adam", "Abe"}));
}

TEST_F(ContactQueriesTest, BirthdayQueryTakesRemindedContactsOfTheDay)
{
    // Ray and Sue share the key "03/05" and differ in the reminder, "1" against "0"; Tom has the
    // reminder but is born a day later. Only Ray meets both conditions.
    addContact(*db, "Ray",
               {"", "", "", "", "", "", "", "", "", "", "", QDate(1970, 3, 5), "", "1", "03/05"});
    addContact(*db, "Sue",
               {"", "", "", "", "", "", "", "", "", "", "", QDate(1980, 3, 5), "", "0", "03/05"});
    addContact(*db, "Tom",
               {"", "", "", "", "", "", "", "", "", "", "", QDate(1980, 3, 6), "", "1", "03/06"});
    // The arguments are the month, the separators and the days, which together make up the keys
    // looked for, here "03/05".
    auto rs = db->openRecordset(ContactQueries::birthdays("03", {"/"}, {"05"}));
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->field(1).value(), QDate(1970, 3, 5));
    EXPECT_EQ(namesOf(*rs), QStringList{"Ray"});
    EXPECT_TRUE(db->openRecordset(ContactQueries::birthdays("03", {"/"}, {"05' OR 1=1"}))->eof());
}

TEST_F(ContactQueriesTest, BirthdayKeysOfAMonthAreFoundWithEverySeparatorTheyWereSavedWith)
{
    // Each key also serves as the contact's name, so the results show which keys matched. The last
    // two belong to other months, so "-" and ":" must not turn up among the separators of month
    // 03.
    const char* keys[] = {"03/05", "03.05", "03 07", "03/09", "03\"05", "04-05", "02:05"};
    for (const char* key : keys)
        addContact(*db, key, {"", "", "", "", "", "", "", "", "", "", "", {}, "", "1", key});
    auto separators = db->openRecordset(ContactQueries::birthdayKeySeparators("03"));
    QStringList found;
    for (; !separators->eof(); separators->moveNext())
        found << separators->field(0).value().toString();
    // The separators come back sorted and once each, though "/" occurs in two keys of the month.
    EXPECT_EQ(found, (QStringList{" ", "\"", ".", "/"}));
    // Giving the day twice must not list a contact twice. "03 07" and "03/09" drop out because of
    // their day, although their separators are among those asked for.
    auto born = db->openRecordset(ContactQueries::birthdays("03", found, {"05", "05"}));
    EXPECT_EQ(namesOf(*born), (QStringList{"03\"05", "03.05", "03/05"}));
}

} // namespace
