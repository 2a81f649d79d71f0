#include "transfer/ContactFileReader.h"

#include "transfer/ContactFileText.h"
#include "transfer/CsvReader.h"
#include "transfer/TransferError.h"
#include "transfer/VCardReader.h"

#include <QFile>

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
    while (i < bytes.size() && QChar::isSpace(static_cast<unsigned char>(bytes[i])))
        ++i;
    return i;
}

} // namespace

ImportedContacts ContactFileReader::read(const QString& path, Kind* kind)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TransferError(0, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TransferError(0, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return readBytes(std::move(bytes), kind);
}

ImportedContacts ContactFileReader::readBytes(QByteArray bytes, Kind* kind)
{
    bytes = ContactFileText::toUtf8(std::move(bytes));
    const qsizetype start = firstText(bytes);
    if (start == bytes.size())
        throw TransferError(0, QStringLiteral("the file is empty: there is nothing to import"));
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        throw TransferError(lineOf(bytes, zero),
                            QStringLiteral("this is not a text file: it holds binary data (a "
                                           "zero byte on this line)"));
    const bool vcard = bytes.mid(start, 11).toUpper() == "BEGIN:VCARD";
    if (kind)
        *kind = vcard ? Kind::VCard : Kind::Csv;
    return vcard ? VCardReader::read(bytes) : CsvReader::read(bytes);
}

} // namespace quillory
