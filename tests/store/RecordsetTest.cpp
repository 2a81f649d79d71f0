// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/ContactColumn.h"
#include "store/DbError.h"
#include "support/ContactRows.h"
#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// Gives each test its own new book in a temporary folder. Checks that must prove a value reached
// the file open a second connection, because the recordset that wrote it could answer from its own
// memory.
class RecordsetTest : public ::testing::Test
{
protected:
    TempProgramFolder program;
    std::shared_ptr<Database> db = Database::open(program.database());

    // Each call runs the query anew, so a second lookup shows what is stored now. An empty name is
    // a prefix of every name and lists the whole book.
    std::unique_ptr<Recordset> lookup(const QString& name)
    {
        return db->openRecordset(ContactQueries::prefixLookup(name));
    }
};

TEST_F(RecordsetTest, EveryColumnRoundTripsThroughTheFile)
{
    // 30 characters repeated 4000 times make 120,000, with line breaks and quotes that have to
    // come back unchanged.
    const QString longNotes =
        QString(QStringLiteral("Line one\r\nline two, \"quoted\"; ")).repeated(4000);
    struct Case
    {
        int column;
        QVariant written;
        QVariant readBack;
        Field::Type type;
    };
    // Written and read values differ where a number goes into a text column: 123456789 comes back
    // as the string "123456789". The empty string must stay an empty text and not turn into NULL.
    const Case cases[] = {
        {ColPhone, QStringLiteral("555-0100"), QStringLiteral("555-0100"), Field::Type::Text},
        {ColWPhone, QString(""), QString(""), Field::Type::Text},
        {ColMPhone, QStringLiteral("+44 20 7946 0000"), QStringLiteral("+44 20 7946 0000"),
         Field::Type::Text},
        {ColEmail, QStringLiteral("o'brien@example.org"), QStringLiteral("o'brien@example.org"),
         Field::Type::Text},
        {ColEmail2, QStringLiteral("zoë@example.org"), QStringLiteral("zoë@example.org"),
         Field::Type::Text},
        {ColStreet, QStringLiteral("1 Rue de l'Église"), QStringLiteral("1 Rue de l'Église"),
         Field::Type::Text},
        {ColCity, QStringLiteral("Łódź"), QStringLiteral("Łódź"), Field::Type::Text},
        {ColState, QStringLiteral("NY"), QStringLiteral("NY"), Field::Type::Text},
        // A byte-order mark that opens a value is the value's own character.
        {ColZip, QStringLiteral("\uFEFF01234"), QStringLiteral("\uFEFF01234"), Field::Type::Text},
        {ColCountry, QStringLiteral("日本"), QStringLiteral("日本"), Field::Type::Text},
        {ColIcq, 123456789, QStringLiteral("123456789"), Field::Type::Text},
        {ColBday, QDate(1980, 2, 29), QDate(1980, 2, 29), Field::Type::Date},
        {ColNotes, longNotes, longNotes, Field::Type::Text},
        {ColRmDate, 1, QStringLiteral("1"), Field::Type::Text},
        {ColShBday, QStringLiteral("02/29"), QStringLiteral("02/29"), Field::Type::Text},
    };
    // The lookup finds nothing yet; a new row can be added from an empty result.
    auto rs = lookup(QStringLiteral("Seán O'Brien"));
    rs->addNew();
    rs->field(ColName).setValue(QStringLiteral("Seán O'Brien"));
    for (const Case& c : cases)
        rs->field(c.column).setValue(c.written);
    rs->update();

    // Reads through another connection, with the name in lower case and cut off after the
    // apostrophe, so this also checks that the prefix ignores case and copes with a quote.
    auto other = Database::open(program.database())
                     ->openRecordset(ContactQueries::prefixLookup(QStringLiteral("seán o'b")));
    ASSERT_FALSE(other->eof());
    EXPECT_EQ(other->field(ColName).value(), QStringLiteral("Seán O'Brien"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(other->field(c.column).value(), c.readBack);
        EXPECT_EQ(other->field(c.column).type(), c.type);
    }
}

TEST_F(RecordsetTest, QueriesHaveTheirColumnsInOrder)
{
    const QStringList lookupColumns{"name",   "phone", "wphone", "mphone", "email",   "email2",
                                    "street", "city",  "state",  "zip",    "country", "icq",
                                    "bday",   "notes", "rmdate", "shbday"};
    // The first 14 columns, "name" to "notes", leaving out "rmdate" and "shbday".
    const QStringList nameToNotes = lookupColumns.mid(0, 14);
    struct Case
    {
        const char* what;
        Query query;
        QStringList columns;
    };
    // A browse row starts with the id, so its other columns sit one place later than in a lookup.
    const Case cases[] = {
        {"prefix", ContactQueries::prefixLookup(""), lookupColumns},
        {"exact", ContactQueries::exactLookup("x"), lookupColumns},
        {"browse", ContactQueries::browse("", true), QStringList{"id"} + nameToNotes},
        {"export", ContactQueries::exportAll(), nameToNotes},
        {"birthday", ContactQueries::birthdays("03", {"/"}, {"05"}), {"name", "bday"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rs = db->openRecordset(c.query);
        // Must stop the test on a mismatch, since the loop below uses the recordset's own count to
        // index c.columns.
        ASSERT_EQ(rs->fieldCount(), c.columns.size());
        for (int i = 0; i < rs->fieldCount(); ++i)
            EXPECT_EQ(rs->field(i).name(), c.columns[i]);
    }
}

TEST_F(RecordsetTest, MovesCountsAndEndOfResult)
{
    // The book has no rows yet: the recordset opens at its end with a count of 0, and every move
    // or read is refused.
    auto empty = lookup("");
    EXPECT_TRUE(empty->eof());
    EXPECT_EQ(empty->recordCount(), 0);
    EXPECT_THROW(empty->moveFirst(), DbError);
    EXPECT_THROW(empty->moveLast(), DbError);
    EXPECT_THROW(empty->moveNext(), DbError);
    EXPECT_THROW(empty->field(ColName).value(), DbError);

    for (const char* name : {"Carol", "alice", "Bob"})
        addContact(*db, name);
    auto rs = lookup("");
    ASSERT_FALSE(rs->eof());
    // Only a count above zero is asked for before moveLast(); the exact 3 is checked once the last
    // row has been reached.
    EXPECT_GT(rs->recordCount(), 0);
    EXPECT_EQ(rs->field(ColName).value(), "alice");
    rs->moveLast();
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_EQ(rs->field(ColName).value(), "Carol");
    // Stepping off the last row is allowed and lands on eof(). Only a further step throws, and
    // moveFirst() then makes the recordset usable again.
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_THROW(rs->moveNext(), DbError);
    rs->moveFirst();
    EXPECT_EQ(namesOf(*rs), (QStringList{"alice", "Bob", "Carol"}));
    // A lookup has 16 columns, so valid indexes run from 0 to 15.
    EXPECT_THROW(rs->field(16).value(), DbError);
    EXPECT_THROW(rs->field(-1).value(), DbError);
}

TEST_F(RecordsetTest, EditRewritesOnlyTheCurrentRow)
{
    // "Ann" is a prefix of "Anna", so the lookup returns both rows, and an update that went by the
    // search instead of the current row would change Anna too.
    addContact(*db, "Ann", {"111"});
    addContact(*db, "Anna", {"222"});
    auto rs = lookup("ann");
    ASSERT_EQ(rs->field(ColName).value(), "Ann");
    rs->edit();
    rs->field(ColPhone).setValue("999");
    rs->field(ColBday).setValue(QDate(1990, 3, 5));
    rs->update();
    // The recordset shows the new value straight after update(), with no requery().
    EXPECT_EQ(rs->field(ColPhone).value(), "999");

    // The shared_ptr from open() is gone at the end of this statement, so the recordset itself has
    // to keep alive what it needs from the connection.
    auto check =
        Database::open(program.database())->openRecordset(ContactQueries::prefixLookup("ann"));
    EXPECT_EQ(check->field(ColPhone).value(), "999");
    EXPECT_EQ(check->field(ColBday).value(), QDate(1990, 3, 5));
    check->moveNext();
    EXPECT_EQ(check->field(ColName).value(), "Anna");
    EXPECT_EQ(check->field(ColPhone).value(), "222");
}

TEST_F(RecordsetTest, WritesOutsideAnEditOrOfBadValuesAreRefused)
{
    addContact(*db, "Ann", {"111"});
    auto rs = lookup("Ann");
    EXPECT_THROW(rs->field(ColPhone).setValue("x"), DbError);
    EXPECT_THROW(rs->update(), DbError);
    rs->edit();
    // A refused value does not end the edit: the phone set next is still saved, and the birthday
    // stays NULL.
    EXPECT_THROW(rs->field(ColBday).setValue("not a date"), DbError);
    rs->field(ColPhone).setValue("222");
    rs->update();
    auto check = lookup("Ann");
    EXPECT_EQ(check->field(ColPhone).value(), "222");
    EXPECT_EQ(check->field(ColBday).value(), QVariant());
}

TEST_F(RecordsetTest, RenamingWhileReadingDoesNotRepeatTheRow)
{
    for (const char* name : {"Aaron", "Beth", "Cleo"})
        addContact(*db, name);
    auto rs = lookup("");
    // The result is sorted by name, so "Zed" now belongs after "Cleo". A read that followed the
    // live order would meet the row a second time at the end; it has to stay in its first place
    // and appear once.
    rs->edit();
    rs->field(ColName).setValue("Zed");
    rs->update();
    EXPECT_EQ(namesOf(*rs), (QStringList{"Zed", "Beth", "Cleo"}));
}

TEST_F(RecordsetTest, DeleteThenRequeryDropsOnlyThatRow)
{
    for (const char* name : {"Dan", "Dana", "Daniel", "Eve"})
        addContact(*db, name);
    auto rs = lookup("dan");
    rs->moveNext();
    ASSERT_EQ(rs->field(ColName).value(), "Dana");
    // The deleted row remains the current position but has no values, so reading it throws until
    // requery() builds the result again.
    rs->deleteCurrent();
    EXPECT_THROW(rs->field(ColName).value(), DbError);
    rs->requery();
    EXPECT_EQ(namesOf(*rs), (QStringList{"Dan", "Daniel"}));
    EXPECT_EQ(namesOf(*lookup("")), (QStringList{"Dan", "Daniel", "Eve"}));

    auto last = lookup("Eve");
    last->deleteCurrent();
    last->requery();
    EXPECT_TRUE(last->eof());
}

TEST_F(RecordsetTest, ConnectionsSeeEachOthersCommittedRows)
{
    auto other = Database::open(program.database());
    auto pending = lookup(""); // an unfinished read on the first connection
    addContact(*db, "Fay");
    addContact(*other, "Gus"); // writing beside it is not blocked
    // Each connection has to see the row the other one wrote, so both lists are compared in full.
    EXPECT_EQ(namesOf(*other->openRecordset(ContactQueries::prefixLookup(""))),
              (QStringList{"Fay", "Gus"}));
    EXPECT_EQ(namesOf(*lookup("")), (QStringList{"Fay", "Gus"}));
}

TEST_F(RecordsetTest, AddedRowsGetTheirIdFromTheEngine)
{
    addContact(*db, "Hal");
    addContact(*db, "Ida");
    // Hal sorts before Ida, so name order is also the order in which they were added and the
    // second id must be one above the first.
    auto rs = db->openRecordset(ContactQueries::browse("", true));
    const qint64 first = rs->field(0).value().toLongLong();
    rs->moveNext();
    EXPECT_GT(first, 0);
    EXPECT_EQ(rs->field(0).value().toLongLong(), first + 1);
}

TEST(DatabaseOpen, FilesThatAreNotABookFail)
{
    TempProgramFolder program;
    EXPECT_THROW(Database::open(program.path("system/missing.mdb")), DbError);
    // SQLite's default way of opening creates a missing file, so a mistyped path would leave an
    // empty book behind. Opening must fail and leave nothing.
    EXPECT_FALSE(QFile::exists(program.path("system/missing.mdb")));
    QFile garbage(program.path("system/garbage.mdb"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // SQLite does not read a file's header until first use, so merely opening this one would
    // succeed. Database::open has to look at the content to fail here.
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    EXPECT_THROW(Database::open(garbage.fileName()), DbError);
}

// A writer killed at any moment leaves each row wholly old or wholly new.
TEST(DatabaseCrash, KilledWriterNeverLeavesATornRow)
{
    TempProgramFolder program;
    {
        // The block closes this connection before fork(), because an SQLite connection must not be
        // carried into a child process.
        auto db = Database::open(program.database());
        addContact(*db, "Torn", {"v0", "v0", "v0"});
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            auto db = Database::open(program.database());
            // Runs until the process is killed. Each pass writes the same text to three columns of
            // one row, so differing values afterwards would mean a half-written row.
            for (int i = 1;; ++i) {
                auto rs = db->openRecordset(ContactQueries::prefixLookup("Torn"));
                rs->edit();
                const QString v = QStringLiteral("v%1").arg(i);
                for (int column : {ColPhone, ColWPhone, ColMPhone})
                    rs->field(column).setValue(v);
                rs->update();
            }
        } catch (...) {
        }
        // Reached only after an exception. _exit() ends the child without running destructors,
        // which would remove the parent's folder, and keeps it from going on into the remaining
        // tests.
        _exit(1);
    }
    usleep(300 * 1000);
    // SIGKILL cannot be caught, so the writer gets no chance to finish or roll back whatever it
    // was doing.
    kill(child, SIGKILL);
    // Waits until the child is really gone, and its file locks with it, before the book is opened
    // again.
    waitpid(child, nullptr, 0);
    auto rs =
        Database::open(program.database())->openRecordset(ContactQueries::prefixLookup("Torn"));
    ASSERT_FALSE(rs->eof());
    const QVariant phone = rs->field(ColPhone).value();
    EXPECT_NE(phone, "v0"); // the writer did get to run
    EXPECT_EQ(rs->field(ColWPhone).value(), phone);
    EXPECT_EQ(rs->field(ColMPhone).value(), phone);
}

} // namespace
