#include "transfer/VCardWriter.h"

#include "store/ContactCard.h"
#include "transfer/BirthdayText.h"

#include <QUrl>

namespace quillory {

namespace {

constexpr qsizetype foldAt = 75;

QByteArray escaped(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 8);
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case ',':
            out += "\\,";
            break;
        case ';':
            out += "\\;";
            break;
        case '\r':
            // CR LF is one line break; a CR alone is one too.
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
            out += "\\n";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Writes one content line, folded: each piece at most 75 octets with its leading blank, cut
// only before the first byte of a UTF-8 character.
void appendLine(QByteArray& out, const QByteArray& line)
{
    qsizetype start = 0;
    qsizetype room = foldAt;
    while (line.size() - start > room) {
        qsizetype cut = start + room;
        while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(line.constData() + start, cut - start);
        out += "\r\n ";
        start = cut;
        room = foldAt - 1;
    }
    out.append(line.constData() + start, line.size() - start);
    out += "\r\n";
}

void appendText(QByteArray& out, const char* head, const QString& value)
{
    if (!value.isEmpty())
        appendLine(out, head + escaped(value));
}

// The family name is taken as the last word; the card keeps the name whole in FN.
QByteArray structuredName(const QString& name)
{
    const QString trimmed = name.trimmed();
    const qsizetype space = trimmed.lastIndexOf(QLatin1Char(' '));
    if (space < 0)
        return escaped(trimmed) + ";;;;";
    return escaped(trimmed.mid(space + 1)) + ';' + escaped(trimmed.left(space).trimmed()) + ";;;";
}

} // namespace

void VCardWriter::append(const ContactCard& card, QByteArray& out) const
{
    const bool v4 = version_ == Version::V4_0;
    out += v4 ? "BEGIN:VCARD\r\nVERSION:4.0\r\n" : "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    appendLine(out, "FN:" + escaped(card.name));
    appendLine(out, "N:" + structuredName(card.name));
    appendText(out, v4 ? "TEL;TYPE=home,voice:" : "TEL;TYPE=HOME,VOICE:", card.phone);
    appendText(out, v4 ? "TEL;TYPE=work,voice:" : "TEL;TYPE=WORK,VOICE:", card.wphone);
    appendText(out, v4 ? "TEL;TYPE=cell:" : "TEL;TYPE=CELL:", card.mphone);
    appendText(out, v4 ? "EMAIL;PREF=1:" : "EMAIL;TYPE=INTERNET,PREF:", card.email);
    appendText(out, v4 ? "EMAIL:" : "EMAIL;TYPE=INTERNET:", card.email2);
    const QString address[] = {card.street, card.city, card.state, card.zip, card.country};
    if (std::any_of(std::begin(address), std::end(address),
                    [](const QString& part) { return !part.isEmpty(); })) {
        QByteArray line = v4 ? "ADR;TYPE=home:;;" : "ADR;TYPE=HOME:;;";
        for (const QString& part : address)
            line += escaped(part) + ';';
        line.chop(1);
        appendLine(out, line);
    }
    // 4.0 names the service by a URI; 3.0 phones read the older X-ICQ.
    if (!card.icq.isEmpty()) {
        appendLine(out, v4 ? "IMPP:icq:" + QUrl::toPercentEncoding(card.icq)
                           : "X-ICQ:" + escaped(card.icq));
    }
    const QDate birthday = card.birthday;
    if (birthday.isValid()) {
        const bool yearless = birthday.year() == BirthdayText::yearlessYear;
        if (v4 && yearless)
            appendLine(out, "BDAY:--" + birthday.toString(QStringLiteral("MMdd")).toLatin1());
        else if (v4)
            appendLine(out, "BDAY:" + birthday.toString(QStringLiteral("yyyyMMdd")).toLatin1());
        else if (yearless)
            appendLine(out, "BDAY;X-APPLE-OMIT-YEAR=1604:1604-" +
                                birthday.toString(QStringLiteral("MM-dd")).toLatin1());
        else
            appendLine(out, "BDAY:" + birthday.toString(Qt::ISODate).toLatin1());
    }
    appendText(out, "NOTE:", card.notes);
    out += "END:VCARD\r\n";
}

} // namespace quillory
