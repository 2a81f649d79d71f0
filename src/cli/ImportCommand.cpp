// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ImportCommand.h"

#include "cli/ConsoleOutput.h"
#include "cli/ImportSummary.h"
#include "transfer/ContactFileReader.h"
#include "transfer/ContactImport.h"
#include "transfer/TransferError.h"

namespace quillory {

int ImportCommand::run(const QString& file, bool replace)
{
    ConsoleOutput console;
    try {
        console.progress(QStringLiteral("Reading %1").arg(file));
        ContactFileReader::Kind kind = ContactFileReader::Kind::VCard;
        const ImportedContacts read = ContactFileReader::read(file, &kind);
        const int total = int(read.contacts.size());
        const ContactImport::Counts counts =
            ContactImport(bookPath_, replace).write(read.contacts, [&](int done) {
                console.progress(
                    QStringLiteral("Importing contacts: %1 of %2").arg(done).arg(total));
            });
        console.summary(ImportSummary::text(counts, read, kind == ContactFileReader::Kind::Csv));
        return 0;
    } catch (const TransferError& error) {
        const QString where =
            error.line() > 0 ? QStringLiteral("line %1: ").arg(error.line()) : QString();
        return console.error(
            QStringLiteral("cannot import %1: %2%3").arg(file, where, error.message()));
    } catch (const std::bad_alloc&) {
        return console.error(
            QStringLiteral("cannot import %1: it is too large to read into memory").arg(file));
    }
}

} // namespace quillory
