// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/ContactCard.h"

namespace quillory {

// Throws TransferError when a column of the contact read from the card or row that begins on
// line holds more than maxValueLength characters. Each value a reader takes is checked on its
// own; this checks what they become together: NOTE lines joined into the notes with the
// phones, e-mails and addresses that have no column left, a name joined from its parts.
void requireColumnsFit(const ContactCard& card, int line);

} // namespace quillory
