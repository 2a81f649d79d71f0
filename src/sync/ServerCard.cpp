// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/ServerCard.h"

#include "store/ContactCard.h"
#include "store/ContactColumn.h"
#include "store/Utf8Text.h"
#include "transfer/BirthdayNotation.h"
#include "transfer/ImportedText.h"
#include "transfer/TelText.h"
#include "transfer/VCardLines.h"
#include "transfer/VCardValue.h"

#include <QSet>

namespace quillory {

namespace {

// Cuts a vCard into content lines that keep their exact bytes, then reads the contact fields from
// the first card and notes the line each came from. The constructor must split before it reads,
// because everything after refers to lines by index. Reading first parses the properties and finds
// the card's end, then collects the labelled groups, and only then fills the fields. Most fields
// go through take, where the first value that is not empty wins, so the order of lines matters;
// the address has its own rule of preference.
bool startsFolded(const QByteArray& text, qsizetype at)
{
    return at < text.size() && (text[at] == ' ' || text[at] == '\t');
}

// A QUOTED-PRINTABLE value that ends in '=' goes on in the next line.
bool continuesSoftly(const QByteArray& soFar)
{
    QByteArray trimmed = soFar;
    while (trimmed.endsWith('\n') || trimmed.endsWith('\r'))
        trimmed.chop(1);
    // Only the part before the colon may name the encoding. NOTE;ENCODING=QUOTED-PRINTABLE:caf=
    // goes on in the next line, while a base64 value that ends in '=' as padding does not.
    const qsizetype colon = trimmed.indexOf(':');
    return trimmed.endsWith('=') && colon > 0 &&
           trimmed.left(colon).toUpper().contains("QUOTED-PRINTABLE");
}

} // namespace

ServerCard::ServerCard(const QByteArray& text)
{
    // -1 stands for no line. The array has no initializer of its own, and take relies on this mark
    // to see that a field is still free.
    sources_.fill(-1);
    split(text);
    read();
}

// Each byte lands in exactly one line, so the raw parts joined in order give the text back
// unchanged.
void ServerCard::split(const QByteArray& text)
{
    qsizetype position = 0;
    bool firstEnd = true;
    while (position < text.size()) {
        const qsizetype start = position;
        // One pass takes one physical line; the loop goes on while the next one is a folded or
        // soft continuation of it.
        do {
            while (position < text.size() && text[position] != '\n' && text[position] != '\r')
                ++position;
            const qsizetype ending = position;
            // A line end is any run of CRs with at most one LF after it, so CR CR LF counts as one
            // end and not as an extra empty line.
            while (position < text.size() && text[position] == '\r')
                ++position;
            if (position < text.size() && text[position] == '\n')
                ++position;
            if (firstEnd && position > ending) {
                lineEnd_ = text.mid(ending, position - ending);
                firstEnd = false;
            }
        } while (startsFolded(text, position) ||
                 (position < text.size() && continuesSoftly(text.mid(start, position - start))));
        lines_.push_back({text.mid(start, position - start), {}, false});
    }
}

QString ServerCard::text(int line) const
{
    return VCardValue(lines_[line].property, isVersion21()).text();
}

// An empty value does not claim the field: after an empty FN, a second FN with text still gives
// the name.
void ServerCard::take(int field, int line, const QString& value)
{
    if (sources_[field] >= 0 || value.isEmpty())
        return;
    sources_[field] = line;
    fields_.values[field] = value;
}

void ServerCard::read()
{
    // Only the lines of the first card count; anything around it is kept as it stands.
    bool inside = false;
    end_ = int(lines_.size());
    for (int i = 0; i < int(lines_.size()); ++i) {
        Line& line = lines_[i];
        QByteArray unfolded;
        int number = 0;
        VCardLines reader(line.raw);
        // A line that cannot be parsed stays in lines_ with isProperty false, so the later passes
        // skip it but its text is kept.
        if (!reader.next(unfolded, number) || !VCardProperty::parse(unfolded, i, line.property))
            continue;
        const QByteArray& name = line.property.name;
        if (!inside) {
            inside = name == "BEGIN" && line.property.value.trimmed().toUpper() == "VCARD";
            continue;
        }
        if (name == "END") {
            end_ = i;
            break;
        }
        line.isProperty = true;
        // Found in this first pass, so that text() knows whether the card is 2.1 before any value
        // is decoded, wherever the VERSION line stands.
        if (name == "VERSION")
            version_ = line.property.value.trimmed();
    }
    // Collected beforehand, since a label may stand after the number it belongs to.
    QSet<QByteArray> labelled;
    for (int i = 0; i < end_; ++i) {
        if (lines_[i].isProperty && lines_[i].property.name == "X-ABLABEL")
            labelled.insert(lines_[i].property.group);
    }
    bool addressPreferred = false;
    QString structuredName;
    for (int i = 0; i < end_; ++i) {
        if (!lines_[i].isProperty)
            continue;
        const VCardProperty& property = lines_[i].property;
        const QByteArray& name = property.name;
        if (name == "FN") {
            take(ColName, i, text(i));
        } else if (name == "N" && structuredName_ < 0) {
            structuredName_ = i;
            structuredName =
                ImportedText::joinedName(VCardValue(property, isVersion21()).components());
        } else if (name == "TEL") {
            // A number with a label of its own, such as item1.TEL beside item1.X-ABLABEL, is read
            // only if it also has a cell, work or home type; otherwise it would pass for a plain
            // home phone.
            const bool label = !property.group.isEmpty() && labelled.contains(property.group);
            if (!label || property.hasType("cell") || property.hasType("work") ||
                property.hasType("home"))
                readPhone(i);
        } else if (name == "EMAIL") {
            // The second address that is not empty goes to ColEmail2; take ignores a third, as
            // that field is then filled.
            take(sources_[ColEmail] < 0 ? ColEmail : ColEmail2, i, text(i));
        } else if (name == "ADR") {
            readAddress(i, addressPreferred);
        } else if (name == "BDAY") {
            readBirthday(i);
        } else if (name == "NOTE") {
            take(ColNotes, i, text(i));
        } else if (name == "IMPP" || name == "X-ICQ") {
            readIcq(i);
        } else if (name == "UID" && uid_.isEmpty()) {
            uid_ = text(i).trimmed();
        }
    }
    // The joined N is only a fallback, and sources_ keeps -1 for the name then, as no FN line
    // supplied it.
    if (fields_.values[ColName].isEmpty())
        fields_.values[ColName] = structuredName;
    ContactCard card = fields_.toCard();
    ImportedText::tidy(card);
    // Set aside and put back after the trip through ContactCard, so the birthday stays exactly as
    // readBirthday wrote it.
    const QString birthday = fields_.values[ColBday];
    fields_ = SyncFields::fromCard(card);
    fields_.values[ColBday] = birthday;
}

void ServerCard::readPhone(int line)
{
    const VCardProperty& property = lines_[line].property;
    if (property.hasType("fax") || property.hasType("pager") || property.hasType("modem") ||
        property.hasType("bbs"))
        return;
    const bool plain =
        property.hasType("voice") || !property.typed() || property.typeList() == "pref";
    // The order of the tests decides when a number has several types: one marked both work and
    // cell becomes the mobile phone. A number with only unknown types gets no field.
    int field = -1;
    if (property.hasType("cell"))
        field = ColMPhone;
    else if (property.hasType("work"))
        field = ColWPhone;
    else if (property.hasType("home") || plain)
        field = ColPhone;
    if (field >= 0)
        take(field, line, TelText::phoneNumber(text(line)));
}

void ServerCard::readAddress(int line, bool& preferred)
{
    const VCardProperty& property = lines_[line].property;
    // A short value is padded to the seven parts of ADR, so the indexes below are always valid.
    // The street comes first, then the extended address and the post office box: "12 Elm St" with
    // "Apt 4" gives "12 Elm St, Apt 4".
    QStringList parts = VCardValue(property, isVersion21()).components();
    while (parts.size() < 7)
        parts << QString();
    const QString street =
        ImportedText::joinNonEmpty({parts[2], parts[1], parts[0]}, QStringLiteral(", "));
    const QString values[] = {street, parts[3], parts[4], parts[5], parts[6]};
    if (ImportedText::joinNonEmpty({values, values + 5}, {}).isEmpty())
        return;
    const bool thisPreferred = property.hasType("home") || property.hasType("pref");
    // A later address replaces the kept one only if it is home or preferred and the kept one is
    // not. Of work, home, home, the second is used.
    if (sources_[ColStreet] >= 0 && (preferred || !thisPreferred))
        return;
    preferred = thisPreferred;
    // All five parts are written, empty ones too, so nothing of a replaced address is left behind.
    // This needs the five address columns to follow ColStreet in this order.
    for (int part = 0; part < 5; ++part) {
        sources_[ColStreet + part] = line;
        fields_.values[ColStreet + part] = values[part];
    }
}

void ServerCard::readBirthday(int line)
{
    const VCardProperty& property = lines_[line].property;
    BirthdayNotation birthday = BirthdayNotation::parse(text(line));
    if (!birthday.ok || !birthday.date.isValid() || property.param("VALUE").toLower() == "text")
        return;
    // Apple's phones write a birthday without a year with a year they name as left out.
    const QByteArray omitted = property.param("X-APPLE-OMIT-YEAR");
    // With X-APPLE-OMIT-YEAR=1604, a birthday of 1604-05-17 keeps its month and day and gets
    // yearlessYear as its year.
    if (!omitted.isEmpty() && birthday.date.year() == omitted.toInt())
        birthday.date.setDate(BirthdayNotation::yearlessYear, birthday.date.month(),
                              birthday.date.day());
    if (birthday.date.isValid())
        take(ColBday, line, birthday.date.toString(Qt::ISODate));
}

void ServerCard::readIcq(int line)
{
    const VCardProperty& property = lines_[line].property;
    if (property.name == "X-ICQ") {
        take(ColIcq, line, text(line));
        return;
    }
    const QString uri = VCardValue(property, isVersion21()).raw();
    const bool icqService = property.param("X-SERVICE-TYPE").toLower() == "icq";
    if (!icqService && !uri.startsWith(QLatin1String("icq:"), Qt::CaseInsensitive))
        return;
    // Drops the scheme: icq:12345 gives 12345. Without a colon indexOf returns -1, so the whole
    // value is used.
    take(ColIcq, line, TelText::fromUri(uri.mid(uri.indexOf(QLatin1Char(':')) + 1)));
}

} // namespace quillory
