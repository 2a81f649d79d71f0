#pragma once

#include "transfer/ImportedContacts.h"

#include <QByteArrayList>
#include <QStringList>
#include <vector>

namespace quillory {

// Reads a CSV file whose first line names its columns, in any order (CsvColumns): the
// program's own export and the files of other address books and spreadsheets. Separated by
// commas, semicolons or tabs (whichever the header row uses), UTF-8 (ContactFileReader drops
// the file's byte-order mark; one at the start of a value is kept as text). A value the export
// guarded against spreadsheets with a leading apostrophe ('=...) is read without it;
// line breaks inside a value are read as LF.
// Throws TransferError naming the line for a file that is not whole: no column for the name,
// a quoted value that never ends, more values than columns, text that is not UTF-8, a
// birthday that is no date.
class CsvReader final
{
public:
    static ImportedContacts read(const QByteArray& bytes);

private:
    CsvReader(const QByteArrayList& header, int line, ImportedContacts& into);
    void readRow(const QByteArrayList& fields, int line);
    static void readBirthday(const QString& value, int line, ImportedContact& contact);

    ImportedContacts& into_;
    QStringList names_;
    std::vector<int> targets_;
};

} // namespace quillory
