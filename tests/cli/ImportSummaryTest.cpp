// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ImportSummary.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace quillory;

namespace {

// Fills only the two fields most rows need and leaves the rest at their defaults, so that their
// clauses stay out of the line.
ImportedContacts readWith(std::vector<int> nameless, QMap<QString, int> unmapped = {})
{
    ImportedContacts read;
    read.namelessLines = std::move(nameless);
    read.unmapped = std::move(unmapped);
    return read;
}

// One line, each clause told from the next: the lines a clause names stand in brackets, so
// that their commas are never read as the ones between clauses.
TEST(ImportSummaryTest, ClausesStandApart)
{
    ImportedContacts everything = readWith({7}, {{"ORG", 2}});
    everything.skippedLines = {12, 4};
    everything.windows1252Lines = {3};
    everything.contacts.resize(1);
    everything.contacts[0].yearless = true;
    ContactImport::Counts counted;
    counted.added = 1;
    counted.replaced = 2;
    counted.skipped = 3;
    // Counted apart from the 3 skipped above: these two lines get a clause of their own.
    counted.repeatedLines = {30, 41};
    std::vector<int> many;
    // Makes 10, 20, ... 120. The text gives the full count of 12 but names only the first ten
    // lines, then "...".
    for (int line = 1; line <= 12; ++line)
        many.push_back(line * 10);
    const struct
    {
        const char* what;
        // The imported number comes from here and not from the contacts read: the first row says 2
        // with no contact in its read. A zero drops its clause, except that "Imported 0 contacts"
        // stays.
        ContactImport::Counts counts;
        // The values without a column are added up over their names, so ORG 2 and PHOTO 1 give "3
        // values".
        ImportedContacts read;
        // Chooses the word for a nameless entry: "row" when true, "card" when false.
        bool csv;
        const char* expected;
    } cases[] = {
        {"cards without a name, then values without a column",
         {2, 0, 0, {}},
         readWith({1, 6, 13}, {{"ORG", 2}, {"PHOTO", 1}}),
         false,
         "Imported 2 contacts, 3 cards without a name (lines 1, 6, 13), 3 values with no column "
         "not imported (ORG, PHOTO)"},
        {"a row without a name",
         {1, 0, 0, {}},
         readWith({5}),
         true,
         "Imported 1 contact, 1 row without a name (line 5)"},
        {"every clause", counted, everything, false,
         "Imported 1 contact, replaced 2 already in the book, skipped 3 already in the book, "
         "2 repeats of a name earlier in the file left out (lines 30, 41), 1 card without a name "
         "(line 7), skipped 2 lines that are no vCard property (lines 4, 12), 1 value not in "
         "UTF-8 read as Windows-1252 (line 3), 1 birthday without a year stored with the year "
         "1904, 2 values with no column not imported (ORG)"},
        {"more lines than are shown",
         {0, 0, 0, {}},
         readWith(many),
         false,
         "Imported 0 contacts, 12 cards without a name (lines 10, 20, 30, 40, 50, 60, 70, 80, 90, "
         "100, ...)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ImportSummary::text(c.counts, c.read, c.csv), QString::fromUtf8(c.expected));
    }
}

} // namespace
