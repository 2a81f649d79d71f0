// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/CsvReaderRoundTrip.h"

#include "fuzz/CardDifference.h"
#include "fuzz/MemoryBook.h"
#include "transfer/CsvReader.h"
#include "transfer/TransferError.h"

namespace quillory::fuzz {

// Reads the input as CSV, checks each card, stores the cards in a book, exports it and reads the
// export again. A TransferError on the first read ends the check as a success, but on the second
// read it is a failure, since the program wrote that file itself. Cards are then compared by
// position, so the export has to keep the order in which they were added.
QString csvReaderRoundTrip(QByteArrayView input)
{
    ImportedContacts first;
    try {
        first = CsvReader::read(input.toByteArray());
    } catch (const TransferError&) {
        return {}; // refused with a message naming the line: what bad input must get
    } catch (const std::exception& e) {
        return QStringLiteral("the reader threw something other than TransferError: ") +
               QString::fromUtf8(e.what());
    }
    // Checked before anything is stored, so a bad value is blamed on the first read and not on the
    // export.
    for (size_t i = 0; i < first.contacts.size(); ++i) {
        const QString unstorable = unstorableColumn(first.contacts[i].card);
        if (!unstorable.isEmpty())
            return QStringLiteral("contact %1 as read: %2").arg(i).arg(unstorable);
    }
    // The book outlives the call, so contacts of the previous input must be cleared out first.
    static MemoryBook book;
    book.clear();
    for (const ImportedContact& contact : first.contacts)
        book.add(contact.card);
    const QByteArray exported = book.exportCsv();
    if (first.contacts.empty())
        return exported.isEmpty() ? QString() : QStringLiteral("an empty book wrote a file");

    ImportedContacts second;
    try {
        second = CsvReader::read(exported);
    } catch (const std::exception& e) {
        return QStringLiteral("the reader refuses what the Export command wrote: ") +
               QString::fromUtf8(e.what());
    }
    // Equal counts make each index below valid in both lists.
    if (second.contacts.size() != first.contacts.size())
        return QStringLiteral("%1 contacts read, exported, read back as %2")
            .arg(first.contacts.size())
            .arg(second.contacts.size());
    for (size_t i = 0; i < first.contacts.size(); ++i) {
        const QString difference = cardDifference(first.contacts[i].card, second.contacts[i].card);
        if (!difference.isEmpty())
            return QStringLiteral("contact %1, exported and read again: %2").arg(i).arg(difference);
    }
    return {};
}

} // namespace quillory::fuzz
