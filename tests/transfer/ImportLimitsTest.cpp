// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/QtPrinters.h"
#include "transfer/ContactFileReader.h"
#include "transfer/ImportedContacts.h"
#include "transfer/TransferError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillory;

namespace {

// What reading gives: the error's line and message, or "" for a file that was read.
struct Refusal
{
    int line = 0;
    QString message;
};

template <typename Read> Refusal refusalOf(Read read)
{
    try {
        read();
    } catch (const TransferError& error) {
        return {error.line(), error.message()};
    }
    return {};
}

// The limit of a contact's field holds for the value as it is stored, not just for each line
// it is made from: NOTE lines joined into the notes, the parts of a name joined into one.
TEST(ImportLimitsTest, AJoinedValueOverTheLimitIsRefusedWithItsLine)
{
    const QByteArray longText(900000, 'n');
    QByteArray vcard = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\n"
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bob\r\n";
    for (int i = 0; i < 20; ++i)
        vcard += "NOTE:" + longText + "\r\n";
    vcard += "END:VCARD\r\n";
    const QByteArray half(600000, 'x');
    const QByteArray csv = "first name,last name\r\nAnn,Lee\r\n" + half + "," + half + "\r\n";
    const struct
    {
        const char* file;
        QByteArray bytes;
        int line;
        qsizetype length;
        const char* column;
    } cases[] = {
        {"20 NOTE lines of 900,000 characters", vcard, 5, 20 * 900000 + 19, "notes"},
        {"a first and a last name of 600,000 each", csv, 3, 1200001, "name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Refusal refusal = refusalOf([&] { ContactFileReader::readBytes(c.bytes); });
        EXPECT_EQ(refusal.line, c.line);
        EXPECT_EQ(refusal.message,
                  QStringLiteral("the contact that begins on this line has %1 characters in its "
                                 "%2 once its values are put together; a contact's field holds "
                                 "at most %3")
                      .arg(c.length)
                      .arg(QString::fromLatin1(c.column))
                      .arg(maxValueLength));
    }
}

// A file larger than the import takes is refused before any of it is read.
TEST(ImportLimitsTest, AFileOverTheSizeLimitIsRefusedUnread)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("huge.vcf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BEGIN:VCARD\r\n");
    ASSERT_TRUE(file.resize((qint64(256) << 20) + 1)); // sparse: takes no room on the disk
    file.close();
    const Refusal refusal = refusalOf([&] { ContactFileReader::read(path); });
    EXPECT_EQ(refusal.line, 0);
    EXPECT_EQ(refusal.message, "the file is 257 MB, more than the 256 MB this program imports "
                               "from one file");
}

} // namespace
