#include "fuzz/CsvReaderRoundTrip.h"

#include "fuzz/CardDifference.h"
#include "fuzz/MemoryBook.h"
#include "transfer/CsvReader.h"
#include "transfer/TransferError.h"

#include <vector>

namespace quillory::fuzz {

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
    static MemoryBook book;
    book.clear();
    for (const ImportedContact& contact : first.contacts)
        book.add(contact.card);
    const QByteArray exported = book.exportCsv();
    if (first.contacts.empty())
        return exported.isEmpty() ? QString() : QStringLiteral("an empty book wrote a file");

    // The export drops NUL on purpose (the program's file reader refuses a file holding a zero
    // byte before this reader sees it), so the cards compare without NUL, and a name of NULs
    // alone is no name in the export: that line is read back as one without a name.
    std::vector<ContactCard> expected;
    for (const ImportedContact& contact : first.contacts) {
        expected.push_back(withoutNul(contact.card));
        if (expected.back().name.isEmpty())
            expected.pop_back();
    }

    ImportedContacts second;
    try {
        second = CsvReader::read(exported);
    } catch (const std::exception& e) {
        return QStringLiteral("the reader refuses what the Export command wrote: ") +
               QString::fromUtf8(e.what());
    }
    if (second.contacts.size() != expected.size())
        return QStringLiteral("%1 contacts read, exported, read back as %2")
            .arg(expected.size())
            .arg(second.contacts.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const QString difference = cardDifference(expected[i], second.contacts[i].card);
        if (!difference.isEmpty())
            return QStringLiteral("contact %1, exported and read again: %2").arg(i).arg(difference);
    }
    return {};
}

} // namespace quillory::fuzz
