// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/ImportedContacts.h"

#include <QByteArray>
#include <QString>

namespace quillory {

// Reads a file of contacts, telling vCard from CSV by what it holds rather than by its name:
// a file whose first text is BEGIN:VCARD is vCard, anything else is taken as CSV with a
// header row. A UTF-8 byte-order mark is skipped; UTF-16, with its mark or without, is read as
// well (ContactFileText).
// Throws TransferError for a file that cannot be read, is empty, holds binary data or is not
// whole (the readers name the line).
// Given a sink, hands it the contacts in batches as it reads (VCardReader, CsvReader).
class ContactFileReader final
{
public:
    enum class Kind
    {
        VCard,
        Csv
    };

    // The largest file read: a pipe or device that goes on beyond it (one that never ends) is
    // refused as soon as it does, a larger file before it is read.
    static constexpr qint64 maxFileSize = qint64(256) << 20;

    static ImportedContacts read(const QString& path, Kind* kind = nullptr,
                                 const ContactSink& sink = {});
    static ImportedContacts readBytes(QByteArray bytes, Kind* kind = nullptr,
                                      const ContactSink& sink = {});
};

} // namespace quillory
