#pragma once

#include "transfer/ImportedContact.h"

#include <QMap>
#include <vector>

namespace quillory {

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
