// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/CsvGroups.h"

#include "store/ContactCard.h"
#include "transfer/ImportedText.h"

#include <QRegularExpression>
#include <algorithm>

namespace quillory {

namespace {

// Gathers the numbered columns of one CSV row and spreads them over the card. columnOf reads kind,
// number and part from a header once; for a row, add() files the values in groups_ by kind and
// number, and applyTo then fills the card and empties groups_. Since the groups take only columns
// still empty, plain columns must be on the card before applyTo runs. What finds no column goes to
// extras as a labelled line, or is counted in unmapped.
const QString entrySeparator = QStringLiteral(" ::: ");

// Splitting an empty value yields one empty entry; with the empty ones removed, the callers' loops
// do nothing for it. Addresses are split elsewhere, as their entries must keep their positions.
QStringList entriesOf(const QString& value)
{
    QStringList entries = value.split(entrySeparator);
    entries.removeAll(QString());
    return entries;
}

// Letters and digits only, in lower case: "Postal Code" is postalcode.
QString keyOf(const QString& text)
{
    QString key;
    for (const QChar c : text.toLower()) {
        if (c.isLetterOrNumber())
            key += c;
    }
    return key;
}

// A type as Google writes it: "* Home" is the primary one, of type Home.
struct Type
{
    QString label;
    bool primary = false;
};

// "* Work" gives the label "Work" with primary set; a lone "*" gives an empty label, still
// primary.
Type typeOf(const QString& text)
{
    QString label = text.trimmed();
    const bool primary = label.startsWith(QLatin1Char('*'));
    if (primary)
        label = label.mid(1).trimmed();
    return {label, primary};
}

QString labelled(const QString& kind, const QString& type, const QString& value)
{
    // Both forms fill their places in a single arg() call, so a "%1" inside a value stays as it
    // is. Chained calls would replace it.
    return type.isEmpty() ? QStringLiteral("%1: %2").arg(kind, value)
                          : QStringLiteral("%1 (%2): %3").arg(kind, type, value);
}

} // namespace

std::optional<CsvGroups::Column> CsvGroups::columnOf(const QString& header)
{
    // For "Phone 1 - Value" the captures are "Phone", "1" and "Value". The last one is lazy, so
    // that trailing blanks stay out of it.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(e-?mail|phone|address|im)\\s+(\\d+)\\s*-\\s*(.+?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(header);
    if (!match.hasMatch())
        return std::nullopt;
    // Takes the dash out, so "E-mail" and "Email" are one kind.
    const QString kind = keyOf(match.captured(1));
    const std::pair<const char*, Part> parts[] = {
        {"type", Part::Type},       {"label", Part::Type},
        {"value", Part::Value},     {"formatted", Part::Formatted},
        {"street", Part::Street},   {"extendedaddress", Part::Extended},
        {"pobox", Part::PoBox},     {"city", Part::City},
        {"region", Part::Region},   {"postalcode", Part::PostalCode},
        {"country", Part::Country}, {"service", Part::Service},
    };
    const QString partKey = keyOf(match.captured(3));
    for (const auto& [name, part] : parts) {
        if (partKey == QLatin1String(name)) {
            // The pattern lets four kinds through, so what is none of the first three is an
            // e-mail.
            const Kind k = kind == QLatin1String("phone")     ? Kind::Phone
                           : kind == QLatin1String("address") ? Kind::Address
                           : kind == QLatin1String("im")      ? Kind::Im
                                                              : Kind::Email;
            return Column{k, match.captured(2).toInt(), part};
        }
    }
    return std::nullopt;
}

// The first value of a group creates it, so the columns of a group may stand anywhere in the row.
void CsvGroups::add(const Column& column, const QString& value, const QString& header)
{
    Group& group = groups_[{column.kind, column.number}];
    // Part's value is the index: Group::parts has 11 places for the 11 parts, and a new Part needs
    // one more.
    group.parts[int(column.part)] = value;
    // Kept for applyIms, which counts accounts of other services under this header.
    if (column.part == Part::Value)
        group.valueHeader = header;
}

// The type chooses one column for the whole group. With any other type, such as "Home Fax", column
// stays null and the numbers go to extras under that type.
void CsvGroups::applyPhones(const Group& group, ContactCard& card, QStringList& extras)
{
    const QString type = typeOf(group.parts[int(Part::Type)]).label;
    const QString key = keyOf(type);
    QString* column = nullptr;
    if (key.isEmpty() || key == QLatin1String("home"))
        column = &card.phone;
    else if (key == QLatin1String("work"))
        column = &card.wphone;
    else if (key == QLatin1String("mobile") || key == QLatin1String("cell"))
        column = &card.mphone;
    for (const QString& number : entriesOf(group.parts[int(Part::Value)])) {
        // For "111 ::: 222" of type Home and an empty phone, 111 becomes the phone and 222 the
        // extra "Phone (Home): 222".
        if (column && column->isEmpty())
            *column = number;
        else
            extras << labelled(QStringLiteral("Phone"), type, number);
    }
}

void CsvGroups::applyEmails(const Group& group, ContactCard& card, QStringList& extras)
{
    for (const QString& address : entriesOf(group.parts[int(Part::Value)])) {
        if (card.email.isEmpty())
            card.email = address;
        else if (card.email2.isEmpty())
            card.email2 = address;
        else
            extras << labelled(QStringLiteral("E-mail"), {}, address);
    }
}

void CsvGroups::applyIms(const Group& group, ContactCard& card, QStringList& extras,
                         QMap<QString, int>& unmapped)
{
    const QStringList accounts = entriesOf(group.parts[int(Part::Value)]);
    // Without this return, a service given with no account would leave an entry of count 0 in
    // unmapped.
    if (accounts.isEmpty())
        return;
    if (keyOf(group.parts[int(Part::Service)]) != QLatin1String("icq")) {
        unmapped[group.valueHeader] += int(accounts.size());
        return;
    }
    for (const QString& icq : accounts) {
        if (card.icq.isEmpty())
            card.icq = icq;
        else
            extras << labelled(QStringLiteral("ICQ"), {}, icq);
    }
}

// Entry i of each part belongs to address i. With streets "A ::: B" and the single city "X", the
// first address is A in X and the second is B without a city.
std::vector<CsvGroups::Address> CsvGroups::addressesOf(const Group& group)
{
    // Several addresses of one type stand entry by entry in each part's column.
    std::vector<QStringList> split;
    qsizetype count = 0;
    for (const QString& part : group.parts) {
        // Empty entries are kept here: dropping one would move the later ones to the wrong
        // address.
        split.push_back(part.split(entrySeparator));
        count = std::max(count, split.back().size());
    }
    auto part = [&](Part which, qsizetype i) {
        const QStringList& entries = split[size_t(which)];
        return i < entries.size() ? entries[i] : QString();
    };
    std::vector<Address> addresses;
    for (qsizetype i = 0; i < count; ++i) {
        // The order is that of the columns in applyAddresses, which copies by index.
        QStringList parts{
            ImportedText::joinNonEmpty(
                {part(Part::Street, i), part(Part::Extended, i), part(Part::PoBox, i)},
                QStringLiteral(", ")),
            part(Part::City, i), part(Part::Region, i), part(Part::PostalCode, i),
            part(Part::Country, i)};
        // The formatted address stands for the parts only when there are none.
        if (ImportedText::joinNonEmpty(parts, {}).isEmpty())
            parts[0] = part(Part::Formatted, i);
        // Drops an address with no text, as from a group that has nothing but a type.
        if (!ImportedText::joinNonEmpty(parts, {}).isEmpty())
            addresses.push_back({parts, group.parts[int(Part::Type)]});
    }
    return addresses;
}

void CsvGroups::applyAddresses(const std::vector<Address>& addresses, ContactCard& card,
                               QStringList& extras)
{
    QString* columns[] = {&card.street, &card.city, &card.state, &card.zip, &card.country};
    // Asked once, before anything is written: an address takes the five columns together or none,
    // so parts of two addresses are not mixed.
    const bool free = std::all_of(std::begin(columns), std::end(columns),
                                  [](const QString* column) { return column->isEmpty(); });
    // Primary and home count alike; whichever comes first is chosen.
    auto chosen = std::find_if(addresses.begin(), addresses.end(), [](const Address& address) {
        const Type type = typeOf(address.type);
        return type.primary || keyOf(type.label) == QLatin1String("home");
    });
    if (chosen == addresses.end())
        chosen = addresses.begin();
    for (auto address = addresses.begin(); address != addresses.end(); ++address) {
        if (free && address == chosen) {
            for (int i = 0; i < 5; ++i)
                *columns[i] = address->parts[i];
        } else {
            extras << labelled(QStringLiteral("Address"), typeOf(address->type).label,
                               ImportedText::joinNonEmpty(address->parts, QStringLiteral(", ")));
        }
    }
}

void CsvGroups::applyTo(ContactCard& card, QStringList& extras, QMap<QString, int>& unmapped)
{
    std::vector<Address> addresses;
    // The map is sorted by kind and then by number, so "Phone 2" comes before "Phone 10" wherever
    // the columns stand in the file.
    for (const auto& [key, group] : groups_) {
        switch (key.first) {
        case Kind::Phone:
            applyPhones(group, card, extras);
            break;
        case Kind::Email:
            applyEmails(group, card, extras);
            break;
        case Kind::Im:
            applyIms(group, card, extras, unmapped);
            break;
        case Kind::Address:
            // Addresses are collected over the whole row, because a later group may hold the home
            // or primary one.
            for (Address& address : addressesOf(group))
                addresses.push_back(std::move(address));
            break;
        }
    }
    // Empty cells do not reach add(), so a group left here would lend its old values to the next
    // row.
    groups_.clear();
    applyAddresses(addresses, card, extras);
}

} // namespace quillory
