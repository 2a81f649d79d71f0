// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

namespace quillory::fuzz {

// Contacts of any content, exported as the Export command writes them, then read back twice.
// A strict outside reader (RFC 4180) finds a header and one record per contact, fourteen
// fields each, and every value that is well-formed UTF-8 without NUL as stored; a value
// opening with a character that makes a spreadsheet run it as a formula may come back behind
// an apostrophe. The program's own CSV reader, given the same file, reads the same contacts
// with the same values (less such an apostrophe, line breaks as LF) whenever every value was
// well-formed text.
//
// The input is the contacts: records split by 0x1E, fields (name to notes) by 0x1F; a field
// left out is no value at all. A birthday that is not a date is stored as none, as the book's
// table allows no other.
QString csvWriterReadBack(QByteArrayView input);

} // namespace quillory::fuzz
