// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/ContactCard.h"

#include <QString>

namespace quillory::fuzz {

// The first column in which two cards differ, with both values; empty when they are the same.
// A line break counts the same whether written CR LF, CR or LF.
QString cardDifference(const ContactCard& first, const ContactCard& second);

// What a reader must never store, in the first column that breaks it; empty when none does:
// a NUL character, text not in Unicode's composed form NFC, a line break at the start or end
// of any column but the notes.
QString unstorableColumn(const ContactCard& card);

} // namespace quillory::fuzz
