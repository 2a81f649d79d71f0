/*
 * Turns the result of an import into one line for the user. The number of added contacts comes
 * first, and each further remark joins the list only when there is something to report. The
 * remarks draw on two sources: the counts of what was done to the book, and what the reader noted
 * about the file. Joining with commas comes last, so a remark can be added or dropped without
 * touching the others.
 */
#include "app/ImportSummary.h"

#include "transfer/BirthdayText.h"

#include <QStringList>
#include <algorithm>

namespace quillory {

namespace {

// Lines beyond these are left out of the summary, so it stays one line.
constexpr size_t linesShown = 10;

// Only 1 takes the singular, so zero reads "0 contacts".
QString counted(qsizetype count, const QString& one, const QString& many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

// Twelve lines give the first ten numbers and then "...", while exactly ten are listed without it.
// The caller passes a list with at least one entry, as an empty one would leave the word "lines "
// with nothing after it.
QString lineList(const std::vector<int>& lines)
{
    QStringList numbers;
    for (size_t i = 0; i < lines.size() && i < linesShown; ++i)
        numbers << QString::number(lines[i]);
    if (lines.size() > linesShown)
        numbers << QStringLiteral("...");
    return (lines.size() == 1 ? QStringLiteral("line ") : QStringLiteral("lines ")) +
           numbers.join(QStringLiteral(", "));
}

} // namespace

QString ImportSummary::text(const ContactImport::Counts& counts, const ImportedContacts& read,
                            bool csv)
{
    QStringList parts{QStringLiteral("Imported ") +
                      counted(counts.added, QStringLiteral("contact"), QStringLiteral("contacts"))};
    if (counts.replaced > 0)
        parts << QStringLiteral("replaced %1 already in the book").arg(counts.replaced);
    if (counts.skipped > 0)
        parts << QStringLiteral("skipped %1 already in the book").arg(counts.skipped);
    if (!read.namelessLines.empty()) {
        parts << counted(qsizetype(read.namelessLines.size()),
                         csv ? QStringLiteral("row without a name")
                             : QStringLiteral("card without a name"),
                         csv ? QStringLiteral("rows without a name")
                             : QStringLiteral("cards without a name")) +
                     QStringLiteral(": ") + lineList(read.namelessLines);
    }
    const auto yearless = std::count_if(read.contacts.begin(), read.contacts.end(),
                                        [](const ImportedContact& c) { return c.yearless; });
    if (yearless > 0) {
        parts << counted(yearless, QStringLiteral("birthday without a year"),
                         QStringLiteral("birthdays without a year")) +
                     QStringLiteral(" stored with the year %1").arg(BirthdayText::yearlessYear);
    }
    // Iterating the map yields its counts, not its keys. Two fields with counts 2 and 3 give "5
    // values", followed by both field names in the brackets.
    if (!read.unmapped.isEmpty()) {
        int values = 0;
        for (const int count : read.unmapped)
            values += count;
        parts << counted(values, QStringLiteral("value"), QStringLiteral("values")) +
                     QStringLiteral(" with no column not imported (%1)")
                         .arg(read.unmapped.keys().join(QStringLiteral(", ")));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace quillory
