// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// What a CSV file's column holds, told by its name in the header row: the program's own
// column names (as its Export command writes them) and the names common address books and
// spreadsheets use, in any case, with blanks, dashes and the like ignored ("E-mail Address" is
// email, "Mobile Phone" mphone). Values beyond ContactColumn's name to notes. Google's numbered
// columns ("Phone 1 - Value") are CsvGroups'.
class CsvColumns final
{
public:
    enum Extra
    {
        // The parts of the name, in the order they are joined.
        NamePrefix = 100,
        FirstName,
        MiddleName,
        LastName,
        NameSuffix,
        // Thunderbird's birthday in three columns.
        BirthYear,
        BirthMonth,
        BirthDay,
        // A second street line ("Home Address 2"), joined to the street.
        Street2,
        // Numbers that are no phone to call, kept in the notes.
        Fax,
        HomeFax,
        WorkFax,
        Pager,
        // The work address, kept in the notes.
        WorkStreet,
        WorkStreet2,
        WorkCity,
        WorkState,
        WorkZip,
        WorkCountry,
        Unknown = -1
    };

    // A ContactColumn from ColName to ColNotes, an Extra, or Unknown.
    static int targetOf(const QString& header);
};

} // namespace quillory
