// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/VCardWriter.h"

#include "store/ContactCard.h"
#include "transfer/BirthdayNotation.h"
#include "transfer/VCardFold.h"

#include <QRegularExpression>
#include <QUrl>

namespace quillory {

namespace {

// Appends text with '\', ',', ';' and line breaks escaped; runs without them go in whole.
void appendEscaped(QByteArray& line, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const char* run = utf8.constData();
    const char* const end = run + utf8.size();
    for (const char* p = run; p < end; ++p) {
        const char c = *p;
        if (c != '\\' && c != ',' && c != ';' && c != '\r' && c != '\n')
            continue;
        line.append(run, p - run);
        if (c == '\r' || c == '\n') {
            // CR LF is one line break; a CR alone is one too.
            if (c == '\r' && p + 1 < end && p[1] == '\n')
                ++p;
            line += "\\n";
        } else {
            line += '\\';
            line += c;
        }
        run = p + 1;
    }
    line.append(run, end - run);
}

// Writes one content line, folded, with CR LF.
void appendLine(QByteArray& out, const QByteArray& line)
{
    VCardFold::append(out, line, QByteArrayLiteral("\r\n"));
}

// Digits with a tel: URI's visual separators; a leading '+' where plus is set.
bool isTelDigits(const QString& text, bool plus)
{
    // Anchored at the very end: '$' alone would let a final line break through.
    static const QRegularExpression global(
        QRegularExpression::anchoredPattern(QStringLiteral("\\+?[0-9().-]*[0-9][0-9().-]*")));
    static const QRegularExpression local(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9().-]*[0-9][0-9().-]*")));
    return (plus ? global : local).match(text).hasMatch();
}

// A phone number the reader gives back as written: in 4.0 a number with an extension
// ("+44-555-555-5555 ext. 5555") goes out as a tel: URI with the ext parameter, where the
// number is one a URI can hold; a number that itself opens with "tel:" is written as a URI so
// that it is not read as one; anything else is text.
void appendPhone(QByteArray& line, QByteArrayView types, const QString& number, bool v4)
{
    const qsizetype ext = number.lastIndexOf(QLatin1String(" ext. "));
    const QString main = number.left(ext);
    const QString extension = number.mid(ext + 6);
    const bool withExtension =
        v4 && ext > 0 && isTelDigits(main, true) && isTelDigits(extension, false);
    const bool likeUri = number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive);
    line = "TEL;";
    if (v4 && (withExtension || likeUri))
        line += "VALUE=uri;";
    line += types;
    line += ':';
    if (withExtension)
        line += "tel:" + main.toLatin1() + ";ext=" + extension.toLatin1();
    else if (likeUri)
        line += "tel:" + QUrl::toPercentEncoding(number);
    else
        appendEscaped(line, number);
}

QByteArray padded(int number, int width)
{
    return QByteArray::number(number).rightJustified(width, '0');
}

} // namespace

void VCardWriter::append(const ContactCard& card, QByteArray& out) const
{
    const bool v4 = version_ == Version::V4_0;
    out += v4 ? "BEGIN:VCARD\r\nVERSION:4.0\r\n" : "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    // Each property is made here, then folded into out; the space is reused line by line.
    QByteArray line;
    line.reserve(256);
    auto text = [&](const char* head, const QString& value, bool always = false) {
        if (value.isEmpty() && !always)
            return;
        line = head;
        appendEscaped(line, value);
        appendLine(out, line);
    };
    text("FN:", card.name, true);
    // The family name is taken as the last word; FN keeps the name whole.
    const QString name = card.name.trimmed();
    const qsizetype space = name.lastIndexOf(QLatin1Char(' '));
    line = "N:";
    appendEscaped(line, name.mid(space + 1));
    line += ';';
    appendEscaped(line, space < 0 ? QString() : name.left(space).trimmed());
    line += ";;;";
    appendLine(out, line);
    auto phone = [&](QByteArrayView types, const QString& number) {
        if (number.isEmpty())
            return;
        appendPhone(line, types, number, v4);
        appendLine(out, line);
    };
    phone(v4 ? "TYPE=home,voice" : "TYPE=HOME,VOICE", card.phone);
    phone(v4 ? "TYPE=work,voice" : "TYPE=WORK,VOICE", card.wphone);
    phone(v4 ? "TYPE=cell" : "TYPE=CELL", card.mphone);
    text(v4 ? "EMAIL;PREF=1:" : "EMAIL;TYPE=INTERNET,PREF:", card.email);
    text(v4 ? "EMAIL:" : "EMAIL;TYPE=INTERNET:", card.email2);
    const QString* address[] = {&card.street, &card.city, &card.state, &card.zip, &card.country};
    if (std::any_of(std::begin(address), std::end(address),
                    [](const QString* part) { return !part->isEmpty(); })) {
        line = v4 ? "ADR;TYPE=home:;;" : "ADR;TYPE=HOME:;;";
        for (const QString* part : address) {
            appendEscaped(line, *part);
            line += ';';
        }
        line.chop(1);
        appendLine(out, line);
    }
    // 4.0 names the service by a URI; 3.0 phones read the older X-ICQ.
    if (!card.icq.isEmpty() && v4)
        appendLine(out, "IMPP:icq:" + QUrl::toPercentEncoding(card.icq));
    else
        text("X-ICQ:", card.icq);
    const QDate birthday = card.birthday;
    if (birthday.isValid()) {
        const QByteArray month = padded(birthday.month(), 2);
        const QByteArray day = padded(birthday.day(), 2);
        const QByteArray year = padded(birthday.year(), 4);
        if (birthday.year() != BirthdayNotation::yearlessYear)
            line = v4 ? "BDAY:" + year + month + day : "BDAY:" + year + '-' + month + '-' + day;
        else
            line = v4 ? "BDAY:--" + month + day
                      : "BDAY;X-APPLE-OMIT-YEAR=1604:1604-" + month + '-' + day;
        appendLine(out, line);
    }
    text("NOTE:", card.notes);
    out += "END:VCARD\r\n";
}

} // namespace quillory
