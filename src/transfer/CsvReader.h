// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/CsvGroups.h"
#include "transfer/ImportedContacts.h"

#include <QByteArrayList>
#include <QStringList>
#include <optional>
#include <vector>

namespace quillory {

// Reads a CSV file whose first line names its columns, in any order (CsvColumns): the
// program's own export and the files of other address books and spreadsheets. Separated by
// commas, semicolons or tabs (whichever the header row uses), UTF-8 (ContactFileReader drops
// the file's byte-order mark; one at the start of a value is kept as text). A value the export
// guarded against spreadsheets with a leading apostrophe ('=...) is read without it;
// line breaks inside a value are read as LF. Thunderbird's birthday in three columns (Birth Year,
// Birth Month, Birth Day) is one birthday, without a year when its year is empty. Fax and pager
// numbers and a work address have no column: they go into the notes with their label, as the
// vCard reader puts them. Google's numbered columns are read by CsvGroups.
// Throws TransferError naming the line for a file that is not whole: no column for the name,
// a quoted value that never ends, more values than columns, text that is not UTF-8, a
// birthday that is no date.
// Given a sink, hands it the contacts in batches as it reads, the last batch only once the whole
// file was read without a fault; the contacts of the result are then empty.
class CsvReader final
{
public:
    static ImportedContacts read(const QByteArray& bytes, const ContactSink& sink = {});

private:
    CsvReader(const QByteArrayList& header, int line, ImportedContacts& into);
    void readRow(const QByteArrayList& fields, int line);
    static void readBirthday(const QString& value, int line, ImportedContact& contact);
    // Birth Year, Birth Month and Birth Day as one birthday, where there is a month and a day.
    void readBirthdayParts(const QString parts[3], const QString names[3], int line,
                           ImportedContact& contact);

    ImportedContacts& into_;
    QStringList names_;
    std::vector<int> targets_;
    // Google's numbered columns by place; unset for any other column.
    std::vector<std::optional<CsvGroups::Column>> groups_;
    CsvGroups rowGroups_;
};

} // namespace quillory
