// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace quillory {

struct SyncFields;

// The vCard text an upload sends. A card the server has is edited in place: only the values
// that differ from what the text holds (ServerCard) are replaced, and every other line,
// parameter, group and line end stays as it is. A value made empty removes its property (a name
// keeps an empty FN); a new value adds a property, as VCardWriter writes it, before END:VCARD.
// A changed name rewrites N as well (family name the last word, as new cards have it).
class VCardPatch final
{
public:
    // Throws TransferError when the text holds a value not valid in its charset.
    static QByteArray apply(const QByteArray& vcard, const SyncFields& wanted);
    // A new card: vCard 4.0 or 3.0 as VCardWriter writes it, with a UID line.
    static QByteArray newCard(const SyncFields& fields, const QString& uid, bool version4);
};

} // namespace quillory
