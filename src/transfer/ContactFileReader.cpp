// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/ContactFileReader.h"

#include "store/FileBytes.h"
#include "transfer/ContactFileText.h"
#include "transfer/CsvReader.h"
#include "transfer/TransferError.h"
#include "transfer/VCardReader.h"

namespace quillory {

namespace {

int lineOf(const QByteArray& bytes, qsizetype position)
{
    return int(bytes.left(position).count('\n')) + 1;
}

// Where the text starts after blanks and empty lines; the size when it is blank throughout.
qsizetype firstText(const QByteArray& bytes)
{
    qsizetype i = 0;
    // Without the cast a byte above 127 would be negative where char is signed, and widen to a
    // bogus code point.
    while (i < bytes.size() && QChar::isSpace(static_cast<unsigned char>(bytes[i])))
        ++i;
    return i;
}

// The file's bytes, up to maxFileSize: a pipe that never ends stops there.
QByteArray fileBytes(const QString& path)
{
    FileBytes read =
        FileBytes::read(path, ContactFileReader::maxFileSize, FileBytes::Accept::FilesAndStreams);
    const QString megabytes = QString::number(ContactFileReader::maxFileSize >> 20);
    switch (read.outcome) {
    case FileBytes::Outcome::Read:
        break;
    case FileBytes::Outcome::CannotOpen:
    case FileBytes::Outcome::ReadFailed:
        throw TransferError(0, QStringLiteral("cannot read %1: %2").arg(path, read.reason()));
    case FileBytes::Outcome::NotAFile:
        throw TransferError(0, QStringLiteral("%1 is %2, not a file").arg(path, read.kind));
    case FileBytes::Outcome::TooLarge:
        // A negative size means the total is not known, as for a stream cut off at the limit. A
        // known size is rounded up, so one byte over 256 MB is reported as 257 MB rather than as
        // the limit itself.
        if (read.size >= 0)
            throw TransferError(0, QStringLiteral("the file is %1 MB, more than the %2 MB this "
                                                  "program imports from one file")
                                       .arg((read.size + (1 << 20) - 1) >> 20)
                                       .arg(megabytes));
        throw TransferError(0, QStringLiteral("reading stopped after %1 MB, the most this program "
                                              "imports from one file: the input is larger, or "
                                              "never ends")
                                   .arg(megabytes));
    }
    return std::move(read.bytes);
}

} // namespace

ImportedContacts ContactFileReader::read(const QString& path, Kind* kind, const ContactSink& sink)
{
    return readBytes(fileBytes(path), kind, sink);
}

ImportedContacts ContactFileReader::readBytes(QByteArray bytes, Kind* kind, const ContactSink& sink)
{
    // Must come before the search for zero bytes: in UTF-16 every ASCII character holds one.
    bytes = ContactFileText::toUtf8(std::move(bytes));
    const qsizetype start = firstText(bytes);
    if (start == bytes.size())
        throw TransferError(0, QStringLiteral("the file is empty: there is nothing to import"));
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        throw TransferError(lineOf(bytes, zero),
                            QStringLiteral("this is not a text file: it holds binary data (a "
                                           "zero byte on this line)"));
    // Upper or lower case will do; text shorter than these 11 characters cannot match and goes to
    // the CSV reader.
    const bool vcard = bytes.mid(start, 11).toUpper() == "BEGIN:VCARD";
    // Set before the reader runs, so the caller has the kind even when reading throws.
    if (kind)
        *kind = vcard ? Kind::VCard : Kind::Csv;
    return vcard ? VCardReader::read(bytes, sink) : CsvReader::read(bytes, sink);
}

} // namespace quillory
