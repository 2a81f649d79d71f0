// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/ContactImport.h"

#include "store/Database.h"
#include "store/Statement.h"
#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"
#include "system/DateTexts.h"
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

// Names are compared ignoring case, beyond ASCII too, and in Unicode's composed form: a name
// another program stored decomposed (NFD) is the same name.
TEST_F(ContactImportTest, SkipsNamesAlreadyInTheBook)
{
    seed(QStringLiteral("('Émile Zola', '1', '0', ''), ('bob', '2', '1', ''), "
                        "('Jose\u0301 Nu\u0301n\u0303ez', '3', '0', '')"));
    const auto counts = ContactImport(program.database(), false)
                            .write({contact("ÉMILE ZOLA", "new"), contact("Bob", "new"),
                                    contact("Carl", "4"), contact("josé núñez", "new")});
    EXPECT_EQ(counts.added, 1);
    EXPECT_EQ(counts.skipped, 3);
    EXPECT_EQ(counts.replaced, 0);
    const auto all = rows();
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[0].mid(0, 2), (QStringList{"Émile Zola", "1"}));
    EXPECT_EQ(all[1].mid(0, 2), (QStringList{"bob", "2"}));
    EXPECT_EQ(all[2][1], "3");
    EXPECT_EQ(all[3].mid(0, 2), (QStringList{"Carl", "4"}));
}

// A name that comes again in the same file (in another case or form) is neither added twice
// nor taken for one in the book: the first contact of the name counts, with or without
// --replace, and the others are reported by their lines.
TEST_F(ContactImportTest, RepeatsWithinTheFileKeepTheFirst)
{
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replace" : "add");
        db->execute(QStringLiteral("DELETE FROM pdata"));
        seed(QStringLiteral("('Dee', 'old', '0', '')"));
        const auto counts =
            ContactImport(program.database(), replace)
                .write({contact("Carl", "first", {}, 2), contact("Dee", "first", {}, 5),
                        contact("CARL", "second", {}, 9), contact("dee", "second", {}, 14),
                        contact(QStringLiteral("Carl"), "third", {}, 20)});
        EXPECT_EQ(counts.added, 1);
        EXPECT_EQ(counts.replaced, replace ? 1 : 0);
        EXPECT_EQ(counts.skipped, replace ? 0 : 1);
        EXPECT_EQ(counts.repeatedLines, (std::vector<int>{9, 14, 20}));
        const auto all = rows();
        ASSERT_EQ(all.size(), 2);
        EXPECT_EQ(all[0].mid(0, 2), (QStringList{"Dee", replace ? "first" : "old"}));
        EXPECT_EQ(all[1].mid(0, 2), (QStringList{"Carl", "first"}));
    }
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
