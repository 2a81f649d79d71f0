#pragma once

#include <QString>

namespace quillory {

// What a CSV file's column holds, told by its name in the header row: the program's own
// column names (as its Export command writes them) and the names common address books and
// spreadsheets use, in any case, with blanks, dashes and the like ignored ("E-mail Address" is
// email, "Mobile Phone" mphone). Values beyond ContactColumn's name to notes.
class CsvColumns final
{
public:
    enum Extra
    {
        FirstName = 100,
        MiddleName,
        LastName,
        Unknown = -1
    };

    // A ContactColumn from ColName to ColNotes, an Extra for a part of the name, or Unknown.
    static int targetOf(const QString& header);
};

} // namespace quillory
