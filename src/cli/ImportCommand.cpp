// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ImportCommand.h"

#include "cli/ConsoleOutput.h"
#include "cli/ImportSummary.h"
#include "transfer/ContactFileImport.h"
#include "transfer/TransferError.h"

namespace quillory {

// Imports a vCard or CSV file into the book and reports the result. ContactFileImport does the
// work and calls back with its progress; its outcome becomes the summary and 0, an exception
// becomes an error and 1.
int ImportCommand::run(const QString& file, bool replace)
{
    ConsoleOutput console;
    try {
        console.progress(QStringLiteral("Reading %1").arg(file));
        const ContactFileImport::Outcome outcome =
            ContactFileImport(bookPath_, replace).run(file, [&](int done, int total) {
                // While the file is still being read, how many it holds is not known yet.
                if (total > 0)
                    console.progress(
                        QStringLiteral("Importing contacts: %1 of %2").arg(done).arg(total));
            });
        console.summary(ImportSummary::text(outcome.counts, outcome.read,
                                            outcome.kind == ContactFileReader::Kind::Csv));
        return 0;
    } catch (const TransferError& error) {
        const QString where =
            error.line() > 0 ? QStringLiteral("line %1: ").arg(error.line()) : QString();
        return console.error(
            QStringLiteral("cannot import %1: %2%3").arg(file, where, error.message()));
    } catch (const std::bad_alloc&) {
        // Running out of memory ends with a message and status 1 like other failures; uncaught,
        // the exception would end the process.
        return console.error(
            QStringLiteral("cannot import %1: it is too large to read into memory").arg(file));
    }
}

} // namespace quillory
