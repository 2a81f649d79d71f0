// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/VCardValue.h"

#include "transfer/TransferError.h"
#include "transfer/VCardProperty.h"

#include <QStringDecoder>

namespace quillory {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Soft line breaks are gone already (VCardLines joins them); a '=' not followed by two hex
// digits is kept as it is.
QByteArray fromQuotedPrintable(const QByteArray& in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '=' && i + 2 < in.size()) {
            const int high = hexDigit(in[i + 1]);
            const int low = hexDigit(in[i + 2]);
            if (high >= 0 && low >= 0) {
                out += char(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += in[i];
    }
    return out;
}

bool isAscii(const QByteArray& bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Windows' Western code page: Latin-1 with printable characters in 0x80 to 0x9F, which old
// address books write while naming either charset.
QString fromWindows1252(const QByteArray& bytes)
{
    static const char16_t high[32] = {
        0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(c >= 0x80 && c < 0xA0 ? high[c - 0x80] : char16_t(c));
    }
    return text;
}

// A byte-order mark at the start of a value is the value's own; the caller drops the file's.
QString fromUtf8(const QByteArray& bytes, bool& valid)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    valid = !utf8.hasError();
    return text;
}

// asWindows1252 is set when the text named no charset, was not UTF-8 and could be read as
// Windows-1252 (allowed for vCard 2.1 alone).
QString decode(const QByteArray& bytes, const QByteArray& charset, int line, bool version21,
               bool& asWindows1252)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    const QByteArray name = charset.toLower();
    if (name.isEmpty() || name == "utf-8" || name == "utf8") {
        bool valid = false;
        QString text = fromUtf8(bytes, valid);
        if (valid)
            return text;
        if (name.isEmpty() && version21) {
            asWindows1252 = true;
            return fromWindows1252(bytes);
        }
        throw TransferError(line, QStringLiteral("this line holds text that is not valid "
                                                 "UTF-8; save the file as UTF-8"));
    }
    if (name == "iso-8859-1" || name == "latin1" || name == "windows-1252" || name == "cp1252" ||
        name == "us-ascii")
        return fromWindows1252(bytes);
    QStringDecoder other(name.constData());
    if (!other.isValid())
        throw TransferError(line, QStringLiteral("the character set %1 is not one this program "
                                                 "reads; save the file as UTF-8")
                                      .arg(QString::fromLatin1(charset)));
    QString text = other(bytes);
    if (other.hasError())
        throw TransferError(line, QStringLiteral("this line holds text that is not valid %1")
                                      .arg(QString::fromLatin1(charset)));
    return text;
}

} // namespace

VCardValue::VCardValue(const VCardProperty& property, bool version21) : version21_(version21)
{
    const QByteArray encoding = property.param("ENCODING");
    QByteArray bytes = property.value;
    if (!encoding.isEmpty() && qstricmp(encoding.constData(), "QUOTED-PRINTABLE") == 0)
        bytes = fromQuotedPrintable(bytes);
    else if (!encoding.isEmpty() && (qstricmp(encoding.constData(), "B") == 0 ||
                                     qstricmp(encoding.constData(), "BASE64") == 0))
        bytes = QByteArray::fromBase64(bytes);
    text_ = decode(bytes, property.param("CHARSET"), property.line, version21, readAsWindows1252_);
    // Line breaks written into the value itself (QUOTED-PRINTABLE =0D=0A) become LF.
    if (text_.contains(QLatin1Char('\r'))) {
        text_.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text_.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
}

QString VCardValue::unescape(QStringView part) const
{
    if (!part.contains(QLatin1Char('\\')))
        return part.toString();
    QString out;
    out.reserve(part.size());
    for (qsizetype i = 0; i < part.size(); ++i) {
        const QChar c = part[i];
        if (c != QLatin1Char('\\') || i + 1 == part.size()) {
            out += c;
            continue;
        }
        const QChar next = part[i + 1];
        // In 2.1 a backslash escapes only these; before anything else it is text.
        if (version21_ && next != QLatin1Char('\\') && next != QLatin1Char(';') &&
            next != QLatin1Char(',')) {
            out += c;
            continue;
        }
        const bool lineBreak = next == QLatin1Char('n') || next == QLatin1Char('N');
        out += lineBreak && !version21_ ? QChar(QLatin1Char('\n')) : next;
        ++i;
    }
    return out;
}

QString VCardValue::text() const
{
    // Most values hold no escape: they are shared as they are, not copied.
    return text_.contains(QLatin1Char('\\')) ? unescape(text_) : text_;
}

QStringList VCardValue::components() const
{
    QStringList parts;
    parts.reserve(text_.count(QLatin1Char(';')) + 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text_.size(); ++i) {
        if (text_[i] == QLatin1Char('\\')) {
            ++i;
        } else if (text_[i] == QLatin1Char(';')) {
            parts << unescape(QStringView(text_).mid(start, i - start));
            start = i + 1;
        }
    }
    parts << unescape(QStringView(text_).mid(start));
    return parts;
}

} // namespace quillory
