#include "transfer/ContactImport.h"

#include "platform/DateTexts.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"
#include "transfer/TransferError.h"

#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

ImportedContact contact(const QString& name, const QString& phone = {}, QDate birthday = {},
                        int line = 1)
{
    ImportedContact imported;
    imported.card.name = name;
    imported.card.phone = phone;
    imported.card.birthday = birthday;
    imported.line = line;
    return imported;
}

class ContactImportTest : public ::testing::Test
{
protected:
    TempProgramFolder program;
    std::shared_ptr<Database> db = Database::open(program.database());

    // Every column but the id of each contact, in the order they were added; NULL as <null>.
    QList<QStringList> rows()
    {
        Statement select =
            db->prepare(QStringLiteral("SELECT name, phone, wphone, mphone, email, email2, "
                                       "street, city, state, zip, country, icq, bday, notes, "
                                       "rmdate, shbday FROM pdata ORDER BY id"));
        QList<QStringList> all;
        while (select.step()) {
            QStringList row;
            for (int i = 0; i < select.columnCount(); ++i) {
                const QVariant value = select.value(i);
                row << (value.isNull()                       ? QStringLiteral("<null>")
                        : value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate)
                                                             : value.toString());
            }
            all << row;
        }
        return all;
    }
    void seed(const QString& values)
    {
        db->execute(QStringLiteral("INSERT INTO pdata (name, phone, rmdate, shbday) VALUES ") +
                    values);
    }
};

// Each row as the card writes one: every text column, empty ones as empty text; the birthday
// with its day key; the reminder flag "0".
TEST_F(ContactImportTest, WritesRowsAsTheCardDoes)
{
    const auto counts = ContactImport(program.database(), false)
                            .write({contact("Ann", "555-0100", QDate(1980, 3, 5)), contact("Bob")});
    EXPECT_EQ(counts.added, 2);
    const QString dayKey = DateTexts::dayKey(QDate(1980, 3, 5));
    EXPECT_EQ(rows(), (QList<QStringList>{{"Ann", "555-0100", "", "", "", "", "", "", "", "", "",
                                           "", "1980-03-05", "", "0", dayKey},
                                          {"Bob", "", "", "", "", "", "", "", "", "", "", "",
                                           "<null>", "", "0", ""}}));
}

// Names are compared ignoring case, beyond ASCII too, against the book and against the
// contacts imported before in the same file.
TEST_F(ContactImportTest, SkipsNamesAlreadyInTheBook)
{
    seed(QStringLiteral("('Émile Zola', '1', '0', ''), ('bob', '2', '1', '')"));
    const auto counts = ContactImport(program.database(), false)
                            .write({contact("ÉMILE ZOLA", "new"), contact("Bob", "new"),
                                    contact("Carl", "3"), contact("CARL", "4")});
    EXPECT_EQ(counts.added, 1);
    EXPECT_EQ(counts.skipped, 3);
    EXPECT_EQ(counts.replaced, 0);
    const auto all = rows();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].mid(0, 2), (QStringList{"Émile Zola", "1"}));
    EXPECT_EQ(all[1].mid(0, 2), (QStringList{"bob", "2"}));
    EXPECT_EQ(all[2].mid(0, 2), (QStringList{"Carl", "3"}));
}

// --replace rewrites the first contact of the name, keeping its name as stored and its
// reminder flag; a second contact of the same name is left alone.
TEST_F(ContactImportTest, ReplaceRewritesTheContactOfThatName)
{
    seed(QStringLiteral("('Bob', 'old', '1', '01/01'), ('BOB', 'other', '0', '')"));
    const auto counts = ContactImport(program.database(), true)
                            .write({contact("bob", "new", QDate(1970, 12, 24)), contact("Dee")});
    EXPECT_EQ(counts.replaced, 1);
    EXPECT_EQ(counts.added, 1);
    const auto all = rows();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0], (QStringList{"Bob", "new", "", "", "", "", "", "", "", "", "", "",
                                   "1970-12-24", "", "1", DateTexts::dayKey(QDate(1970, 12, 24))}));
    EXPECT_EQ(all[1].mid(0, 2), (QStringList{"BOB", "other"}));
    EXPECT_EQ(all[2][0], "Dee");
}

// One transaction: a row the book refuses half-way undoes the rows before it, and the error
// names the line of the contact refused.
TEST_F(ContactImportTest, AFailureHalfWayLeavesTheBookAsItWas)
{
    seed(QStringLiteral("('Kept', '1', '0', '')"));
    db->execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON pdata WHEN "
                               "NEW.name = 'Boom' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const auto before = rows();
    try {
        ContactImport(program.database(), false)
            .write({contact("A", {}, {}, 1), contact("B", {}, {}, 9), contact("Boom", {}, {}, 30),
                    contact("C", {}, {}, 41)});
        ADD_FAILURE() << "expected the import to fail";
    } catch (const TransferError& error) {
        EXPECT_EQ(error.line(), 30);
        EXPECT_TRUE(error.message().contains("refused")) << error.message().toStdString();
    }
    EXPECT_EQ(rows(), before);
}

// Another program holding the book's write lock past the wait: a clear error, nothing
// written.
TEST_F(ContactImportTest, ABusyBookIsReported)
{
    auto other = Database::open(program.database());
    other->execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        ContactImport(program.database(), false).write({contact("Ann")});
        ADD_FAILURE() << "expected the import to fail";
    } catch (const TransferError& error) {
        EXPECT_TRUE(error.message().contains("busy")) << error.message().toStdString();
    }
    other->execute(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(rows().isEmpty());
}

} // namespace
