// SPDX-License-Identifier: GPL-3.0-or-later
// An upload edits the server's own card: after one field changes, every other line of a phone's
// card (photo, labels, groups, further phones, e-mails and addresses, X- properties) is the same
// to the byte.
#include "sync/VCardPatch.h"

#include "store/ContactColumn.h"
#include "support/BuildFolders.h"
#include "sync/ServerCard.h"
#include "sync/SyncFields.h"

#include <QByteArrayList>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillory::test {
namespace {

// As a phone writes it (RFC 2426), CR LF, a folded photo, labels tied by their groups.
const QByteArray phoneCard30 =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "PRODID:-//Example Phone//Contacts 17.1//EN\r\n"
    "N:Lee;Ann;;;\r\n"
    "FN:Ann Lee\r\n"
    "ORG:Example Co.;\r\n"
    "TITLE:Engineer\r\n"
    "item1.EMAIL;type=INTERNET;type=pref:ann@example.org\r\n"
    "item1.X-ABLabel:_$!<Other>!$_\r\n"
    "EMAIL;type=INTERNET;type=WORK:ann.lee@work.example\r\n"
    "EMAIL;type=INTERNET;type=HOME:ann@home.example\r\n"
    "TEL;type=CELL;type=VOICE;type=pref:+1 555 0100\r\n"
    "TEL;type=HOME;type=VOICE:+1 555 0101\r\n"
    "TEL;type=WORK;type=VOICE:+1 555 0102\r\n"
    "item2.TEL:+1 555 0199\r\n"
    "item2.X-ABLabel:Assistant\r\n"
    "TEL;type=HOME;type=FAX:+1 555 0103\r\n"
    "item3.ADR;type=HOME;type=pref:;;1 Main St;Springfield;IL;62701;USA\r\n"
    "item3.X-ABADR:us\r\n"
    "ADR;type=WORK:;;2 Side St;Shelbyville;IL;62565;USA\r\n"
    "BDAY;value=date:1980-03-05\r\n"
    "NOTE:Met at the conference\\, 2019\r\n"
    "X-SOCIALPROFILE;type=twitter:https://twitter.example/annlee\r\n"
    "CATEGORIES:friends,work\r\n"
    "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDB\r\n"
    " kSEw8UHRofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/2wBDAQkJCQwLDBgN\r\n"
    " DRgyIRwhMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjIyMjL/wAAR\r\n"
    "UID:6B29FC40-CA47-1067-B31D-00DD010662DA\r\n"
    "REV:2024-01-02T03:04:05Z\r\n"
    "END:VCARD\r\n";

// RFC 6350's forms: tel: URIs with an extension, quoted parameters, a yearless birthday, a data
// URI photo; LF line ends.
const QByteArray phoneCard40 =
    "BEGIN:VCARD\n"
    "VERSION:4.0\n"
    "UID:urn:uuid:4fbe8971-0bc3-424c-9c26-36c3e1eff6b1\n"
    "FN:Bob Day\n"
    "N:Day;Bob;;;\n"
    "GENDER:M\n"
    "TEL;VALUE=uri;TYPE=\"voice,home\":tel:+1-555-555-5555;ext=5555\n"
    "TEL;VALUE=uri;TYPE=cell:tel:+1-555-555-4444\n"
    "EMAIL;TYPE=work:bob@example.com\n"
    "ADR;TYPE=home;LABEL=\"1 Main St\\nAnytown\":;;1 Main St;Anytown;CA;91921;U.S.A.\n"
    "IMPP;PREF=1:icq:123456\n"
    "X-CUSTOM;X-PARAM=1:kept\n"
    "PHOTO:data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk\n"
    "BDAY:--0305\n"
    "END:VCARD\n";

// One edit of one field on one of the two cards, with the lines it may change. Two tests use the
// table: one compares the lines, the other hands the edited cards to Python.
struct PatchCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    const QByteArray* card;
    // An index into SyncFields::values, one of the Col constants.
    int field;
    const char* value;
    // The lines the edit takes away and the ones it puts in, unfolded, line ends left out.
    QByteArrayList gone;
    // Empty when the edit only takes a line away, as gone is empty when it only adds one.
    QByteArrayList added;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of PatchCase.
// Without it a failure would print the struct's bytes.
void PrintTo(const PatchCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each line of the card as written (folding and line end included), counted.
std::map<QByteArray, int> lineCounts(const QByteArray& vcard)
{
    // Counted, not just collected, so that a line written twice or lost once from a pair shows up.
    std::map<QByteArray, int> counts;
    const ServerCard card(vcard);
    for (const ServerCard::Line& line : card.lines())
        ++counts[line.raw];
    return counts;
}

// The lines that from holds more often than without. A line found twice in one and once in the
// other is listed once; a line found equally often is left out. Calling it both ways round gives
// the removed and the added lines.
QByteArrayList difference(const std::map<QByteArray, int>& from,
                          const std::map<QByteArray, int>& without)
{
    QByteArrayList lines;
    for (const auto& [line, count] : from) {
        const auto other = without.find(line);
        // Starts at the other side's count, so the loop runs only for the surplus, and not at all
        // if the other side has as many or more.
        for (int i = other == without.end() ? 0 : other->second; i < count; ++i) {
            QByteArray bare = line;
            // Joins folded lines, so the table can give each as one piece. The CR LF form goes
            // first, since replacing the bare LF form first would leave a stray CR inside the
            // line.
            bare.replace("\r\n ", "").replace("\n ", "");
            // The ends are cut only now, after the counts were compared on the raw bytes. A line
            // whose end alone changed therefore still appears as both gone and added.
            while (bare.endsWith('\n') || bare.endsWith('\r'))
                bare.chop(1);
            lines << bare;
        }
    }
    // The map is in the order of the raw lines, which unfolding can change, so the result is
    // sorted again to match the sorted expectation.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Has no members of its own; it ties the suite to PatchCase as its parameter.
class VCardPatchTest : public ::testing::TestWithParam<PatchCase>
{
};

// Checks an edit in two ways: by the lines, where nothing but the listed ones may differ, and by
// reading the patched card back.
TEST_P(VCardPatchTest, OnlyTheEditedValueChanges)
{
    const PatchCase& c = GetParam();
    // Starts from the card's own fields, so the patch is asked for one difference only. Blank
    // fields here would ask it to clear the rest of the card.
    SyncFields wanted = ServerCard(*c.card).fields();
    wanted.values[c.field] = QString::fromUtf8(c.value);
    const QByteArray patched = VCardPatch::apply(*c.card, wanted);

    // The parameter is const, so the lists are copied before they are sorted the way difference()
    // sorts its own.
    QByteArrayList gone = c.gone, added = c.added;
    std::sort(gone.begin(), gone.end());
    std::sort(added.begin(), added.end());
    EXPECT_EQ(difference(lineCounts(*c.card), lineCounts(patched)), gone);
    EXPECT_EQ(difference(lineCounts(patched), lineCounts(*c.card)), added);
    // Compares all fields, not just the edited one, so an edit that spills into a neighbour, such
    // as the city when the street changes, fails here too.
    EXPECT_EQ(ServerCard(patched).fields(), wanted);
    // A new line goes inside the card, before its end.
    EXPECT_TRUE(patched.endsWith(c.card->endsWith("\r\n") ? "END:VCARD\r\n" : "END:VCARD\n"));
}

// Several cases pin a choice or a conversion. HomePhone30 must pick the HOME voice line, not the
// cell line before it or the HOME fax after it. StreetWithSemicolon30 needs the semicolon escaped,
// or "Apt 4" would become the city. Name30 changes FN and N together, so "Ann Smith" is also
// written as Smith;Ann. PhoneUri40 turns "ext. 77" into the URI's ;ext=77. YearlessBirthday40
// writes 1904-03-06 as --0306, because the card had no year.
const PatchCase patchCases[] = {
    {"HomePhone30",
     &phoneCard30,
     ColPhone,
     "+1 555 0111",
     {"TEL;type=HOME;type=VOICE:+1 555 0101"},
     {"TEL;type=HOME;type=VOICE:+1 555 0111"}},
    {"MobilePhone30",
     &phoneCard30,
     ColMPhone,
     "+1 555 0177",
     {"TEL;type=CELL;type=VOICE;type=pref:+1 555 0100"},
     {"TEL;type=CELL;type=VOICE;type=pref:+1 555 0177"}},
    {"GroupedEmail30",
     &phoneCard30,
     ColEmail,
     "new@example.org",
     {"item1.EMAIL;type=INTERNET;type=pref:ann@example.org"},
     {"item1.EMAIL;type=INTERNET;type=pref:new@example.org"}},
    {"City30",
     &phoneCard30,
     ColCity,
     "Chicago",
     {"item3.ADR;type=HOME;type=pref:;;1 Main St;Springfield;IL;62701;USA"},
     {"item3.ADR;type=HOME;type=pref:;;1 Main St;Chicago;IL;62701;USA"}},
    {"StreetWithSemicolon30",
     &phoneCard30,
     ColStreet,
     "3 Elm; Apt 4",
     {"item3.ADR;type=HOME;type=pref:;;1 Main St;Springfield;IL;62701;USA"},
     {"item3.ADR;type=HOME;type=pref:;;3 Elm\\; Apt 4;Springfield;IL;62701;USA"}},
    {"Birthday30",
     &phoneCard30,
     ColBday,
     "1981-04-06",
     {"BDAY;value=date:1980-03-05"},
     {"BDAY:1981-04-06"}},
    {"NotesRemoved30", &phoneCard30, ColNotes, "", {"NOTE:Met at the conference\\, 2019"}, {}},
    {"IcqAdded30", &phoneCard30, ColIcq, "12345", {}, {"X-ICQ:12345"}},
    {"Name30",
     &phoneCard30,
     ColName,
     "Ann Smith",
     {"FN:Ann Lee", "N:Lee;Ann;;;"},
     {"FN:Ann Smith", "N:Smith;Ann;;;"}},
    {"PhoneUri40",
     &phoneCard40,
     ColPhone,
     "+1-555-555-1234 ext. 77",
     {"TEL;VALUE=uri;TYPE=\"voice,home\":tel:+1-555-555-5555;ext=5555"},
     {"TEL;VALUE=uri;TYPE=\"voice,home\":tel:+1-555-555-1234;ext=77"}},
    {"Icq40", &phoneCard40, ColIcq, "99", {"IMPP;PREF=1:icq:123456"}, {"IMPP;PREF=1:icq:99"}},
    {"WorkPhoneAdded40",
     &phoneCard40,
     ColWPhone,
     "+1 555 0102",
     {},
     {"TEL;TYPE=work,voice:+1 555 0102"}},
    {"YearlessBirthday40", &phoneCard40, ColBday, "1904-03-06", {"BDAY:--0305"}, {"BDAY:--0306"}},
    {"StreetCleared40",
     &phoneCard40,
     ColStreet,
     "",
     {"ADR;TYPE=home;LABEL=\"1 Main St\\nAnytown\":;;1 Main St;Anytown;CA;91921;U.S.A."},
     {"ADR;TYPE=home;LABEL=\"1 Main St\\nAnytown\":;;;Anytown;CA;91921;U.S.A."}},
    {"Notes40", &phoneCard40, ColNotes, "line one\nline two", {}, {"NOTE:line one\\nline two"}},
};

// Names each test after its case, so a failure reads HomePhone30 and not a bare index.
INSTANTIATE_TEST_SUITE_P(PhoneCards, VCardPatchTest, ::testing::ValuesIn(patchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Python's vobject, a reader of its own, reads every edited card, with its new values.
TEST(VCardPatchReaderTest, AnIndependentReaderReadsTheEditedCards)
{
    // Removes the folder and the file in it when the test ends, also when an assertion ends it
    // early.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("edited.vcf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Filled in the order of the cards in the file, which is how each card read is matched to its
    // expected fields below.
    std::vector<SyncFields> written;
    for (const PatchCase& c : patchCases) {
        SyncFields wanted = ServerCard(*c.card).fields();
        wanted.values[c.field] = QString::fromUtf8(c.value);
        // The cards follow one another in one file, with CR LF and LF ends mixed. Each ends with
        // its own line end, so the next BEGIN starts a new line.
        file.write(VCardPatch::apply(*c.card, wanted));
        written.push_back(wanted);
    }
    // Closing writes out what is still buffered; otherwise Python could read a file cut short.
    file.close();
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"),
        {test::sourceFile(QStringLiteral("tests/transfer/read_vcards.py")), file.fileName()});
    // Also false if Python could not be started, so a machine without it at this path fails here
    // instead of skipping the test. The limit is 60 seconds.
    ASSERT_TRUE(python.waitForFinished(60000));
    // The script's error output is added to the message, as the exit code alone would not say
    // which card it failed on.
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonArray cards = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    // Must hold before the loop, which uses one index for the cards, the expected fields and the
    // case names. Output that is not a JSON array gives a size of 0 and fails here as well.
    ASSERT_EQ(cards.size(), qsizetype(written.size()));
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const QJsonObject card = cards[i].toObject();
        const SyncFields& wanted = written[i];
        // Adds the case's name to a failure inside the loop, where the line number is the same for
        // each card.
        SCOPED_TRACE(patchCases[i].name);
        EXPECT_EQ(card["fn"].toString(), wanted.values[ColName]);
        EXPECT_EQ(card["note"].toString(), wanted.values[ColNotes]);
        // Compares the first address only, which works because the main e-mail is the first EMAIL
        // line in both cards.
        EXPECT_EQ(card["email"].toArray().first().toString(), wanted.values[ColEmail]);
        EXPECT_EQ(card["adr"].toArray().at(1).toString(), wanted.values[ColCity]);
        // A missing key reads as an empty string, which equals the field of a card that has no ICQ
        // number.
        EXPECT_EQ(card["icq"].toString(), wanted.values[ColIcq]);
    }
}

// Phones go by their type, not their place: the cell number comes first in the card but lands in
// ColMPhone, and the HOME voice number in ColPhone. The two e-mail fields take the first two of
// the three addresses.
TEST(ServerCardTest, ReadsThePhonesFieldsAndLeavesTheRestInTheText)
{
    const SyncFields fields = ServerCard(phoneCard30).fields();
    EXPECT_EQ(fields.values[ColName], QStringLiteral("Ann Lee"));
    EXPECT_EQ(fields.values[ColPhone], QStringLiteral("+1 555 0101"));
    EXPECT_EQ(fields.values[ColWPhone], QStringLiteral("+1 555 0102"));
    EXPECT_EQ(fields.values[ColMPhone], QStringLiteral("+1 555 0100"));
    EXPECT_EQ(fields.values[ColEmail], QStringLiteral("ann@example.org"));
    EXPECT_EQ(fields.values[ColEmail2], QStringLiteral("ann.lee@work.example"));
    EXPECT_EQ(fields.values[ColStreet], QStringLiteral("1 Main St"));
    EXPECT_EQ(fields.values[ColBday], QStringLiteral("1980-03-05"));
    // Unlike an import, the assistant's number, the fax and the third e-mail stay out of the
    // notes.
    EXPECT_EQ(fields.values[ColNotes], QStringLiteral("Met at the conference, 2019"));
    EXPECT_EQ(ServerCard(phoneCard30).uid(),
              QStringLiteral("6B29FC40-CA47-1067-B31D-00DD010662DA"));

    const SyncFields bob = ServerCard(phoneCard40).fields();
    // The URI's ;ext=5555 becomes readable text, the reverse of what PhoneUri40 expects of the
    // patch.
    EXPECT_EQ(bob.values[ColPhone], QStringLiteral("+1-555-555-5555 ext. 5555"));
    EXPECT_EQ(bob.values[ColIcq], QStringLiteral("123456"));
    // The card says --0305; 1904 takes the place of the missing year.
    EXPECT_EQ(bob.values[ColBday], QStringLiteral("1904-03-05"));
}

// What newCard() writes, ServerCard must read back unchanged, in both versions and with each field
// filled.
TEST(ServerCardTest, NewCardsReadBackAsWritten)
{
    SyncFields fields;
    // One value for each field, in the order of the field indexes. The loop runs to
    // SyncFields::count, so a new field needs its value here too, or the loop reads past the end.
    // The comma, the semicolon and the line break would split or end a value if they were not
    // escaped, and 29 February with the year 1904 tries the yearless form on a leap day.
    const char* const values[] = {"Ann Lee",          "1",           "2",  "3",     "a@x",  "b@x",
                                  "1 Main St, Apt 2", "Town; South", "ST", "12345", "Land", "777",
                                  "1904-02-29",       "two\nlines"};
    for (int field = 0; field < SyncFields::count; ++field)
        fields.values[field] = QString::fromUtf8(values[field]);
    for (bool version4 : {false, true}) {
        const QByteArray card = VCardPatch::newCard(fields, QStringLiteral("u-1"), version4);
        // Prints the whole card on a failure, since the comparison alone would not show how a
        // value was written.
        EXPECT_EQ(ServerCard(card).fields(), fields) << card.constData();
        EXPECT_EQ(ServerCard(card).uid(), QStringLiteral("u-1"));
    }
}

} // namespace
} // namespace quillory::test
