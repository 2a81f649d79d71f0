#pragma once

#include "transfer/ImportedContacts.h"

#include <QByteArray>

namespace quillory {

// Reads every card of a vCard file, versions 2.1, 3.0 and 4.0 (VCardMapping gives the columns).
// Throws TransferError naming the line for a file that is not whole: a line that is no
// property, a card without END:VCARD, text outside a card, text not valid in its charset.
class VCardReader final
{
public:
    static ImportedContacts read(const QByteArray& bytes);
};

} // namespace quillory
