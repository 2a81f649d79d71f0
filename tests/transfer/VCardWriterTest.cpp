// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/VCardWriter.h"

#include "store/ContactCard.h"
#include "support/QtPrinters.h"
#include "transfer/VCardReader.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace quillory;

namespace {

// Checks the text that VCardWriter appends for a card, for both vCard versions. Two tests compare
// whole cards byte for byte, one with every column filled and one nearly empty; the others look
// for single lines, and read the card back or unfold it to show that nothing was lost. The card
// built here serves the first test: its street and notes hold the characters that need escaping.
// Each card is written into a fresh byte array, so the text compared is that of one card alone.
ContactCard filledCard()
{
    ContactCard card;
    card.name = QStringLiteral("Ann O'Neil");
    card.phone = QStringLiteral("555-0100");
    card.wphone = QStringLiteral("555-0101");
    card.mphone = QStringLiteral("555-0102");
    card.email = QStringLiteral("ann@example.org");
    card.email2 = QStringLiteral("ann@example.com");
    card.street = QStringLiteral("1 Main St; Apt 2");
    card.city = QStringLiteral("Springfield");
    card.state = QStringLiteral("IL");
    card.zip = QStringLiteral("62701");
    card.country = QStringLiteral("USA");
    card.icq = QStringLiteral("12345");
    card.birthday = QDate(1980, 3, 5);
    card.notes = QStringLiteral("a,b;c\\d\ne");
    return card;
}

TEST(VCardWriterTest, WritesEveryColumnInEachVersion)
{
    // The notes a,b;c\d, a line break and e go out as a\,b\;c\\d\ne, with each backslash doubled
    // again in these literals. The versions differ in the case of the types, the mark of the
    // preferred email, the property for icq and the form of the birthday. N is derived from the
    // one name: the last word, O'Neil, comes first and Ann second.
    const struct
    {
        VCardWriter::Version version;
        QByteArray expected;
    } cases[] = {
        {VCardWriter::Version::V4_0,
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann O'Neil\r\nN:O'Neil;Ann;;;\r\n"
         "TEL;TYPE=home,voice:555-0100\r\nTEL;TYPE=work,voice:555-0101\r\n"
         "TEL;TYPE=cell:555-0102\r\nEMAIL;PREF=1:ann@example.org\r\nEMAIL:ann@example.com\r\n"
         "ADR;TYPE=home:;;1 Main St\\; Apt 2;Springfield;IL;62701;USA\r\nIMPP:icq:12345\r\n"
         "BDAY:19800305\r\nNOTE:a\\,b\\;c\\\\d\\ne\r\nEND:VCARD\r\n"},
        {VCardWriter::Version::V3_0,
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann O'Neil\r\nN:O'Neil;Ann;;;\r\n"
         "TEL;TYPE=HOME,VOICE:555-0100\r\nTEL;TYPE=WORK,VOICE:555-0101\r\n"
         "TEL;TYPE=CELL:555-0102\r\nEMAIL;TYPE=INTERNET,PREF:ann@example.org\r\n"
         "EMAIL;TYPE=INTERNET:ann@example.com\r\n"
         "ADR;TYPE=HOME:;;1 Main St\\; Apt 2;Springfield;IL;62701;USA\r\nX-ICQ:12345\r\n"
         "BDAY:1980-03-05\r\nNOTE:a\\,b\\;c\\\\d\\ne\r\nEND:VCARD\r\n"},
    };
    for (const auto& c : cases) {
        QByteArray out;
        VCardWriter(c.version).append(filledCard(), out);
        EXPECT_EQ(out.toStdString(), c.expected.toStdString());
    }
}

// An empty column leaves no line at all rather than an empty property. A name of one word goes
// whole into the first part of N.
TEST(VCardWriterTest, EmptyColumnsAndYearlessBirthdays)
{
    ContactCard card;
    card.name = QStringLiteral("Cher");
    // The year 1904 means that the year is unknown. 4.0 can leave it out, as --0229; 3.0 writes
    // 1604 with a parameter that says to ignore it, and 1604 is a leap year too, so February 29
    // stays a real date.
    card.birthday = QDate(1904, 2, 29);
    QByteArray v4, v3;
    VCardWriter(VCardWriter::Version::V4_0).append(card, v4);
    VCardWriter(VCardWriter::Version::V3_0).append(card, v3);
    EXPECT_EQ(
        v4.toStdString(),
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Cher\r\nN:Cher;;;;\r\nBDAY:--0229\r\nEND:VCARD\r\n");
    EXPECT_EQ(v3.toStdString(), "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cher\r\nN:Cher;;;;\r\n"
                                "BDAY;X-APPLE-OMIT-YEAR=1604:1604-02-29\r\nEND:VCARD\r\n");
}

// A number with an extension goes out in 4.0 as a tel: URI with the ext parameter, where the
// number is one such a URI can hold; 3.0 and any other number keep the text. A number that
// itself reads like a tel: URI is written as one. Each reads back as it was.
TEST(VCardWriterTest, PhoneExtensionsAsTelUris)
{
    // The blank inside (555) 0100, the word twelve and the line break each keep their number as
    // text. In tel:555;x the colon and semicolon become %3A and %3B, so that x is not taken for a
    // parameter. TEL:555 shows that the prefix counts in any case, and in 3.0 as well.
    const struct
    {
        const char* number;
        VCardWriter::Version version;
        const char* line;
    } cases[] = {
        {"+44-555-555-5555 ext. 5555", VCardWriter::Version::V4_0,
         "TEL;VALUE=uri;TYPE=work,voice:tel:+44-555-555-5555;ext=5555"},
        {"(555) 0100 ext. 12", VCardWriter::Version::V4_0,
         "TEL;TYPE=work,voice:(555) 0100 ext. 12"},
        {"555.0100 ext. 1-2", VCardWriter::Version::V4_0,
         "TEL;VALUE=uri;TYPE=work,voice:tel:555.0100;ext=1-2"},
        {"555-0100 ext. twelve", VCardWriter::Version::V4_0,
         "TEL;TYPE=work,voice:555-0100 ext. twelve"},
        {"555\n ext. 12", VCardWriter::Version::V4_0, "TEL;TYPE=work,voice:555\\n ext. 12"},
        {"+44-555-555-5555 ext. 5555", VCardWriter::Version::V3_0,
         "TEL;TYPE=WORK,VOICE:+44-555-555-5555 ext. 5555"},
        {"tel:555;x", VCardWriter::Version::V4_0,
         "TEL;VALUE=uri;TYPE=work,voice:tel:tel%3A555%3Bx"},
        {"TEL:555", VCardWriter::Version::V3_0, "TEL;TYPE=WORK,VOICE:tel:TEL%3A555"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        ContactCard card;
        card.name = QStringLiteral("Ann");
        card.wphone = QString::fromUtf8(c.number);
        QByteArray out;
        VCardWriter(c.version).append(card, out);
        // The line breaks on both sides make the whole line match; without them a line with more
        // text at its end would pass.
        EXPECT_TRUE(out.contains("\r\n" + QByteArray(c.line) + "\r\n")) << out.toStdString();
        const ImportedContacts read = VCardReader::read(out);
        ASSERT_EQ(read.contacts.size(), 1u);
        EXPECT_EQ(read.contacts[0].card.wphone, card.wphone);
    }
}

// Long lines are folded at 75 octets, never inside a character, and unfold to the line.
TEST(VCardWriterTest, FoldsLongLinesBetweenCharacters)
{
    ContactCard card;
    card.name = QStringLiteral("Long");
    // Characters of 2, 3 and 4 octets, then plain ASCII, so that the limit falls at different
    // places within a character. After NOTE: 70 octets are left on the first line: room for 35 of
    // é, but for only 23 of 美 (69 octets) and 17 of 😀 (68).
    for (const QString& piece :
         {QStringLiteral("é"), QStringLiteral("美"), QStringLiteral("😀"), QStringLiteral("ab")}) {
        SCOPED_TRACE(piece.toStdString());
        card.notes = piece.repeated(200);
        QByteArray out;
        VCardWriter(VCardWriter::Version::V4_0).append(card, out);
        QByteArray unfolded;
        // Splitting at the line feed leaves the carriage return on each line and an empty piece
        // after the last one.
        for (const QByteArray& line : out.split('\n')) {
            if (line.isEmpty())
                continue;
            ASSERT_TRUE(line.endsWith('\r'));
            // The carriage return does not count towards the 75 octets, but the blank that opens a
            // continuation line does.
            EXPECT_LE(line.size() - 1, 75);
            // A new decoder for each line, so half a character at a line's end cannot be completed
            // by the next line. The carriage return after it makes it an error, and the conversion
            // to QString is what runs the decoding.
            QStringDecoder utf8(QStringDecoder::Utf8);
            (void)QString(utf8(line));
            EXPECT_FALSE(utf8.hasError()) << line.toStdString();
            // A continuation loses its opening blank and its carriage return and joins the line
            // before; any other line starts anew after a line feed.
            unfolded +=
                line.startsWith(' ') ? line.mid(1, line.size() - 2) : "\n" + line.chopped(1);
        }
        // The line feed after the notes comes from the next property, so the value must match to
        // its end.
        EXPECT_TRUE(unfolded.contains("\nNOTE:" + card.notes.toUtf8() + "\n"));
    }
}

} // namespace
