#pragma once

#include "store/ContactCard.h"

#include <QString>

namespace quillory::fuzz {

// The first column in which two cards differ, with both values; empty when they are the same.
// A line break counts the same whether written CR LF, CR or LF.
QString cardDifference(const ContactCard& first, const ContactCard& second);

// The card with the NUL characters of its texts dropped, as the CSV export drops them so that the
// file stays valid text.
ContactCard withoutNul(ContactCard card);

} // namespace quillory::fuzz
