#include "transfer/ContactFileReader.h"

#include "transfer/CsvReader.h"
#include "transfer/TransferError.h"
#include "transfer/VCardReader.h"

#include <QFile>
#include <QStringDecoder>

namespace quillory {

namespace {

// Text saved as UTF-16 ("Unicode" in some programs) becomes UTF-8; a UTF-8 mark goes.
void toPlainUtf8(QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        bytes = QString(utf16(bytes.mid(2))).toUtf8();
    }
}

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
    toPlainUtf8(bytes);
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
