// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/ContactImport.h"
#include "transfer/ImportedContacts.h"

#include <QString>

namespace quillory {

// The one line an import ends with: "Imported 118 contacts, skipped 3 already in the book,
// 1 card without a name (line 412)", with the repeats of a name within the file, the lines
// passed over, the values read as Windows-1252, the birthdays stored without a year and the
// values left out for want of a column when there are any. Clauses are separated by commas;
// the lines each names stand in brackets.
class ImportSummary final
{
public:
    static QString text(const ContactImport::Counts& counts, const ImportedContacts& read,
                        bool csv);
};

} // namespace quillory
