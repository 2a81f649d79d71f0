// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/ContactFileImport.h"

#include "store/Database.h"
#include "store/Statement.h"
#include "support/TempProgramFolder.h"
#include "transfer/ContactImport.h"
#include "transfer/TransferError.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using namespace quillory;
using namespace quillory::test;

namespace {

// Far more contacts than the reader hands on at once, and than wait between the two threads:
// the reader is still reading while the first ones are written, and has to wait for the writer.
constexpr int manyContacts = 9000;

// A card per contact: every 700th has no name, every 500th a birthday without a year, and the
// 8000th repeats the name of the 10th, so the summary has something from every batch.
QByteArray vcards(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i) {
        text += "BEGIN:VCARD\r\nVERSION:4.0\r\n";
        if (i % 700 != 0)
            text += "FN:Person " + QByteArray::number(i == 8000 ? 10 : i) + "\r\n";
        text += "TEL;TYPE=home:555-" + QByteArray::number(i) + "\r\n";
        text += i % 500 == 1 ? "BDAY:--0305\r\n" : "BDAY:19800305\r\n";
        text += "END:VCARD\r\n";
    }
    return text;
}

QByteArray csvRows(int count)
{
    QByteArray text = "Name,Home Phone,Birthday\r\n";
    for (int i = 1; i <= count; ++i)
        text += "Person " + QByteArray::number(i) + ",555-" + QByteArray::number(i) + ",\r\n";
    return text;
}

// The error a run ended with, or none.
struct Failure
{
    int line = 0;
    QString message;
    bool operator==(const Failure&) const = default;
};

template <typename Run> std::optional<Failure> failureOf(Run&& run)
{
    try {
        run();
    } catch (const TransferError& error) {
        return Failure{error.line(), error.message()};
    }
    return std::nullopt;
}

class ContactFileImportTest : public ::testing::Test
{
protected:
    TempProgramFolder program;

    QString file(const QByteArray& bytes)
    {
        const QString path = program.path(QStringLiteral("contacts"));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    // Every row of the book, every column as text; NULL as <null>.
    static QStringList rows(const QString& book)
    {
        auto db = Database::open(book);
        Statement select = db->prepare(QStringLiteral("SELECT * FROM pdata ORDER BY id"));
        QStringList all;
        while (select.step()) {
            QStringList row;
            for (int i = 0; i < select.columnCount(); ++i)
                row << (select.value(i).isNull() ? QStringLiteral("<null>")
                                                 : select.value(i).toString());
            all << row.join(QLatin1Char('|'));
        }
        return all;
    }
    void seed(const QString& sql) { Database::open(program.database())->execute(sql); }
};

// Reading and writing at once stores the same rows, and counts and reports the same, as reading
// the whole file first and writing it after.
TEST_F(ContactFileImportTest, ImportsAsReadingFirstAndWritingAfterDoes)
{
    TempProgramFolder reference;
    const QString path = file(vcards(manyContacts));
    for (const QString& book : {program.database(), reference.database()})
        Database::open(book)->execute(QStringLiteral(
            "INSERT INTO pdata (name, rmdate, shbday) VALUES ('Person 20', '1', '')"));
    ContactFileReader::Kind kind = ContactFileReader::Kind::Csv;
    const ImportedContacts read = ContactFileReader::read(path, &kind);
    const ContactImport::Counts expected =
        ContactImport(reference.database(), true).write(read.contacts);
    ASSERT_EQ(expected.repeatedLines.size(), 1U);
    ASSERT_EQ(read.yearlessCount(), manyContacts / 500);

    const ContactFileImport::Outcome outcome =
        ContactFileImport(program.database(), true).run(path);
    EXPECT_EQ(outcome.counts.added, expected.added);
    EXPECT_EQ(outcome.counts.replaced, expected.replaced);
    EXPECT_EQ(outcome.counts.skipped, expected.skipped);
    EXPECT_EQ(outcome.counts.repeatedLines, expected.repeatedLines);
    EXPECT_EQ(outcome.kind, ContactFileReader::Kind::VCard);
    EXPECT_EQ(outcome.read.namelessLines, read.namelessLines);
    EXPECT_EQ(outcome.read.yearlessCount(), read.yearlessCount());
    EXPECT_EQ(rows(program.database()), rows(reference.database()));
}

// A fault far into the file, found while the contacts before it are being written: the book is
// left as it was and the fault is reported as reading the whole file first reports it.
TEST_F(ContactFileImportTest, AFaultFarIntoTheFileLeavesTheBookAsItWas)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a card without END:VCARD at the end", vcards(manyContacts) + "BEGIN:VCARD\r\nFN:X\r\n"},
        {"text outside a card", vcards(manyContacts) + "stray\r\n" + vcards(3)},
        {"a CSV row with more values than columns", csvRows(manyContacts) + "A,1,,extra\r\n"},
    };
    seed(QStringLiteral("INSERT INTO pdata (name, rmdate, shbday) VALUES ('Kept', '0', '')"));
    const QStringList before = rows(program.database());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file(c.bytes);
        const auto expected = failureOf([&] { ContactFileReader::read(path); });
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(failureOf([&] { ContactFileImport(program.database(), false).run(path); }),
                  expected);
        EXPECT_EQ(rows(program.database()), before);
    }
}

// The book refuses a row while the reader is still reading: the import ends (the reader does
// not wait for a writer that stopped), the book is left as it was; a fault in the file further
// on is still the one reported, as when the whole file is read first.
TEST_F(ContactFileImportTest, ARefusedRowEndsTheImportWhileReading)
{
    seed(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON pdata WHEN "
                        "NEW.name = 'Person 1500' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QString whole = file(vcards(manyContacts * 2));
    const auto refused =
        failureOf([&] { ContactFileImport(program.database(), false).run(whole); });
    ASSERT_TRUE(refused.has_value());
    const auto contacts = ContactFileReader::read(whole).contacts;
    const auto refusedOne =
        std::find_if(contacts.begin(), contacts.end(), [](const ImportedContact& contact) {
            return contact.card.name == QStringLiteral("Person 1500");
        });
    ASSERT_NE(refusedOne, contacts.end());
    EXPECT_EQ(refused->line, refusedOne->line);
    EXPECT_TRUE(refused->message.contains(QStringLiteral("refused")))
        << refused->message.toStdString();
    EXPECT_TRUE(rows(program.database()).isEmpty());

    const QString broken = file(vcards(manyContacts * 2) + "stray\r\n");
    const auto expected = failureOf([&] { ContactFileReader::read(broken); });
    EXPECT_EQ(failureOf([&] { ContactFileImport(program.database(), false).run(broken); }),
              expected);
    EXPECT_TRUE(rows(program.database()).isEmpty());
}

} // namespace
