#pragma once

#include "transfer/ImportedContact.h"

#include <QMap>
#include <vector>

namespace quillory {

// The longest value a reader takes into a column, in characters: far beyond any real name,
// address or note, and small enough that the card and the list still show it at once. A file
// with a longer one (a 50 MB note) is refused rather than cut.
inline constexpr qsizetype maxValueLength = 1 << 20;

// Everything a reader took from one file.
struct ImportedContacts
{
    std::vector<ImportedContact> contacts;
    // Where the cards or rows without a name begin; they are not imported.
    std::vector<int> namelessLines;
    // Properties (vCard) or columns (CSV) that have no place on the card, with how many values
    // of each were left out.
    QMap<QString, int> unmapped;
};

} // namespace quillory
