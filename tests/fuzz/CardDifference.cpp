// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/CardDifference.h"

#include "store/ContactCard.h"

#include <utility>

namespace quillory::fuzz {

namespace {

// The card keeps a line break as LF; a file's CR LF or lone CR may be read as one.
QString lineBreaksAsLf(QString text)
{
    // The pair must go first: "a\r\nb" becomes "a\nb", whereas replacing the lone CR first would
    // leave two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Both checks below walk this table, so its order decides which column is reported first. The
// birthday and the reminder mark are not text and are compared separately.
const std::pair<const char*, QString ContactCard::*> texts[] = {
    {"name", &ContactCard::name},       {"phone", &ContactCard::phone},
    {"wphone", &ContactCard::wphone},   {"mphone", &ContactCard::mphone},
    {"email", &ContactCard::email},     {"email2", &ContactCard::email2},
    {"street", &ContactCard::street},   {"city", &ContactCard::city},
    {"state", &ContactCard::state},     {"zip", &ContactCard::zip},
    {"country", &ContactCard::country}, {"icq", &ContactCard::icq},
    {"notes", &ContactCard::notes},
};

} // namespace

QString unstorableColumn(const ContactCard& card)
{
    for (const auto& [column, text] : texts) {
        const QString& value = card.*text;
        const QString name = QLatin1String(column);
        if (value.contains(QChar(0)))
            return name + QStringLiteral(" holds a NUL");
        // An e followed by a combining acute accent composes to the single character é, so the
        // two-character spelling is reported.
        if (value != value.normalized(QString::NormalizationForm_C))
            return name + QStringLiteral(" \"%1\" is not in NFC").arg(value);
        const bool notes = text == &ContactCard::notes;
        auto lineBreak = [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); };
        // The emptiness test must come before front() and back(), which need at least one
        // character.
        if (!notes && !value.isEmpty() && (lineBreak(value.front()) || lineBreak(value.back())))
            return name + QStringLiteral(" \"%1\" begins or ends with a line break").arg(value);
    }
    return {};
}

QString cardDifference(const ContactCard& first, const ContactCard& second)
{
    // Only the comparison evens out line breaks; the message quotes both values as they are.
    for (const auto& [column, text] : texts) {
        if (lineBreaksAsLf(first.*text) != lineBreaksAsLf(second.*text))
            return QStringLiteral("%1 \"%2\" became \"%3\"")
                .arg(QLatin1String(column), first.*text, second.*text);
    }
    // Two cards without a birthday compare equal, and a missing date shows as empty text in the
    // message.
    if (first.birthday != second.birthday)
        return QStringLiteral("bday %1 became %2")
            .arg(first.birthday.toString(Qt::ISODate), second.birthday.toString(Qt::ISODate));
    if (first.remind != second.remind)
        return QStringLiteral("the reminder mark changed");
    return {};
}

} // namespace quillory::fuzz
