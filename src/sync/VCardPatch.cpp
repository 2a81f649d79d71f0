// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/VCardPatch.h"

#include "store/ContactCard.h"
#include "store/ContactColumn.h"
#include "sync/ServerCard.h"
#include "sync/SyncFields.h"
#include "transfer/VCardFold.h"
#include "transfer/VCardLines.h"
#include "transfer/VCardWriter.h"

#include <QByteArrayList>
#include <QUrl>
#include <map>

namespace quillory {

namespace {

// Turns wanted field values into vCard text, either by editing a card's existing lines or by
// writing a new card. An edit parses the text, compares its values with the wanted ones and
// collects new text per line index, plus lines to add. Only then is the card put together, with
// untouched lines copied from their raw bytes. Properties the card lacks are taken from what
// VCardWriter writes for a contact holding just those values, so added lines have the same form as
// those of new cards.
VCardWriter writerFor(bool version4)
{
    return VCardWriter(version4 ? VCardWriter::Version::V4_0 : VCardWriter::Version::V3_0);
}

// Escapes a text value: backslash, comma and semicolon get a backslash before them, a line feed
// becomes a backslash and n, and carriage returns are dropped, so CR LF counts as one break. Going
// byte by byte is sound because UTF-8 uses no ASCII bytes inside a longer character.
QByteArray escaped(const QString& text)
{
    QByteArray result;
    for (const char c : text.toUtf8()) {
        if (c == '\\' || c == ',' || c == ';')
            result += '\\';
        if (c == '\n')
            result += "\\n";
        else if (c != '\r')
            result += c;
    }
    return result;
}

// One content line folded at 75 octets, never inside a character, with the card's line end.
QByteArray folded(const QByteArray& line, const QByteArray& lineEnd)
{
    QByteArray result;
    VCardFold::append(result, line, lineEnd);
    return result;
}

// Takes the first logical line of raw, with its folds and line end removed.
QByteArray unfolded(const QByteArray& raw)
{
    QByteArray line;
    int number = 0;
    VCardLines(raw).next(line, number);
    return line;
}

// What stands before the value. A value that was encoded (2.1's QUOTED-PRINTABLE or BASE64,
// a CHARSET) is written as plain UTF-8 now, so those parameters go.
QByteArray headOf(const ServerCard::Line& line)
{
    const VCardProperty& property = line.property;
    const bool encoded =
        !property.param("ENCODING").isEmpty() || !property.param("CHARSET").isEmpty();
    if (!encoded) {
        // The value and its colon are cut from the end, which keeps the head's own spelling:
        // TEL;TYPE=CELL:123 has 17 characters, and 17 - 3 - 1 leaves the 13 of TEL;TYPE=CELL. This
        // needs the parsed value to be as long as the written one, which is why encoded lines are
        // rebuilt below.
        const QByteArray whole = unfolded(line.raw);
        return whole.left(whole.size() - property.value.size() - 1);
    }
    QByteArray head =
        property.group.isEmpty() ? property.name : property.group + '.' + property.name;
    for (const auto& [key, value] : property.params) {
        if (key != "ENCODING" && key != "CHARSET")
            head += ';' + key + '=' + value;
    }
    return head;
}

// Builds a tel URI, with an extension as its own parameter: "+1 555 0100 ext. 12" becomes
// tel:+1%20555%200100;ext=12. The 6 below is the length of the separator, and a text that begins
// with the separator is not split.
QByteArray telUri(const QString& number)
{
    const qsizetype ext = number.lastIndexOf(QLatin1String(" ext. "));
    const QString main = ext > 0 ? number.left(ext) : number;
    QByteArray uri = "tel:" + QUrl::toPercentEncoding(main, "+-().");
    if (ext > 0)
        uri += ";ext=" + QUrl::toPercentEncoding(number.mid(ext + 6));
    return uri;
}

// N as new cards have it: the last word the family name, the rest the given names.
QByteArray structuredName(const QString& name)
{
    // "Anna Maria Berg" gives Berg;Anna Maria;;; and a single word, where space is -1, becomes the
    // family name with no given names.
    const QString trimmed = name.trimmed();
    const qsizetype space = trimmed.lastIndexOf(QLatin1Char(' '));
    return escaped(trimmed.mid(space + 1)) + ';' +
           escaped(space < 0 ? QString() : trimmed.left(space).trimmed()) + ";;;";
}

// The first property line VCardWriter writes for these fields (beside the name), unfolded.
QByteArray writtenLine(const SyncFields& only, bool version4)
{
    QByteArray text;
    writerFor(version4).append(only.toCard(), text);
    // These lines come with a card whatever field is set, so the first line outside this list is
    // the one for the wanted value.
    static const QByteArrayList skipped{"BEGIN", "VERSION", "FN", "N", "END"};
    VCardLines lines(text);
    QByteArray line;
    int number = 0;
    while (lines.next(line, number)) {
        VCardProperty property;
        if (VCardProperty::parse(line, number, property) && !skipped.contains(property.name))
            return line;
    }
    return {};
}

// The line VCardWriter writes for one field. The first e-mail is the preferred one.
QByteArray writtenLine(int field, const QString& value, bool version4, bool firstEmail)
{
    SyncFields only;
    // The column decides how the writer treats an e-mail, so one that is not the first is put in
    // the second column.
    only.values[field == ColEmail && !firstEmail ? ColEmail2 : field] = value;
    return writtenLine(only, version4);
}

bool addressChanged(const SyncFields& had, const SyncFields& wanted)
{
    for (int field = ColStreet; field <= ColCountry; ++field) {
        if (had.values[field] != wanted.values[field])
            return true;
    }
    return false;
}

// The address alone, so that the writer has no other property to write and isEmpty tells whether
// any address is left.
SyncFields addressOf(const SyncFields& fields)
{
    SyncFields address;
    for (int field = ColStreet; field <= ColCountry; ++field)
        address.values[field] = fields.values[field];
    return address;
}

// The address's seven parts with the changed ones replaced; the street takes the place of the
// post office box and extended address it was read with.
QByteArray addressValue(const QByteArray& raw, const SyncFields& had, const SyncFields& wanted)
{
    QByteArrayList parts;
    qsizetype start = 0;
    // Splits at semicolons, running one past the last byte to close the final part. A backslash
    // skips the byte after it, so an escaped semicolon stays inside its part. Parts are kept in
    // escaped form, so unchanged ones go back byte for byte.
    for (qsizetype i = 0; i <= raw.size(); ++i) {
        if (i == raw.size() || raw[i] == ';') {
            parts << raw.mid(start, i - start);
            start = i + 1;
        } else if (raw[i] == '\\') {
            ++i;
        }
    }
    // Short values are filled up, so the indexes below exist even when the card wrote only some of
    // the parts.
    while (parts.size() < 7)
        parts << QByteArray();
    if (had.values[ColStreet] != wanted.values[ColStreet]) {
        parts[0].clear();
        parts[1].clear();
        parts[2] = escaped(wanted.values[ColStreet]);
    }
    for (int field = ColCity; field <= ColCountry; ++field) {
        // City is part 3 and the later columns follow it, so the columns from ColCity to
        // ColCountry must stay in the order of the address's parts. Changing only Oslo to Bergen
        // turns ;;Main St 1;Oslo;;; into ;;Main St 1;Bergen;;; and leaves the rest alone.
        if (had.values[field] != wanted.values[field])
            parts[3 + field - ColCity] = escaped(wanted.values[field]);
    }
    return parts.join(';');
}

} // namespace

QByteArray VCardPatch::apply(const QByteArray& vcard, const SyncFields& wanted)
{
    const ServerCard card(vcard);
    const SyncFields& had = card.fields();
    const auto& lines = card.lines();
    const QByteArray lineEnd = card.lineEnd();
    const bool version4 = card.isVersion4();
    // The lines that change: their new text, empty to remove them.
    std::map<int, QByteArray> replaced;
    QByteArray added;
    auto add = [&](const QByteArray& line) { added += folded(line, lineEnd); };
    // Keeps the line's group and parameters and changes only what follows the colon.
    auto setValue = [&](int line, const QByteArray& value) {
        replaced[line] = folded(headOf(lines[line]) + ':' + value, lineEnd);
    };
    for (int field = 0; field < SyncFields::count; ++field) {
        const QString& value = wanted.values[field];
        // The address fields share one property, so they are handled together after the loop;
        // replacing them one by one would overwrite the same entry.
        if (value == had.values[field] || (field >= ColStreet && field <= ColCountry))
            continue;
        const int source = card.sourceOf(field);
        if (field == ColName) {
            if (source >= 0)
                setValue(source, escaped(value));
            else
                add("FN:" + escaped(value));
            // N is rewritten only when the card has one; none is added.
            if (card.structuredName() >= 0)
                setValue(card.structuredName(), structuredName(value));
        } else if (source < 0) {
            add(writtenLine(field, value, version4, had.values[ColEmail].isEmpty()));
        } else if (value.isEmpty()) {
            // An empty entry removes the line, while a line without an entry is copied as it was.
            replaced[source] = QByteArray();
        } else if (field == ColBday) {
            // The whole line is replaced, so the old one's parameters, which may describe another
            // date form, do not stay with the new value.
            replaced[source] = folded(writtenLine(field, value, version4, true), lineEnd);
        } else {
            const VCardProperty& property = lines[source].property;
            QByteArray text = escaped(value);
            // The value keeps the form its property uses: a URI for IMPP and for a TEL that
            // already held a tel: one, escaped text otherwise.
            if (property.name == "IMPP")
                text = "icq:" + QUrl::toPercentEncoding(value);
            else if (property.name == "TEL" &&
                     property.value.trimmed().toLower().startsWith("tel:"))
                text = telUri(value);
            setValue(source, text);
        }
    }
    if (addressChanged(had, wanted)) {
        const int source = card.sourceOf(ColStreet);
        const SyncFields address = addressOf(wanted);
        if (source < 0)
            add(writtenLine(address, version4));
        else if (address.isEmpty())
            replaced[source] = QByteArray();
        else
            setValue(source, addressValue(lines[source].property.value, had, wanted));
    }
    QByteArray result;
    for (int i = 0; i < int(lines.size()); ++i) {
        // Added lines go in just before the card's end line, as properties after it would lie
        // outside the card.
        if (i == card.end())
            result += added;
        const auto change = replaced.find(i);
        result += change == replaced.end() ? lines[i].raw : change->second;
    }
    // When the end index lies past the last line, the loop never reaches it and the added lines go
    // last.
    if (card.end() == int(lines.size()))
        result += added;
    return result;
}

QByteArray VCardPatch::newCard(const SyncFields& fields, const QString& uid, bool version4)
{
    QByteArray text;
    writerFor(version4).append(fields.toCard(), text);
    // The last END:VCARD is the closing line, even if a value contains the same text. A new card
    // has no line end of its own to follow, so CR LF is used.
    text.insert(text.lastIndexOf("END:VCARD"), folded("UID:" + escaped(uid), "\r\n"));
    return text;
}

} // namespace quillory
