// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/VCardRoundTrip.h"

#include "fuzz/CardDifference.h"
#include "transfer/TransferError.h"
#include "transfer/VCardReader.h"
#include "transfer/VCardWriter.h"

namespace quillory::fuzz {

// Reads the input, checks each card against what may be stored, then for each of two vCard
// versions writes all the cards, reads them back and compares them one by one. The result is empty
// when the property holds and otherwise describes the first failure. Both versions are written
// from the first reading, so a loss in one cannot carry over into the other.
QString vcardRoundTrip(QByteArrayView input)
{
    ImportedContacts first;
    try {
        first = VCardReader::read(input.toByteArray());
    } catch (const TransferError&) {
        return {}; // refused with a message naming the line: what bad input must get
    } catch (const std::exception& e) {
        return QStringLiteral("the reader threw something other than TransferError: ") +
               QString::fromUtf8(e.what());
    }
    // Checked before anything is written, so that a value the reader should not have let in is
    // reported as such and not as a difference after the round trip.
    for (size_t i = 0; i < first.contacts.size(); ++i) {
        const QString unstorable = unstorableColumn(first.contacts[i].card);
        if (!unstorable.isEmpty())
            return QStringLiteral("card %1 as read: %2").arg(i).arg(unstorable);
    }
    for (const auto version : {VCardWriter::Version::V4_0, VCardWriter::Version::V3_0}) {
        const QString versionName =
            version == VCardWriter::Version::V4_0 ? QStringLiteral("4.0") : QStringLiteral("3.0");
        QByteArray written;
        const VCardWriter writer(version);
        for (const ImportedContact& contact : first.contacts)
            writer.append(contact.card, written);
        ImportedContacts second;
        try {
            second = VCardReader::read(written);
        } catch (const std::exception& e) {
            // A TransferError is a failure here too: the input may be refused, the writer's own
            // output may not.
            return QStringLiteral("the reader refuses the %1 cards the writer wrote: %2")
                .arg(versionName, QString::fromUtf8(e.what()));
        }
        // The loop below uses one index for both lists, so their sizes must agree first.
        if (second.contacts.size() != first.contacts.size())
            return QStringLiteral("%1 cards read, written as %2, read back as %3")
                .arg(first.contacts.size())
                .arg(versionName)
                .arg(second.contacts.size());
        for (size_t i = 0; i < first.contacts.size(); ++i) {
            const QString difference =
                cardDifference(first.contacts[i].card, second.contacts[i].card);
            if (!difference.isEmpty())
                return QStringLiteral("card %1, written as %2 and read again: %3")
                    .arg(i)
                    .arg(versionName, difference);
        }
    }
    return {};
}

} // namespace quillory::fuzz
