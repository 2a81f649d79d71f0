#pragma once

#include <QString>

namespace quillory {
struct ContactCard;
}

namespace quillory::fuzz {

// The first column in which two cards differ, with both values; empty when they are the same.
// A line break counts the same whether written CR LF, CR or LF.
QString cardDifference(const ContactCard& first, const ContactCard& second);

} // namespace quillory::fuzz
