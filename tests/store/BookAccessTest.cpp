// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/ContactColumn.h"
#include "store/DbError.h"
#include "support/ContactRows.h"
#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"
#include "support/WriteProtection.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// The three changes the card makes, each on a result standing on Ada.
struct Change
{
    const char* name;
    std::function<void(Recordset&)> run;
};

const Change changes[] = {
    {"add",
     [](Recordset& rs) {
         rs.addNew();
         rs.field(ColName).setValue(QStringLiteral("Bea"));
         rs.update();
     }},
    {"edit",
     [](Recordset& rs) {
         rs.edit();
         rs.field(ColPhone).setValue(QStringLiteral("999"));
         rs.update();
     }},
    {"delete", [](Recordset& rs) { rs.deleteCurrent(); }},
};

// Every contact as name=phone, read on a connection of its own.
QString bookState(const QString& file)
{
    auto rs = Database::open(file)->openRecordset(ContactQueries::prefixLookup(""));
    QStringList rows;
    for (; !rs->eof(); rs->moveNext())
        rows << rs->field(ColName).value().toString() + "=" +
                    rs->field(ColPhone).value().toString();
    return rows.join(", ");
}

class BookAccessTest : public ::testing::Test
{
protected:
    TempProgramFolder program;

    void SetUp() override { addContact(*Database::open(program.database()), "Ada", {"555"}); }
};

// Another program's write transaction holds every change back; reads go on. Once it is done,
// the same change goes through.
TEST_F(BookAccessTest, ABusyBookRefusesChangesAsBusyUntilTheOtherWriterIsDone)
{
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        auto other = Database::open(program.database());
        other->execute("BEGIN IMMEDIATE");
        auto db = Database::open(program.database(), 1);
        auto rs = db->openRecordset(ContactQueries::prefixLookup("ada"));
        try {
            change.run(*rs);
            ADD_FAILURE() << "the change went through beside another writer";
        } catch (const DbError& error) {
            EXPECT_EQ(error.cause(), DbError::Cause::Busy) << error.what();
        }
        EXPECT_EQ(bookState(program.database()), "Ada=555");

        other->execute("ROLLBACK");
        rs->requery();
        change.run(*rs);
        EXPECT_NE(bookState(program.database()), "Ada=555");
        // Put Ada back as she was for the next change.
        db->execute("DELETE FROM pdata");
        addContact(*db, "Ada", {"555"});
    }
}

TEST_F(BookAccessTest, AWritableBookOpensForWriting)
{
    auto db = Database::open(program.database());
    EXPECT_FALSE(db->isReadOnly());
    EXPECT_FALSE(db->openRecordset(ContactQueries::prefixLookup(""))->isReadOnly());
}

// A user who may read the book but not write it, or not write its folder (where the engine
// keeps its side files), gets the book read-only: every contact can be read, every change is
// refused as read-only, and nothing in the folder changes.
TEST_F(BookAccessTest, ReadOnlyBookOpensForReadingAndRefusesEveryChange)
{
    SKIP_UNLESS_PERMISSIONS_BIND();
    struct Case
    {
        bool folder;
        bool book;
    };
    const Case cases[] = {{true, true}, {true, false}, {false, true}};
    const QDir system = QFileInfo(program.database()).dir();
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("folder %1, book %2")
                .arg(c.folder ? "read-only" : "writable", c.book ? "read-only" : "writable")
                .toStdString());
        const WriteProtection protection(program, c.folder, c.book);
        const QStringList filesBefore = system.entryList(QDir::Files);
        auto db = Database::open(program.database());
        EXPECT_TRUE(db->isReadOnly());
        for (const Change& change : changes) {
            SCOPED_TRACE(change.name);
            auto rs = db->openRecordset(ContactQueries::prefixLookup("ada"));
            ASSERT_FALSE(rs->eof());
            EXPECT_TRUE(rs->isReadOnly());
            EXPECT_EQ(rs->field(ColPhone).value(), "555");
            try {
                change.run(*rs);
                ADD_FAILURE() << "a read-only book took the change";
            } catch (const DbError& error) {
                EXPECT_EQ(error.cause(), DbError::Cause::ReadOnly) << error.what();
            }
        }
        db.reset();
        EXPECT_EQ(bookState(program.database()), "Ada=555");
        if (c.folder) {
            EXPECT_EQ(system.entryList(QDir::Files), filesBefore);
        }
    }
}

} // namespace
