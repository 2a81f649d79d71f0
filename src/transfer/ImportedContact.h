// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/ContactCard.h"

namespace quillory {

// One contact read from a vCard or CSV file, as the card would store it.
struct ImportedContact
{
    ContactCard card;
    // The line of the file where its card or row begins.
    int line = 0;
    // The file gave the birthday's month and day only; the card holds them with yearlessYear.
    bool yearless = false;
};

} // namespace quillory
