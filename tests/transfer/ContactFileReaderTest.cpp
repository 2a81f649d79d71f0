#include "transfer/ContactFileReader.h"

#include "TransferRows.h"
#include "support/QtPrinters.h"
#include "transfer/TransferError.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

struct Expected
{
    QStringList columns;
    bool yearless = false;
};

struct FixtureCase
{
    const char* file;
    ContactFileReader::Kind kind;
    std::vector<Expected> contacts;
    std::vector<int> namelessLines;
    QMap<QString, int> unmapped;
};

QString fixture(const char* name)
{
    return QStringLiteral(QUILLORY_SOURCE_DIR "/tests/transfer/fixtures/") +
           QString::fromLatin1(name);
}

// Files written the way phones, webmail, desktop address books and mail programs write them,
// each with the rows it must give.
TEST(ContactFileReaderTest, FixturesGiveTheirRows)
{
    using Kind = ContactFileReader::Kind;
    const FixtureCase cases[] = {
        {"phone-2.1.vcf",
         Kind::VCard,
         {{{"Zoë Ångström", "+46 8 123 456", "+46 8 765 432", "+46 70 123 45 67", "zoe@example.se",
            "", "Kungsgatan 12", "Göteborg", "", "411 19", "Sverige", "", "1980-03-05",
            "Met at the café\nLikes “fika”\nPhone (cell): +46 70 999 88 77"}},
          {{"Tom", "555-0100", "", "", "", "", "", "", "", "", "", "12345678", "",
            "Phone (fax): 555-0109"}}},
         {23},
         {}},
        {"phone-3.0.vcf",
         Kind::VCard,
         {{{"Siobhán O'Brien", "", "+353 1 234 5678", "+353 87 123 4567", "siobhan@example.ie",
            "s.obrien@example.com", "12 Main St\nApt 3", "Cork", "Co. Cork", "T12 X1", "Ireland",
            "987654", "1904-07-14",
            "Prefers e-mail, not calls; ask about the dog.\nSecond line.\n"
            "E-mail: third@example.org\nAddress: 1 Grand Canal Sq, Dublin, D02, Ireland"},
           true}},
         {},
         {{"ORG", 1}, {"PHOTO", 1}, {"X-ABADR", 1}}},
        {"webmail-4.0.vcf",
         Kind::VCard,
         {{{"Dr. Amélie Lefèvre", "+33-4-72-00-00-00", "", "+33-6-12-34-56-78", "amelie@example.fr",
            "", "3 Rue de la Paix", "Lyon", "Auvergne-Rhône-Alpes", "69002", "France", "4455667",
            "1904-03-05",
            "Long note that a webmail program folds because it is longer than seventy-five "
            "octets, with a comma and a semicolon; and “quotes”."},
           true},
          {{"Bob Smith", "+1 555 0100", "", "", "", "", "", "", "", "", "", "", "1975-11-20",
            "Phone (home): +1 555 0101"}}},
         {},
         {}},
        {"desktop-2.1-cp1252.vcf",
         Kind::VCard,
         {{{"René Müller", "", "+49 89 1234567", "", "", "", "", "", "", "", "", "", "1980-03-05",
            "Café costs € 5"}}},
         {},
         {}},
        {"mail-program.csv",
         Kind::Csv,
         {{{"Anna Svensson", "08-7654321", "08-1234567", "070-1234567", "anna@example.se", "",
            "Storgatan 1", "Uppsala", "", "753 20", "Sweden", "", "1980-03-05",
            "Line one\nline two, with \"quotes\""}},
          {{"Per Olof Berg", "", "", "", "per@example.se", "", "", "", "", "", "", "", "", ""}}},
         {5},
         {{"Company", 2}}},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        ContactFileReader::Kind kind{};
        const ImportedContacts read = ContactFileReader::read(fixture(c.file), &kind);
        EXPECT_EQ(kind, c.kind);
        ASSERT_EQ(read.contacts.size(), c.contacts.size());
        for (size_t i = 0; i < c.contacts.size(); ++i) {
            EXPECT_EQ(columnsOf(read.contacts[i].card), c.contacts[i].columns);
            EXPECT_EQ(read.contacts[i].yearless, c.contacts[i].yearless);
            EXPECT_FALSE(read.contacts[i].card.remind);
        }
        EXPECT_EQ(read.namelessLines, c.namelessLines);
        EXPECT_EQ(read.unmapped, c.unmapped);
    }
}

// The kind is told by what the file holds: a vCard named .csv is still a vCard, and text saved
// as UTF-16 or with a byte-order mark reads the same.
TEST(ContactFileReaderTest, KindAndEncodingComeFromTheContent)
{
    const QString text = QStringLiteral("name,phone\nÅsa Öberg,555\n");
    QByteArray utf16 = "\xFF\xFE";
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const struct
    {
        QByteArray bytes;
        ContactFileReader::Kind kind;
        QString name;
    } cases[] = {
        {"\xEF\xBB\xBF" + text.toUtf8(), ContactFileReader::Kind::Csv, "Åsa Öberg"},
        {utf16, ContactFileReader::Kind::Csv, "Åsa Öberg"},
        {"\r\n  begin:vcard\r\nversion:3.0\r\nfn:Lower Case\r\nend:vcard\r\n",
         ContactFileReader::Kind::VCard, "Lower Case"},
        {"Name;Telefon\nBjörk;555\n", ContactFileReader::Kind::Csv, "Björk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        ContactFileReader::Kind kind{};
        const ImportedContacts read = ContactFileReader::readBytes(c.bytes, &kind);
        EXPECT_EQ(kind, c.kind);
        ASSERT_EQ(read.contacts.size(), 1u);
        EXPECT_EQ(read.contacts[0].card.name, c.name);
    }
}

// A byte-order mark is dropped at the start of the file only: U+FEFF at the start of a value,
// quoted or not, CSV or vCard, is the value's own and read as written, so an exported value
// comes back whole.
TEST(ContactFileReaderTest, AByteOrderMarkInsideTheDataIsKept)
{
    const QString bom(QChar(0xFEFF));
    const struct
    {
        const char* what;
        QByteArray bytes;
        QString name;
        QString notes;
    } cases[] = {
        {"at the start of a bare value", "name,notes\nAnn,\xEF\xBB\xBFnote\n", "Ann", bom + "note"},
        {"at the start of a quoted value",
         "name,notes\n\"\xEF\xBB\xBF\xEF\xBB\xBF"
         "Bob\",x\n",
         bom + bom + "Bob", "x"},
        {"after the file's own", "\xEF\xBB\xBFname,notes\n\xEF\xBB\xBF\"Cy\",\"a\xEF\xBB\xBF\"\n",
         bom + "\"Cy\"", "a" + bom},
        {"at the start of a vCard value",
         "\xEF\xBB\xBF"
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:\xEF\xBB\xBF"
         "Di\r\nNOTE:\xEF\xBB\xBF\r\n"
         "END:VCARD\r\n",
         bom + "Di", bom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportedContacts read = ContactFileReader::readBytes(c.bytes);
        ASSERT_EQ(read.contacts.size(), 1u);
        EXPECT_EQ(read.contacts[0].card.name, c.name);
        EXPECT_EQ(read.contacts[0].card.notes, c.notes);
    }
}

// A file that is not whole is refused with the line at fault and a reason, never read in part.
TEST(ContactFileReaderTest, BadInputIsRefusedNamingTheLine)
{
    const QByteArray hugeNote(50 * 1024 * 1024, 'x');
    const struct
    {
        const char* what;
        QByteArray bytes;
        int line;
        const char* reason;
    } cases[] = {
        {"empty file", "", 0, "empty"},
        {"blank file", "  \r\n\r\n", 0, "empty"},
        {"binary file", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 17), 3, "binary"},
        {"card without END", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\n", 1, "no END:VCARD"},
        {"card without END before the next",
         "BEGIN:VCARD\nVERSION:4.0\nFN:Ann\nEND:VCARD\nBEGIN:VCARD\nFN:Bob\nBEGIN:VCARD\n"
         "FN:Cy\nEND:VCARD\n",
         5, "no END:VCARD before the next card"},
        {"line without a colon", "BEGIN:VCARD\nVERSION:4.0\nFN:Ann\njust words\nEND:VCARD\n", 4,
         "not a vCard property"},
        {"text after the last card", "BEGIN:VCARD\nVERSION:4.0\nFN:Ann\nEND:VCARD\nFN:Stray\n", 5,
         "outside any card"},
        {"invalid UTF-8 in a card", "BEGIN:VCARD\nVERSION:4.0\nFN:Ann\nNOTE:caf\xE9\nEND:VCARD\n",
         4, "not valid UTF-8"},
        {"unknown charset", "BEGIN:VCARD\nVERSION:2.1\nFN;CHARSET=X-NONE:caf\xE9\nEND:VCARD\n", 3,
         "character set X-NONE"},
        {"50 MB note in a card",
         "BEGIN:VCARD\nVERSION:4.0\nFN:Ann\nNOTE:" + hugeNote + "\nEND:VCARD\n", 4, "at most"},
        {"unbalanced quotes", "name,phone\nAnn,555\n\"Bob,556\nCy,557\n", 3, "never ends"},
        {"more values than columns", "name,phone\nAnn,555,extra\n", 2,
         "3 values, but the first line names 2 columns"},
        {"invalid UTF-8 in a CSV", "name,notes\nAnn,ok\nBob,caf\xE9\n", 3, "not valid UTF-8"},
        {"no name column", "company,title\nAcme,Boss\n", 1, "no column for the name"},
        {"birthday that is no date", "name,birthday\nAnn,31.31.1980\n", 2, "not a date"},
        {"50 MB note in a CSV", "name,notes\nAnn," + hugeNote + "\n", 2, "at most"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ContactFileReader::readBytes(c.bytes);
            ADD_FAILURE() << "expected the file to be refused";
        } catch (const TransferError& error) {
            EXPECT_EQ(error.line(), c.line);
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.reason)))
                << error.message().toStdString();
        }
    }
}

} // namespace
