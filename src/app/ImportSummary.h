#pragma once

#include "transfer/ContactImport.h"
#include "transfer/ImportedContacts.h"

#include <QString>

namespace quillory {

// The one line an import ends with: "Imported 118 contacts, skipped 3 already in the book,
// 1 card without a name: line 412", with the birthdays stored without a year and the values
// left out for want of a column when there are any.
class ImportSummary final
{
public:
    static QString text(const ContactImport::Counts& counts, const ImportedContacts& read,
                        bool csv);
};

} // namespace quillory
