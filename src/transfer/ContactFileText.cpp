// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/ContactFileText.h"

#include "transfer/TransferError.h"

#include <QString>

namespace quillory {

namespace {

// Turns the bytes of a contact file into UTF-8. toUtf8 strips a UTF-8 mark if there is one;
// otherwise utf16Of finds the byte order and the length of the mark, and fromUtf16 decodes from
// behind that mark and checks the result. Bytes that look like neither go back unchanged.
enum class Utf16
{
    None,
    LittleEndian,
    BigEndian
};

Utf16 utf16Of(const QByteArray& bytes, qsizetype& markSize)
{
    markSize = 2;
    if (bytes.startsWith("\xFF\xFE"))
        return Utf16::LittleEndian;
    if (bytes.startsWith("\xFE\xFF"))
        return Utf16::BigEndian;
    markSize = 0;
    // Two UTF-16 units take four bytes, and the tests below read bytes 0 to 3.
    if (bytes.size() < 4)
        return Utf16::None;
    auto ascii = [&](qsizetype i) { return bytes[i] != 0 && uchar(bytes[i]) < 0x80; };
    // "Jo" is 00 4A 00 6F in big-endian order and 4A 00 6F 00 in little-endian. As ascii() refuses
    // zero, a run of zero bytes matches neither test.
    if (bytes[0] == 0 && ascii(1) && bytes[2] == 0 && ascii(3))
        return Utf16::BigEndian;
    if (ascii(0) && bytes[1] == 0 && ascii(2) && bytes[3] == 0)
        return Utf16::LittleEndian;
    return Utf16::None;
}

// The line a position of the text stands on, counting LF.
int lineAt(const QString& text, qsizetype position)
{
    return int(QStringView(text).left(position).count(QLatin1Char('\n'))) + 1;
}

QString fromUtf16(const QByteArray& bytes, qsizetype start, Utf16 order)
{
    // Rounds down: 7 bytes give 3 units. The odd byte is reported after decoding, since lineAt
    // needs the text to count lines.
    const qsizetype units = (bytes.size() - start) / 2;
    QString text(units, Qt::Uninitialized);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData() + start);
    for (qsizetype i = 0; i < units; ++i) {
        const uchar first = data[2 * i];
        const uchar second = data[2 * i + 1];
        // QChar takes the low byte (cell) first, then the high one (row).
        text[i] = order == Utf16::BigEndian ? QChar(second, first) : QChar(first, second);
    }
    if ((bytes.size() - start) % 2 != 0)
        throw TransferError(lineAt(text, units),
                            QStringLiteral("the file is not valid UTF-16: it ends in half a "
                                           "character"));
    // toUtf8() would quietly put a replacement for a lone surrogate, so the pairs are checked
    // first.
    for (qsizetype i = 0; i < units; ++i) {
        const QChar c = text[i];
        const bool paired = c.isHighSurrogate() && i + 1 < units && text[i + 1].isLowSurrogate();
        if (paired) {
            // Steps over the low half, which would otherwise be taken for a lone surrogate on the
            // next turn.
            ++i;
        } else if (c.isSurrogate()) {
            throw TransferError(lineAt(text, i),
                                QStringLiteral("this line is not valid UTF-16: it holds half of "
                                               "a character (a lone surrogate)"));
        }
    }
    return text;
}

} // namespace

QByteArray ContactFileText::toUtf8(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
        return bytes;
    }
    qsizetype markSize = 0;
    const Utf16 order = utf16Of(bytes, markSize);
    if (order == Utf16::None)
        return bytes;
    return fromUtf16(bytes, markSize, order).toUtf8();
}

} // namespace quillory
