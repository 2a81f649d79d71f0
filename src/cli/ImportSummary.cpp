// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ImportSummary.h"

#include "transfer/BirthdayNotation.h"

#include <QStringList>
#include <algorithm>

namespace quillory {

namespace {

// Lines beyond these are left out of the summary, so it stays one line.
constexpr size_t linesShown = 10;

QString counted(qsizetype count, const QString& one, const QString& many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

// "(line 4)", "(lines 4, 9, 12)": in brackets, so that the commas between the numbers are
// never taken for those between the clauses.
QString lineList(std::vector<int> lines)
{
    std::sort(lines.begin(), lines.end());
    QStringList numbers;
    for (size_t i = 0; i < lines.size() && i < linesShown; ++i)
        numbers << QString::number(lines[i]);
    if (lines.size() > linesShown)
        numbers << QStringLiteral("...");
    return (lines.size() == 1 ? QStringLiteral(" (line ") : QStringLiteral(" (lines ")) +
           numbers.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The clause for some lines of the file, when there are any.
void addLines(QStringList& parts, const std::vector<int>& lines, const QString& one,
              const QString& many)
{
    if (!lines.empty())
        parts << counted(qsizetype(lines.size()), one, many) + lineList(lines);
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
    addLines(parts, counts.repeatedLines,
             QStringLiteral("repeat of a name earlier in the file left out"),
             QStringLiteral("repeats of a name earlier in the file left out"));
    addLines(parts, read.namelessLines,
             csv ? QStringLiteral("row without a name") : QStringLiteral("card without a name"),
             csv ? QStringLiteral("rows without a name") : QStringLiteral("cards without a name"));
    if (!read.skippedLines.empty())
        parts << QStringLiteral("skipped ") +
                     counted(qsizetype(read.skippedLines.size()),
                             QStringLiteral("line that is no vCard property"),
                             QStringLiteral("lines that are no vCard property")) +
                     lineList(read.skippedLines);
    addLines(parts, read.windows1252Lines,
             QStringLiteral("value not in UTF-8 read as Windows-1252"),
             QStringLiteral("values not in UTF-8 read as Windows-1252"));
    const qsizetype yearless = read.yearlessCount();
    if (yearless > 0) {
        parts << counted(yearless, QStringLiteral("birthday without a year"),
                         QStringLiteral("birthdays without a year")) +
                     QStringLiteral(" stored with the year %1").arg(BirthdayNotation::yearlessYear);
    }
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
