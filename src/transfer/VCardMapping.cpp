// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/VCardMapping.h"

#include "store/Utf8Text.h"
#include "transfer/BirthdayNotation.h"
#include "transfer/ColumnLimit.h"
#include "transfer/ImportedContacts.h"
#include "transfer/ImportedText.h"
#include "transfer/TelText.h"
#include "transfer/TransferError.h"
#include "transfer/VCardProperty.h"
#include "transfer/VCardValue.h"

#include <algorithm>

namespace quillory {

namespace {

// Properties that say something about the file or the card itself rather than the person.
bool isBookkeeping(QByteArrayView name)
{
    // These names are passed over without being counted as left out. X-ABLABEL belongs here
    // because addLabel has already read it by the time add sees it.
    return name == "VERSION" || name == "PRODID" || name == "UID" || name == "REV" ||
           name == "KIND" || name == "X-ABUID" || name == "X-ABLABEL";
}

// "Phone", "fax" and "555" give "Phone (fax): 555", and without types "Phone: 555". The
// three-argument arg fills its places in one pass, so a "%1" inside the value stays as it is.
QString labelled(const QString& label, const QByteArray& types, const QString& value)
{
    return types.isEmpty()
               ? label + QStringLiteral(": ") + value
               : QStringLiteral("%1 (%2): %3").arg(label, QString::fromUtf8(types), value);
}

// A line that carries no voice: a number the card's phone fields must not offer to call.
bool isDeviceLine(const VCardProperty& property)
{
    return property.hasType("fax") || property.hasType("pager") || property.hasType("modem") ||
           property.hasType("bbs");
}

// Apple writes its own labels as _$!<Assistant>!$_, custom ones as they are.
QString labelText(const QString& text)
{
    // The two marks take four characters at either end: "_$!<Assistant>!$_" has 17, so mid(4, 9)
    // leaves "Assistant". They cannot overlap, as '<' and '>' differ, so the length is never
    // negative.
    if (text.startsWith(QLatin1String("_$!<")) && text.endsWith(QLatin1String(">!$_")))
        return text.mid(4, text.size() - 8).trimmed();
    return text.trimmed();
}

} // namespace

void VCardMapping::add(const VCardProperty& property)
{
    // VCardProperty::parse has put the name in upper case and cut off its group, so plain
    // comparisons are enough here.
    const QByteArrayView name = property.name;
    if (name == "FN") {
        // The first FN with text wins. FN and N are kept apart because they may come in either
        // order; finish chooses between them.
        if (formattedName_.isEmpty())
            formattedName_ = value(property).text();
    } else if (name == "N") {
        if (structuredName_.isEmpty())
            structuredName_ = ImportedText::joinedName(components(property));
    } else if (name == "TEL") {
        addPhone(property);
    } else if (name == "EMAIL") {
        addEmail(property);
    } else if (name == "ADR") {
        addAddress(property);
    } else if (name == "BDAY") {
        addBirthday(property);
    } else if (name == "NOTE") {
        notes_ << value(property).text();
    } else if (name == "IMPP" || name == "X-ICQ") {
        // False means the property is no ICQ number at all, so it counts as left out like an
        // unknown name.
        if (!addIcq(property))
            leaveOut(property);
    } else if (!isBookkeeping(name)) {
        leaveOut(property);
    }
}

void VCardMapping::addLabel(const VCardProperty& property)
{
    const QString label = labelText(value(property).text());
    // Without a group there is nothing to tie the label to. A second label for the same group
    // replaces the first.
    if (!property.group.isEmpty() && !label.isEmpty())
        labels_.insert(property.group, label);
}

QStringList VCardMapping::components(const VCardProperty& property)
{
    QStringList parts = value(property).components();
    // Each part is a column or a word of the name: no line break around it either.
    for (QString& part : parts) {
        if (part.startsWith(QLatin1Char('\n')) || part.endsWith(QLatin1Char('\n')))
            part = ImportedText::tidied(part, true);
    }
    return parts;
}

QString VCardMapping::labelOf(const VCardProperty& property) const
{
    return property.group.isEmpty() ? QString() : labels_.value(property.group);
}

QString VCardMapping::noted(const VCardProperty& property, const QString& kind,
                            const QByteArray& types, const QString& text) const
{
    const QString label = labelOf(property);
    // A label of its own stands in for both kind and types: a number labelled "Assistant" becomes
    // "Assistant: 555", not "Phone (voice): 555".
    return label.isEmpty() ? labelled(kind, types, text) : label + QStringLiteral(": ") + text;
}

VCardValue VCardMapping::value(const VCardProperty& property)
{
    auto tooLong = [&](const QString& length) {
        return TransferError(property.line,
                             QStringLiteral("the %1 value on this line is %2 long; a contact's "
                                            "field holds at most %3 characters")
                                 .arg(QString::fromLatin1(property.name), length)
                                 .arg(maxValueLength));
    };
    // No encoding makes a character of more than 12 bytes (a 4-byte character written as
    // quoted-printable): a value beyond that is refused before it is decoded.
    if (property.value.size() > 12 * maxValueLength)
        throw tooLong(QStringLiteral("%1 bytes").arg(property.value.size()));
    VCardValue value(property, version21_);
    if (value.raw().size() > maxValueLength)
        throw tooLong(QStringLiteral("%1 characters").arg(value.raw().size()));
    // A property is decoded at most once on its way through the mapping, so its line enters this
    // list once.
    if (value.readAsWindows1252())
        into_.windows1252Lines.push_back(property.line);
    return value;
}

void VCardMapping::leaveOut(const VCardProperty& property)
{
    ++into_.unmapped[QString::fromLatin1(property.name)];
}

void VCardMapping::addPhone(const VCardProperty& property)
{
    const QString number = TelText::phoneNumber(value(property).text());
    // A TEL without a usable number is dropped here and not counted as left out.
    if (number.isEmpty())
        return;
    // A label says what the number is where no type of a column does (an assistant's line).
    const bool plain =
        labelOf(property).isEmpty() &&
        (property.hasType("voice") || !property.typed() || property.typeList() == "pref");
    QString* column = nullptr;
    // The device test comes before the columns, so a number typed both cell and fax still goes to
    // the notes. After it the order decides: TYPE=WORK,CELL is a mobile phone, because cell is
    // asked first.
    if (!isDeviceLine(property)) {
        if (property.hasType("cell"))
            column = &contact_.card.mphone;
        else if (property.hasType("work"))
            column = &contact_.card.wphone;
        else if (property.hasType("home") || plain)
            column = &contact_.card.phone;
    }
    // The first number keeps its column. A later one for the same column, and one that found no
    // column, goes to the notes.
    if (column && column->isEmpty())
        *column = number;
    else
        extras_ << noted(property, QStringLiteral("Phone"), property.typeList(), number);
}

void VCardMapping::addEmail(const VCardProperty& property)
{
    const QString address = value(property).text();
    if (address.isEmpty())
        return;
    if (contact_.card.email.isEmpty())
        contact_.card.email = address;
    else if (contact_.card.email2.isEmpty())
        contact_.card.email2 = address;
    else
        extras_ << noted(property, QStringLiteral("E-mail"), {}, address);
}

void VCardMapping::addAddress(const VCardProperty& property)
{
    QStringList parts = components(property);
    // The indexes below reach up to 6, but a card may stop early: ";;1 Main St;Town" has four
    // parts and gets three empty ones. Parts beyond the seventh are ignored.
    while (parts.size() < 7)
        parts << QString();
    // post office box; extended address; street; locality; region; postal code; country
    const QStringList address{
        ImportedText::joinNonEmpty({parts[2], parts[1], parts[0]}, QStringLiteral(", ")), parts[3],
        parts[4], parts[5], parts[6]};
    // A blank ADR must not take the place of a real one, even when it is typed home.
    if (std::all_of(address.begin(), address.end(),
                    [](const QString& part) { return part.isEmpty(); }))
        return;
    const bool preferred = property.hasType("home") || property.hasType("pref");
    // A preferred address displaces one that is not, and the first preferred one then stays. With
    // work, home and pref in that order, home ends up in the columns and the other two in the
    // notes.
    if (address_.isEmpty() || (preferred && !addressPreferred_)) {
        // The displaced address goes to the notes without types or label, as its property is no
        // longer at hand.
        if (!address_.isEmpty())
            extras_ << labelled(QStringLiteral("Address"), {},
                                ImportedText::joinNonEmpty(address_, QStringLiteral(", ")));
        address_ = address;
        addressPreferred_ = preferred;
        return;
    }
    extras_ << noted(property, QStringLiteral("Address"), property.typeList(),
                     ImportedText::joinNonEmpty(address, QStringLiteral(", ")));
}

void VCardMapping::addBirthday(const VCardProperty& property)
{
    const QString text = value(property).text();
    BirthdayNotation birthday = BirthdayNotation::parse(text);
    if (!birthday.ok || property.param("VALUE").toLower() == "text") {
        // "circa 1800" and the like: no date the card can hold.
        leaveOut(property);
        return;
    }
    // Apple's phones write a birthday without a year with a year they name as left out.
    const QByteArray omitted = property.param("X-APPLE-OMIT-YEAR");
    // With X-APPLE-OMIT-YEAR=1604, the date 1604-05-12 has no real year. A parameter that is no
    // number reads as 0, a year no valid QDate has, so the date then stays as it is.
    if (!omitted.isEmpty() && birthday.date.isValid() && birthday.date.year() == omitted.toInt()) {
        birthday.date.setDate(BirthdayNotation::yearlessYear, birthday.date.month(),
                              birthday.date.day());
        // setDate leaves an invalid date when the day does not exist in yearlessYear, and then
        // there is nothing to mark as yearless.
        birthday.yearless = birthday.date.isValid();
    }
    // The first valid birthday stays; an invalid one leaves the place open for a later BDAY.
    if (!contact_.card.birthday.isValid()) {
        contact_.card.birthday = birthday.date;
        contact_.yearless = birthday.yearless;
    }
}

bool VCardMapping::addIcq(const VCardProperty& property)
{
    const VCardValue decoded = value(property);
    QString icq;
    if (property.name == "IMPP") {
        // A URI: icq:NUMBER, or another scheme with the service named ICQ.
        const QString& uri = decoded.raw();
        const bool icqService = property.param("X-SERVICE-TYPE").toLower() == "icq";
        if (!icqService && !uri.startsWith(QLatin1String("icq:"), Qt::CaseInsensitive))
            return false;
        // "icq:123456" has its colon at 3, so the text from 4 on is taken. Without a colon indexOf
        // gives -1 and the whole text is used.
        icq = TelText::fromUri(uri.mid(uri.indexOf(QLatin1Char(':')) + 1));
    } else {
        icq = decoded.text();
    }
    // An empty number is still an ICQ property: true keeps it from being counted as left out.
    if (icq.isEmpty())
        return true;
    if (contact_.card.icq.isEmpty())
        contact_.card.icq = icq;
    else
        extras_ << noted(property, QStringLiteral("ICQ"), {}, icq);
    return true;
}

void VCardMapping::finish(int cardLine)
{
    contact_.line = cardLine;
    contact_.card.name = formattedName_.isEmpty() ? structuredName_ : formattedName_;
    // address_ is either empty or holds the five parts in the order addAddress built them.
    if (!address_.isEmpty()) {
        contact_.card.street = address_[0];
        contact_.card.city = address_[1];
        contact_.card.state = address_[2];
        contact_.card.zip = address_[3];
        contact_.card.country = address_[4];
    }
    // The card's own notes come first, then what found no column.
    notes_ << extras_;
    contact_.card.notes = notes_.join(QLatin1Char('\n'));
    // Tidying comes before the check, so the lengths checked are those of the texts that are kept.
    ImportedText::tidy(contact_.card);
    requireColumnsFit(contact_.card, cardLine);
    // A nameless card leaves just its line behind. Otherwise contact_ is moved away, so nothing
    // may be added after this.
    if (contact_.card.name.isEmpty())
        into_.namelessLines.push_back(cardLine);
    else
        into_.contacts.push_back(std::move(contact_));
}

} // namespace quillory
