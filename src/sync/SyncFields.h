// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace quillory {

struct ContactCard;
class Statement;

// The fourteen values of a contact both sides keep: name, phone, work phone, mobile phone, the
// two e-mails, the address's five parts, ICQ, birthday and notes, by their places in the
// lookup's column list (ContactColumn, ColName to ColNotes). Every value is text; the birthday
// is yyyy-MM-dd (a birthday without a year has BirthdayNotation::yearlessYear), empty for none.
// The reminder mark stays out: it is this computer's own.
struct SyncFields
{
    static constexpr int count = 14;

    std::array<QString, count> values;

    // The fields of the row statement stands on, read from its column first on in the order
    // of ContactColumn. A missing text is the empty one, as the card shows it.
    static SyncFields fromRow(const Statement& statement, int first);
    static SyncFields fromCard(const ContactCard& card);
    // The card with these fields and no reminder.
    ContactCard toCard() const;

    // A JSON object keyed by the columns' names; fromJson gives empty fields for anything else.
    QByteArray toJson() const;
    static SyncFields fromJson(const QByteArray& json);

    // The column's name in the book ("wphone").
    static QString column(int field);
    // The field as the user knows it ("work phone").
    static QString label(int field);
    // The field of a label; -1 for none.
    static int fieldOfLabel(const QString& label);

    const QString& name() const { return values[0]; }
    bool isEmpty() const;
    bool operator==(const SyncFields& other) const = default;
};

} // namespace quillory
