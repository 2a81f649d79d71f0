// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/ContactFileReader.h"

#include "TransferRows.h"
#include "support/BuildFolders.h"
#include "support/QtPrinters.h"
#include "transfer/TransferError.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// One contact as a fixture must give it, compared field by field with the contact the reader
// returns.
struct Expected
{
    // The fourteen texts in the order columnsOf() returns them: name, home, work and mobile phone,
    // two e-mail addresses, street, city, state, postcode, country, ICQ, birthday and notes. An
    // empty text means the column must stay empty, and the list is compared whole, so a missing or
    // extra text fails the case.
    QStringList columns;
    // A birthday without a year is stored in 1904, so its text alone looks like a real date:
    // "1904-03-05" is what a card with just 5 March gives. This flag tells the two apart and has
    // to be checked beside the columns.
    bool yearless = false;
};

// A fixture file with its contacts in file order and the reports the reader must make about what
// it could not place. An empty report in a case is a demand too: the reader must then have nothing
// to tell.
struct FixtureCase
{
    const char* file;
    ContactFileReader::Kind kind;
    std::vector<Expected> contacts;
    // Lines of the file where a contact without a name stands. Such a contact is reported here and
    // left out of the contacts, while the ones around it are still read.
    std::vector<int> namelessLines;
    // Names of properties or CSV columns that no contact column takes, spelled as in the file,
    // each with its count. Phones, e-mails and addresses beyond the columns are not listed here,
    // since they go to the notes with a label.
    QMap<QString, int> unmapped;
    // This and the next list are empty for nearly every fixture, so their defaults let a case end
    // after unmapped. They are compared even when left out. A case that needs the second must
    // write the first, as mail-2.1-no-charset.vcf does with {}.
    std::vector<int> skippedLines = {};
    std::vector<int> windows1252Lines = {};
};

// Gives the path of a fixture by its bare file name. The name is taken as Latin-1, so keep fixture
// names in ASCII: other letters in a UTF-8 source would turn into a wrong path.
QString fixture(const char* name)
{
    return test::sourceFile(QStringLiteral("tests/transfer/fixtures/")) + QString::fromLatin1(name);
}

// Files written the way phones, webmail, desktop address books and mail programs write them,
// each with the rows it must give.
TEST(ContactFileReaderTest, FixturesGiveTheirRows)
{
    using Kind = ContactFileReader::Kind;
    // The notes column shows where surplus values go. In phone-2.1.vcf the first mobile number
    // fills its column, and the second follows the card's own notes as "Phone (cell): +46 70 999
    // 88 77". Fax and pager numbers go the same way even when the phone columns are free, as with
    // Tom's "Phone (fax): 555-0109".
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
        {"thunderbird.csv",
         Kind::Csv,
         {{{"Karin Lindqvist", "08-555 01 02", "08-555 01 01", "070-555 01 03", "karin@example.se",
            "", "Drottninggatan 5, Lgh 1102", "Stockholm", "", "111 51", "Sweden", "", "1975-11-20",
            "Likes jazz, and \"fika\"\nPhone (fax): 08-555 01 09\nPhone (pager): 08-555 01 77\n"
            "Address (work): Industrivägen 3, Solna, 171 48, Sweden"}},
          {{"Olle Nyberg", "", "", "", "", "", "", "", "", "", "", "", "1904-03-05", ""}, true}},
         {},
         {{"Job Title", 1}, {"Organization", 1}}},
        {"google-contacts.csv",
         Kind::Csv,
         {{{"María García", "", "+34 910 000 003", "+34 600 000 001", "maria@example.es",
            "maria.g@example.com", "Calle Sol 2, 3º B", "Sevilla", "Andalucía", "41001", "Spain",
            "123456789", "1985-04-12",
            "Met in Madrid\nE-mail: mgarcia@example.org\nPhone (Mobile): +34 600 000 002\n"
            "Phone (Work Fax): +34 910 000 009\nAddress (Work): Calle Mayor 1, Madrid, 28013, "
            "Spain"}},
          {{"Kenji Sato", "03-5555-0101", "", "", "", "", "", "", "", "", "", "", "1904-07-14",
            "Phone (Pager): 03-5555-0199"},
           true}},
         {},
         {{"Group Membership", 2},
          {"IM 1 - Value", 1},
          {"Organization 1 - Name", 1},
          {"Organization 1 - Title", 1}}},
        {"google-contacts-labels.csv",
         Kind::Csv,
         {{{"Dr. Anna Kowalska", "+48 22 100 20 30", "", "+48 600 100 200", "anna@example.pl", "",
            "ul. Długa 5", "Warszawa", "", "00-001", "Poland", "", "1990-01-31", ""}},
          {{"Piotr", "", "", "", "", "", "PO Box 12\nAnytown", "", "", "", "", "", "",
            "Phone (Google Voice): +1 555 0123"}}},
         {},
         {{"Labels", 1}}},
        {"iphone-crcrlf.vcf",
         Kind::VCard,
         {{{"Bob Smith", "", "", "416-555-0100", "bob@example.com", "", "1 Yonge St", "Toronto",
            "ON", "M5E 1E5", "Canada", "", "",
            "Call before 5: not later. He says \"hi\".\nAssistant: 905-222-1234\n"
            "Phone (home, fax): 416-555-0199"}}},
         {},
         {{"ORG", 1}, {"X-ABADR", 1}}},
        {"gmail-3.0.vcf",
         Kind::VCard,
         {{{"Jane Doe", "", "", "+1 416-555-0111", "jane@example.com", "", "12 Main St",
            "Springfield", "IL", "62701", "US", "", "",
            "Her company is \"Acme\"; the site is https://acme.example\n"
            "Phone (work, fax): +1 416-555-0112\nAssistant: 905-222-1234"}}},
         {},
         {}},
        {"mail-2.1-no-charset.vcf",
         Kind::VCard,
         {{{"José Iksiñski", "", "+48 22 555 01 01", "", "", "", "Straße 7", "Köln", "", "50667",
            "Deutschland", "", "", "Café costs € 5"}}},
         {},
         {},
         {},
         {3, 4, 6, 7}},
        {"damaged-lines.vcf",
         Kind::VCard,
         {{{"Lena Berg", "", "", "070-555 01 01", "", "", "Storgatan 1\\", "", "", "", "", "", "",
            ""}},
          {{"Erik Holm", "08-555 02 02", "", "", "", "", "", "", "", "", "", "", "", ""}}},
         {},
         {},
         {6, 12}},
        {"mac-utf16be.vcf",
         Kind::VCard,
         {{{"Zoë Ångström", "+46 8 123 456", "", "", "", "", "", "", "", "", "", "", "", ""}}},
         {},
         {}},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        // The starting value cannot hide a reader that forgets to set the kind: the table holds
        // both vCard and CSV files, and one value cannot match both.
        ContactFileReader::Kind kind{};
        const ImportedContacts read = ContactFileReader::read(fixture(c.file), &kind);
        EXPECT_EQ(kind, c.kind);
        // The loop below indexes both lists by the same i, so unequal sizes must stop here. ASSERT
        // leaves the whole test, so the fixtures after a failing one are not tried in that run.
        ASSERT_EQ(read.contacts.size(), c.contacts.size());
        for (size_t i = 0; i < c.contacts.size(); ++i) {
            EXPECT_EQ(columnsOf(read.contacts[i].card), c.contacts[i].columns);
            EXPECT_EQ(read.contacts[i].yearless, c.contacts[i].yearless);
            // Importing a birthday must not switch its reminder on; no fixture expects otherwise,
            // so this needs no field in the table.
            EXPECT_FALSE(read.contacts[i].card.remind);
        }
        EXPECT_EQ(read.namelessLines, c.namelessLines);
        EXPECT_EQ(read.unmapped, c.unmapped);
        EXPECT_EQ(read.skippedLines, c.skippedLines);
        EXPECT_EQ(read.windows1252Lines, c.windows1252Lines);
    }
}

// A card of one version holding the lines given, named Ann unless they name it.
QByteArray card(const QByteArray& version, const QByteArray& lines,
                const QByteArray& name = "FN:Ann\r\n")
{
    // The lines come without a last line end, which is added here; several are joined with \r\n by
    // the caller. The name, on the other hand, brings its own line end, so that passing {} leaves
    // no blank line behind. A case that tests N passes {} to keep FN:Ann from competing with it.
    return "BEGIN:VCARD\r\nVERSION:" + version + "\r\n" + name + lines + "\r\nEND:VCARD\r\n";
}

// One value at a time, as phones and programs write it, and the column it must end in.
TEST(ContactFileReaderTest, ValuesAreReadAsTheirWritersMeantThem)
{
    // Some inputs stand twice with different columns, because a value must land in one place and
    // be absent from another: the work fax has to appear in the notes and leave the work phone
    // empty. Encoded characters are decoded without becoming syntax: tel:555%2B01%3B2 gives
    // "555+01;2", where the semicolon belongs to the number and starts no parameter.
    const struct
    {
        const char* what;
        // Literals are split after some \x escapes because an escape swallows every hex digit that
        // follows: in "\xB1ez" the e would join the escape. A NUL needs the QByteArray constructor
        // with a length, since a plain literal ends at the first one.
        QByteArray bytes;
        // A pointer to member lets one loop check whichever column a case is about; the other
        // columns of that contact go unchecked.
        QString ContactCard::*column;
        // Line breaks around a name or phone are dropped, but the notes keep theirs, even at the
        // start and end. What a backslash means depends on the version: \n is a line break in 3.0,
        // while 2.1 keeps it as written, so C:\temp\new\;x loses just the backslash before the
        // semicolon.
        QString expected;
    } cases[] = {
        {"CR CR LF line ends",
         "BEGIN:VCARD\r\r\nVERSION:3.0\r\r\nFN:Bob Smith\r\r\nTEL;TYPE=CELL:555\r\r\n"
         "END:VCARD\r\r\n",
         &ContactCard::name, "Bob Smith"},
        {"CR CR LF before a folded line",
         "BEGIN:VCARD\r\r\nVERSION:3.0\r\r\nFN:Ann\r\r\nTEL;TYPE=CELL:555\r\r\n 0100\r\r\n"
         "END:VCARD\r\r\n",
         &ContactCard::mphone, "5550100"},
        {"a line break encoded around a name",
         card("2.1", "N;ENCODING=QUOTED-PRINTABLE:=0D=0ASmith;Bob=0D=0A", {}), &ContactCard::name,
         "Bob Smith"},
        {"a line break encoded around a phone",
         card("2.1", "TEL;CELL;ENCODING=QUOTED-PRINTABLE:=0D=0A555=0D=0A"), &ContactCard::mphone,
         "555"},
        {"a line break kept inside the notes", card("3.0", "NOTE:\\nfirst\\nsecond\\n"),
         &ContactCard::notes, "\nfirst\nsecond\n"},
        {"escaped quotes and colons", card("3.0", "NOTE:say \\\"hi\\\" at 5\\:30\\, \\; \\\\"),
         &ContactCard::notes, "say \"hi\" at 5:30, ; \\"},
        {"any escaped character in 4.0", card("4.0", "NOTE:\\a\\N\\'"), &ContactCard::notes,
         "a\n'"},
        {"2.1 keeps a backslash before other characters", card("2.1", "NOTE:C:\\temp\\new\\;x"),
         &ContactCard::notes, "C:\\temp\\new;x"},
        {"a tel: URI with an extension",
         card("4.0", "TEL;VALUE=uri;TYPE=work:tel:+44-555-555-5555;ext=5555"), &ContactCard::wphone,
         "+44-555-555-5555 ext. 5555"},
        {"a tel: URI with another parameter and an extension",
         card("4.0", "TEL;VALUE=uri:tel:863-1234;phone-context=+1-914-555;EXT=12"),
         &ContactCard::phone, "863-1234;phone-context=+1-914-555 ext. 12"},
        {"a tel: URI with encoded characters", card("4.0", "TEL;VALUE=uri:tel:555%2B01%3B2"),
         &ContactCard::phone, "555+01;2"},
        {"an ICQ name percent-encoded", card("4.0", "IMPP:icq:Ann%20B%C3%A9"), &ContactCard::icq,
         "Ann B\u00E9"},
        {"an ICQ name in plain UTF-8", card("4.0", "IMPP:icq:Zo\xC3\xAB"), &ContactCard::icq,
         "Zo\u00EB"},
        {"a work fax is no work phone", card("3.0", "TEL;TYPE=WORK,FAX:555-0109"),
         &ContactCard::notes, "Phone (work, fax): 555-0109"},
        {"nor is it a phone", card("3.0", "TEL;TYPE=WORK,FAX:555-0109"), &ContactCard::wphone, ""},
        {"a home fax in 2.1", card("2.1", "TEL;HOME;FAX:555-0109"), &ContactCard::phone, ""},
        {"a home pager", card("2.1", "TEL;HOME;PAGER:555-0177\r\nTEL;VOICE:555-0100"),
         &ContactCard::notes, "Phone (home, pager): 555-0177"},
        {"a modem and a BBS", card("3.0", "TEL;TYPE=WORK,MODEM:555-1\r\nTEL;TYPE=HOME,BBS:555-2"),
         &ContactCard::notes, "Phone (work, modem): 555-1\nPhone (home, bbs): 555-2"},
        {"a labelled number",
         card("3.0", "item1.TEL:905-222-1234\r\nitem1.X-ABLabel:Assistant\r\nTEL:555-0100"),
         &ContactCard::notes, "Assistant: 905-222-1234"},
        {"the plain number beside it",
         card("3.0", "item1.TEL:905\r\nitem1.X-ABLabel:Boss\r\nTEL:555"), &ContactCard::phone,
         "555"},
        {"Apple's label before its number",
         card("3.0", "ITEM2.X-ABLABEL:_$!<Manager>!$_\r\nitem2.TEL;type=pref:905"),
         &ContactCard::notes, "Manager: 905"},
        {"a label on a number typed as a column's",
         card("3.0", "item1.TEL;TYPE=CELL:905\r\nitem1.X-ABLabel:Own"), &ContactCard::mphone,
         "905"},
        {"a label on an e-mail beyond the columns",
         card("3.0", "EMAIL:a@x\r\nEMAIL:b@x\r\nitem1.EMAIL:c@x\r\nitem1.X-ABLabel:School"),
         &ContactCard::notes, "School: c@x"},
        {"NUL from quoted-printable", card("2.1", "NOTE;ENCODING=QUOTED-PRINTABLE:a=00b"),
         &ContactCard::notes, "ab"},
        {"NUL in a name from base64",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN;ENCODING=b:" + QByteArray("A\0nn", 4).toBase64() +
             "\r\nEND:VCARD\r\n",
         &ContactCard::name, "Ann"},
        {"a decomposed name",
         card("4.0",
              "N:Nu\xC3\xB1"
              "ez;Jose\xCC\x81",
              {}),
         &ContactCard::name, "Jos\u00E9 Nu\u00F1ez"},
        {"decomposed notes", card("4.0", "NOTE:A\xCC\x8A"), &ContactCard::notes, "\u00C5"},
        {"decomposed text in a CSV", "name,city\nJose\xCC\x81,Malmo\xCC\x88\n", &ContactCard::city,
         "Malm\u00F6"},
        {"a CSV name between line breaks", "name,phone\n\"\nAnn\r\n\",555\n", &ContactCard::name,
         "Ann"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportedContacts read = ContactFileReader::readBytes(c.bytes);
        ASSERT_EQ(read.contacts.size(), 1u);
        // QString compares code unit by code unit. An e followed by U+0301 therefore differs from
        // é, and this also proves that decomposed text was composed and that a NUL is gone.
        EXPECT_EQ(read.contacts[0].card.*c.column, c.expected);
    }
}

// Thunderbird writes the birthday in three columns; a missing year is a birthday without one.
TEST(ContactFileReaderTest, BirthdaysInThreeColumns)
{
    // The year, month and day columns are taken together, so the rows below give their values in
    // this order.
    const QByteArray header = "First Name,Birth Year,Birth Month,Birth Day\n";
    const struct
    {
        QByteArray bytes;
        // Without a year, or with year 0, the date lands in 1904. That is a leap year, so "0,2,29"
        // can still be stored as 29 February. QDate() stands for no birthday at all.
        QDate birthday;
        bool yearless;
        // Parts that make no birthday are reported and do not refuse the file: 1980 alone counts
        // under Birth Year. A Birthday column wins over the parts, which are then reported, even
        // though 3 and 5 would make a date. A lone "birth day" column is read as a whole birthday,
        // so 1980-03-05 is taken and 15 is reported under the heading as the file spells it.
        QMap<QString, int> unmapped;
    } cases[] = {
        {header + "Ann,1980,3,5\n", QDate(1980, 3, 5), false, {}},
        {header + "Ann,,03,05\n", QDate(1904, 3, 5), true, {}},
        {header + "Ann,0,2,29\n", QDate(1904, 2, 29), true, {}},
        {header + "Ann,1980,,\n", QDate(), false, {{"Birth Year", 1}}},
        {header + "Ann,,3,\n", QDate(), false, {{"Birth Month", 1}}},
        {"First Name,Birthday,Birth Month,Birth Day\nAnn,1970-01-02,3,5\n",
         QDate(1970, 1, 2),
         false,
         {{"Birth Day", 1}, {"Birth Month", 1}}},
        {"name,birth day\nAnn,1980-03-05\n", QDate(1980, 3, 5), false, {}},
        {"name,birth day\nAnn,15\n", QDate(), false, {{"birth day", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        const ImportedContacts read = ContactFileReader::readBytes(c.bytes);
        ASSERT_EQ(read.contacts.size(), 1u);
        EXPECT_EQ(read.contacts[0].card.birthday, c.birthday);
        EXPECT_EQ(read.contacts[0].yearless, c.yearless);
        EXPECT_EQ(read.unmapped, c.unmapped);
    }
}

// The kind is told by what the file holds: a vCard named .csv is still a vCard, and text saved
// as UTF-16 or with a byte-order mark reads the same.
TEST(ContactFileReaderTest, KindAndEncodingComeFromTheContent)
{
    const QString text = QStringLiteral("name,phone\nÅsa Öberg,555\n");
    // The mark FF FE names little-endian order, while utf16() gives the units in the machine's own
    // order, so this case counts on a little-endian machine. size() counts 16-bit units, hence two
    // bytes for each.
    QByteArray utf16 = "\xFF\xFE";
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const QString vcard = QStringLiteral("BEGIN:VCARD\r\nFN:Åsa Öberg\r\nEND:VCARD\r\n");
    // These two carry no mark, so the reader has to tell the byte order from the bytes themselves.
    // B is 42 00 in one and 00 42 in the other. Building them byte by byte gives the same input on
    // any machine.
    QByteArray littleEndian, bigEndian;
    for (const QChar c : vcard) {
        // cell() is the low byte and row() the high one: Å, U+00C5, becomes C5 00 here and 00 C5
        // below.
        littleEndian += char(c.cell());
        littleEndian += char(c.row());
        bigEndian += char(c.row());
        bigEndian += char(c.cell());
    }
    const struct
    {
        QByteArray bytes;
        ContactFileReader::Kind kind;
        // Letters outside ASCII make a wrong decoding show up in the name, where plain ASCII could
        // pass by luck. The last case also has a semicolon as separator and a foreign phone
        // heading.
        QString name;
    } cases[] = {
        {"\xEF\xBB\xBF" + text.toUtf8(), ContactFileReader::Kind::Csv, "Åsa Öberg"},
        {utf16, ContactFileReader::Kind::Csv, "Åsa Öberg"},
        {littleEndian, ContactFileReader::Kind::VCard, "Åsa Öberg"},
        {bigEndian, ContactFileReader::Kind::VCard, "Åsa Öberg"},
        {"\xFE\xFF" + bigEndian, ContactFileReader::Kind::VCard, "Åsa Öberg"},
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
        // In the third case the first mark is the file's own and goes. The second stands before a
        // quote, so the value does not begin with that quote: it is a bare value and keeps its
        // quotes as text. The notes beside it do begin with a quote, so theirs are removed and the
        // mark inside stays.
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
        // In the vCard case the notes are nothing but the mark, so a value holding just U+FEFF
        // must not be taken for an empty one.
        EXPECT_EQ(read.contacts[0].card.notes, c.notes);
    }
}

// A file that is not whole is refused with the line at fault and a reason, never read in part.
TEST(ContactFileReaderTest, BadInputIsRefusedNamingTheLine)
{
    // 52,428,800 bytes, more than the reader takes in one value. It serves both the vCard and the
    // CSV case, which must be refused at the line of the value: 4 and 2.
    const QByteArray hugeNote(50 * 1024 * 1024, 'x');
    const struct
    {
        const char* what;
        QByteArray bytes;
        int line;
        // A part of the message that must appear in it, so the rest of the wording can change
        // without touching the test.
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
        {"a line that is no property outside a card",
         "BEGIN:VCARD\nVERSION:4.0\nFN:Ann\nEND:VCARD\njust words\n", 5, "outside any card"},
        {"UTF-16 with a lone surrogate",
         QByteArray("\xFF\xFE"
                    "F\0N\0:\0A\0\n\0B\0\x00\xD8\n\0",
                    18),
         2, "not valid UTF-16"},
        {"UTF-16 with a lone low surrogate", QByteArray("\0n\0a\0m\0e\0\n\xDC\x00", 12), 2,
         "not valid UTF-16"},
        {"UTF-16 ending in half a character", QByteArray("\xFE\xFF\0n\0a\0\n\0", 9), 2,
         "not valid UTF-16"},
        {"invalid UTF-8 in a 3.0 card",
         "BEGIN:VCARD\nVERSION:3.0\nFN:Ann\nNOTE:caf\xE9\nEND:VCARD\n", 4, "not valid UTF-8"},
        {"invalid UTF-8 in a 2.1 card that names UTF-8",
         "BEGIN:VCARD\nVERSION:2.1\nFN;CHARSET=UTF-8:caf\xE9\nEND:VCARD\n", 3, "not valid UTF-8"},
        {"Thunderbird's birthday that is no date",
         "First Name,Birth Year,Birth Month,Birth Day\nAnn,1980,2,30\n", 2,
         "Birth Year 1980, Birth Month 2, Birth Day 30 is not a date"},
        {"Thunderbird's birthday in a year before the first",
         "First Name,Birth Year,Birth Month,Birth Day\nAnn,-5,3,4\n", 2,
         "Birth Year -5, Birth Month 3, Birth Day 4 is not a date"},
        {"Thunderbird's birthday in a year of five digits",
         "First Name,Birth Year,Birth Month,Birth Day\nAnn,12345,3,4\n", 2,
         "Birth Year 12345, Birth Month 3, Birth Day 4 is not a date"},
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
        // The label is traced and not the bytes, as two of these inputs are over 50 MB.
        SCOPED_TRACE(c.what);
        try {
            ContactFileReader::readBytes(c.bytes);
            // Reached when nothing was thrown. ADD_FAILURE records the failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "expected the file to be refused";
        } catch (const TransferError& error) {
            EXPECT_EQ(error.line(), c.line);
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.reason)))
                << error.message().toStdString();
        }
    }
}

} // namespace
