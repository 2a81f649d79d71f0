// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/ContactCsvRows.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "support/BuildFolders.h"
#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"
#include "system/DateTexts.h"
#include "transfer/ContactFileReader.h"
#include "transfer/ContactImport.h"
#include "transfer/VCardExport.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// Sends contacts out of a book as vCard 4.0, vCard 3.0 or CSV, reads them back, and expects the
// values that were stored. The vCard tests share a fixture that fills a six-row book, and they
// compare the text rows that rowsOf takes from it with an imported book or with what a Python
// reader prints. The CSV tests fill books of their own and go through memory. The order of the
// columns below binds it all together: the fixture's insert binds its values in this order, and
// the Python test picks columns by their position in it.
const QString allColumns = QStringLiteral("name, phone, wphone, mphone, email, email2, street, "
                                          "city, state, zip, country, icq, bday, notes, rmdate, "
                                          "shbday");

// Opens the book by its path and gives each contact as sixteen texts, oldest id first. The id
// itself is left out, so books that number their contacts differently can still compare equal.
QList<QStringList> rowsOf(const QString& book)
{
    auto db = Database::open(book);
    Statement select =
        db->prepare(QStringLiteral("SELECT %1 FROM pdata ORDER BY id").arg(allColumns));
    QList<QStringList> rows;
    while (select.step()) {
        QStringList row;
        for (int i = 0; i < select.columnCount(); ++i) {
            const QVariant value = select.value(i);
            // A date becomes yyyy-MM-dd, which the Python test parses again. A NULL of any type
            // becomes empty text, so a NULL column and an empty one count as the same.
            row << (value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate)
                                                       : value.toString());
        }
        rows << row;
    }
    return rows;
}

// Every column of every contact filled with what escaping, folding and quoting get wrong.
class TransferRoundTripTest : public ::testing::Test
{
protected:
    TempProgramFolder source;
    QTemporaryDir out;

    void SetUp() override
    {
        const QString awkward[] = {
            QStringLiteral("Bob \"Bobby\" O'Brien, Jr.; the 2nd\\"),
            QStringLiteral("line one\nline two"),
            QStringLiteral("Zoë Ångström 美咲 😀 – Ωmega"),
            QStringLiteral(" leading and trailing blanks "),
            QStringLiteral("semi;colon,comma:colon=equals"),
            QStringLiteral("a long value that is much longer than seventy-five octets, with "
                           "é and 美 where a fold could fall \\ and more text after it"),
        };
        auto db = Database::open(source.database());
        // The inserts and the updates below go in as one transaction.
        db->execute(QStringLiteral("BEGIN"));
        // An ordinary date, a birthday without a year and the last day of a year. The year 1904
        // stands for "no year"; being a leap year, it can hold February 29.
        const QDate birthdays[] = {QDate(1980, 3, 5), QDate(1904, 2, 29), QDate(2001, 12, 31)};
        for (int row = 0; row < 6; ++row) {
            QVariantList values;
            // Shifting the start by the row gives each of these twelve columns all six texts over
            // the six rows. The column's number at the end tells equal texts apart, so two swapped
            // columns show up: in row 2, column 5 takes text 7 % 6 = 1 and column 11 takes it too,
            // ending in 5 and 11.
            for (int column = 0; column < 12; ++column)
                values << awkward[(row + column) % 6] + QString::number(column);
            // Rows 3 to 5 have no birthday, so the case of a card without one is covered as well.
            values << (row < 3 ? QVariant(birthdays[row]) : QVariant());
            values << awkward[(row + 5) % 6] + QStringLiteral("\nnotes");
            // The reminder flag and the day key are not in the exported file; the import writes
            // "0" and, for a contact without a birthday, an empty key. The source must hold the
            // same for the rows to compare equal.
            values << QStringLiteral("0") << QString();
            db->execute(QStringLiteral("INSERT INTO pdata (%1) VALUES "
                                       "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                            .arg(allColumns),
                        values);
        }
        // The day keys as the card would have written them with these birthdays.
        db->execute(QStringLiteral("UPDATE pdata SET shbday = ? WHERE bday = '1980-03-05'"),
                    {DateTexts::dayKey(QDate(1980, 3, 5))});
        // The yearless birthday needs its key too: the import works out the key from the date it
        // read, which has to come back as 1904-02-29.
        db->execute(QStringLiteral("UPDATE pdata SET shbday = ? WHERE bday = '1904-02-29'"),
                    {DateTexts::dayKey(QDate(1904, 2, 29))});
        db->execute(QStringLiteral("UPDATE pdata SET shbday = ? WHERE bday = '2001-12-31'"),
                    {DateTexts::dayKey(QDate(2001, 12, 31))});
        // A number with an extension, which 4.0 writes as a tel: URI.
        db->execute(QStringLiteral("UPDATE pdata SET wphone = '+44-555-555-5555 ext. 5555' "
                                   "WHERE id = 2"));
        // The exports and rowsOf open the book again by its path, and another SQLite connection
        // sees none of these rows before the commit.
        db->execute(QStringLiteral("COMMIT"));
    }

    // Writes the book to a file in the temporary folder, checks that six contacts went out, and
    // returns the path. The tests use one file name for both versions, so a file must be read
    // before the next export.
    QString exportAs(VCardWriter::Version version, const QString& name)
    {
        const QString path = out.filePath(name);
        EXPECT_EQ(VCardExport(source.database(), version).write(path), 6);
        return path;
    }
};

TEST_F(TransferRoundTripTest, ExportedAndImportedIntoAnEmptyBookGivesTheSameRows)
{
    for (const auto version : {VCardWriter::Version::V4_0, VCardWriter::Version::V3_0}) {
        SCOPED_TRACE(version == VCardWriter::Version::V4_0 ? "4.0" : "3.0");
        const QString file = exportAs(version, QStringLiteral("book.vcf"));
        // A new book for each version: without replacing, the import skips names already present,
        // so a second import into the same book would add nothing.
        TempProgramFolder target;
        const auto counts =
            ContactImport(target.database(), false).write(ContactFileReader::read(file).contacts);
        // All six are added because the names differ; a repeated name would be left out.
        EXPECT_EQ(counts.added, 6);
        EXPECT_EQ(rowsOf(target.database()), rowsOf(source.database()));
    }
}

// The CSV export guards what a spreadsheet would run as a formula with an apostrophe, and the
// reader drops that guard again; a value whose own text opens like a guard comes back whole too.
TEST(TransferCsvRoundTripTest, ValuesOpeningLikeAFormulaOrAGuardComeBackAsStored)
{
    // Three groups: texts that open like a formula, the same kind behind an apostrophe, and
    // apostrophes that guard nothing. A stored '=SUM(A1) must stay distinct in the file from
    // =SUM(A1) with its guard, or one of the two would come back changed.
    const QString values[] = {"=SUM(A1)",  "+cmd", "-5",  "@x",  "+44 20 7946 0958",
                              "'=SUM(A1)", "'+1",  "'-5", "'@x", "''=x",
                              "'a",        "'",    "a'=b"};
    TempProgramFolder book;
    auto db = Database::open(book.database());
    for (const QString& value : values)
        db->execute(QStringLiteral("INSERT INTO pdata (name, phone, notes) VALUES (?, ?, ?)"),
                    {QStringLiteral("n ") + value, value, value});
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    ASSERT_TRUE(ContactCsvRows(*db).write(file));
    const ImportedContacts read = ContactFileReader::readBytes(file.data());
    ASSERT_EQ(read.contacts.size(), std::size(values));
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i].toStdString());
        // The prefix keeps the name from opening like a formula or a guard, while phone and notes
        // carry the bare value.
        EXPECT_EQ(read.contacts[i].card.name, QStringLiteral("n ") + values[i]);
        EXPECT_EQ(read.contacts[i].card.phone, values[i]);
        EXPECT_EQ(read.contacts[i].card.notes, values[i]);
    }
}

// A value opening with U+FEFF keeps it through the CSV export and import, also when the export
// has to mend the value (a NUL dropped, a bad byte replaced).
TEST(TransferCsvRoundTripTest, AByteOrderMarkOpeningAValueIsKept)
{
    // The values are given as bytes in SQL because a QString could not carry the bad byte. EF BB
    // BF is U+FEFF in UTF-8 and 41 is A; the second case has a NUL before B, and the third ends in
    // FF, which is never valid UTF-8 and is read back as U+FFFD.
    const struct
    {
        const char* stored; // an SQL expression
        QString read;
    } cases[] = {
        {"CAST(X'EFBBBF41' AS TEXT)", QStringLiteral("\uFEFFA")},
        {"CAST(X'EFBBBF410042' AS TEXT)", QStringLiteral("\uFEFFAB")},
        {"CAST(X'EFBBBF41FF' AS TEXT)", QStringLiteral("\uFEFFA\uFFFD")},
    };
    TempProgramFolder book;
    auto db = Database::open(book.database());
    for (const auto& c : cases)
        db->execute(QStringLiteral("INSERT INTO pdata (name, notes) VALUES ('n', %1)")
                        .arg(QLatin1String(c.stored)));
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    ASSERT_TRUE(ContactCsvRows(*db).write(file));
    const ImportedContacts read = ContactFileReader::readBytes(file.data());
    // All three contacts are named n. Reading keeps repeated names; it is the import that leaves
    // them out.
    ASSERT_EQ(read.contacts.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(read.contacts[i].card.notes, cases[i].read) << cases[i].stored;
}

// Python's vobject, a reader of its own, finds the same values in every exported card.
TEST_F(TransferRoundTripTest, AnIndependentReaderReadsTheSameValues)
{
    const QList<QStringList> rows = rowsOf(source.database());
    for (const auto version : {VCardWriter::Version::V4_0, VCardWriter::Version::V3_0}) {
        const bool v4 = version == VCardWriter::Version::V4_0;
        SCOPED_TRACE(v4 ? "4.0" : "3.0");
        const QString file = exportAs(version, QStringLiteral("book.vcf"));
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {test::sourceFile(QStringLiteral("tests/transfer/read_vcards.py")), file});
        // Also false when Python could not be started, so the exit code is looked at only after a
        // real run.
        ASSERT_TRUE(python.waitForFinished(60000));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        const QJsonArray cards = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
        ASSERT_EQ(cards.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList& row = rows[i];
            const QJsonObject card = cards[i].toObject();
            const QJsonObject tel = card["tel"].toObject();
            EXPECT_EQ(card["version"].toString(), v4 ? "4.0" : "3.0");
            EXPECT_EQ(card["fn"].toString(), row[0]);
            EXPECT_EQ(tel["home,voice"].toString(), row[1]);
            // The types in these keys are in lower case and alphabetical order, so TYPE=work,voice
            // and TYPE=WORK,VOICE are both found as "voice,work". The second contact's number goes
            // out in 4.0 as a tel: URI, yet the stored text with "ext. 5555" is expected here.
            EXPECT_EQ(tel["voice,work"].toString(), row[2]);
            EXPECT_EQ(tel["cell"].toString(), row[3]);
            EXPECT_EQ(card["email"].toArray(), (QJsonArray{row[4], row[5]}));
            EXPECT_EQ(card["adr"].toArray(), (QJsonArray{row[6], row[7], row[8], row[9], row[10]}));
            EXPECT_EQ(card["icq"].toString(), row[11]);
            EXPECT_EQ(card["note"].toString(), row[13]);
            const QDate birthday = QDate::fromString(row[12], Qt::ISODate);
            // 1980-03-05 is expected as 19800305 in 4.0 and 1980-03-05 in 3.0. The yearless
            // 1904-02-29 is expected as --0229 in 4.0 and as 1604-02-29 in 3.0, and a contact
            // without a birthday gives empty text.
            const QString bday =
                !birthday.isValid() ? QString()
                : birthday.year() == 1904
                    ? (v4 ? birthday.toString("--MMdd") : birthday.toString("1604-MM-dd"))
                    : birthday.toString(v4 ? "yyyyMMdd" : "yyyy-MM-dd");
            EXPECT_EQ(card["bday"].toString(), bday);
        }
    }
}

} // namespace
