// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/ImportedContact.h"
#include "transfer/VCardValue.h"

#include <QHash>
#include <QStringList>

namespace quillory {

struct ImportedContacts;
struct VCardProperty;

// Turns the properties of one card into a contact: FN (else N joined) the name; TEL cell the
// mobile phone, work the work phone, home, voice or untyped the phone; the first two EMAILs;
// the first home or preferred ADR (else the first); an ICQ number from IMPP or X-ICQ; BDAY;
// NOTE. A phone, address or e-mail beyond its column goes into the notes rather than being
// lost, and so does a number typed fax, pager, modem or BBS, which is no phone to call, and a
// number with a label of its own (item1.TEL with item1.X-ABLabel:Assistant) and no type of a
// column: the label names it there. Other properties are counted as left out.
class VCardMapping final
{
public:
    VCardMapping(bool version21, ImportedContacts& into) : version21_(version21), into_(into) {}

    // Labels first (X-ABLABEL), as a label may follow the property it names.
    void addLabel(const VCardProperty& property);
    void add(const VCardProperty& property);
    // Ends the card that began on cardLine: its contact, or its line when it has no name. One
    // mapping serves one card.
    void finish(int cardLine);

private:
    void addPhone(const VCardProperty& property);
    void addEmail(const VCardProperty& property);
    void addAddress(const VCardProperty& property);
    void addBirthday(const VCardProperty& property);
    bool addIcq(const VCardProperty& property);
    void leaveOut(const VCardProperty& property);
    // A value for the notes: "Label: value" when its group has a label, else
    // "Kind (types): value".
    QString noted(const VCardProperty& property, const QString& kind, const QByteArray& types,
                  const QString& text) const;
    // The value decoded; throws TransferError for one too long for a column.
    VCardValue value(const VCardProperty& property);
    // The parts of a structured value (N, ADR), each without line breaks around it.
    QStringList components(const VCardProperty& property);
    QString labelOf(const VCardProperty& property) const;

    bool version21_;
    ImportedContacts& into_;
    ImportedContact contact_;
    QString formattedName_;
    QString structuredName_;
    QStringList address_;
    bool addressPreferred_ = false;
    QStringList notes_;
    QStringList extras_;
    QHash<QByteArray, QString> labels_;
};

} // namespace quillory
