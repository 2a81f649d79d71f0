// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ExportCommand.h"

#include "cli/ConsoleOutput.h"
#include "listing/ContactCsvRows.h"
#include "store/AtomicFile.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "transfer/TransferError.h"
#include "transfer/VCardExport.h"

namespace quillory {

namespace {

// Exports the contact book to a vCard or CSV file, chosen by the ending of the file's name. run()
// checks the name and the version before the book is opened, then writes vCard itself or leaves
// CSV to exportCsv(). Both show progress through a callback and finish with a summary and 0 or an
// error and 1. The vCard path learns of failure from a TransferError, the CSV path from a DbError
// or a false result of writing.
QString exported(int count, const QString& file, const QString& format)
{
    // The three strings go into one arg() call, so a "%3" inside the file name is not taken for a
    // place marker.
    return QStringLiteral("Exported %1 %2 to %3 (%4)")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("contact") : QStringLiteral("contacts"), file, format);
}

QString nothingToExport(const QString& file)
{
    return QStringLiteral("Exported 0 contacts: the book is empty, %1 was not written").arg(file);
}

} // namespace

int ExportCommand::run(const QString& file, const QString& vcardVersion)
{
    ConsoleOutput console;
    // The text after the last dot in lower case: "my.book.VCF" gives "vcf". A name without a dot
    // comes back whole, so a file named just "csv" counts as CSV.
    const QString suffix = file.section(QLatin1Char('.'), -1).toLower();
    const bool csv = suffix == QLatin1String("csv");
    if (!csv && suffix != QLatin1String("vcf") && suffix != QLatin1String("vcard"))
        return console.error(QStringLiteral("cannot tell which kind of file %1 is to be: name "
                                            "it FILE.vcf for vCard or FILE.csv for CSV")
                                 .arg(file));
    if (csv && !vcardVersion.isEmpty())
        return console.error(QStringLiteral("--vcard-version goes with a .vcf file"));
    if (csv)
        return exportCsv(file);
    // Empty means the option was not given and leads to 4.0. The comparison is exact, so "3" is
    // refused.
    if (!vcardVersion.isEmpty() && vcardVersion != QLatin1String("3.0") &&
        vcardVersion != QLatin1String("4.0"))
        return console.error(QStringLiteral("vCard version %1 is not one this program writes: "
                                            "give 4.0 or 3.0")
                                 .arg(vcardVersion));
    const bool v3 = vcardVersion == QLatin1String("3.0");
    try {
        const int count =
            VCardExport(bookPath_, v3 ? VCardWriter::Version::V3_0 : VCardWriter::Version::V4_0)
                .write(file, [&](int done, int total) {
                    console.progress(
                        QStringLiteral("Exporting contacts: %1 of %2").arg(done).arg(total));
                });
        console.summary(
            count == 0 ? nothingToExport(file)
                       : exported(count, file,
                                  v3 ? QStringLiteral("vCard 3.0") : QStringLiteral("vCard 4.0")));
        return 0;
    } catch (const TransferError& error) {
        return console.error(QStringLiteral("cannot export: %1").arg(error.message()));
    }
}

int ExportCommand::exportCsv(const QString& file)
{
    ConsoleOutput console;
    try {
        // Declared before the rows that are built on it, so it is destroyed after them.
        const auto database = Database::open(bookPath_);
        ContactCsvRows rows(*database);
        if (rows.empty()) {
            console.summary(nothingToExport(file));
            return 0;
        }
        AtomicFile out(file);
        // The steps run in order and stop at the first that fails, so commit() is reached only
        // when the file was opened and the rows were written.
        const bool written = out.openForWriting() && rows.write(out, [&](int done) {
            console.progress(
                QStringLiteral("Exporting contacts: %1 of %2").arg(done).arg(rows.rows()));
            return true;
        }) && out.commit();
        if (!written)
            return console.error(
                QStringLiteral("cannot export: cannot write %1: %2").arg(file, out.failure()));
        console.summary(exported(rows.rows(), file, QStringLiteral("CSV")));
        return 0;
    } catch (const DbError& error) {
        return console.error(QStringLiteral("cannot export: cannot read the contact book %1: %2")
                                 .arg(bookPath_, QString::fromUtf8(error.what())));
    }
}

} // namespace quillory
