// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/ImportedContacts.h"

#include <QByteArray>

namespace quillory {

// Reads every card of a vCard file, versions 2.1, 3.0 and 4.0 (VCardMapping gives the columns).
// A line inside a card that is no property (a bare FN, the rest of a value some program broke
// over two lines) is passed over and its line kept; the rest of the card is read.
// Throws TransferError naming the line for a file that is not whole: a card without
// END:VCARD, text outside a card, text not valid in its charset.
// Given a sink, hands it the contacts in batches as it reads, the last batch only once the whole
// file was read without a fault; the contacts of the result are then empty.
class VCardReader final
{
public:
    static ImportedContacts read(const QByteArray& bytes, const ContactSink& sink = {});
};

} // namespace quillory
