// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/ContactFileReader.h"
#include "transfer/ContactImport.h"

#include <QString>
#include <functional>

namespace quillory {

// Imports a file of contacts into the book: ContactFileReader reads it on a thread of its own
// and hands the contacts on in batches while this thread stores them (ContactImport), so that
// reading and writing take the time of the slower one rather than of both. The outcome is the
// one of reading the whole file first and writing after: a file that fails to read (however
// far into it) leaves the book as it was and is the error reported, before any the book gave.
class ContactFileImport final
{
public:
    struct Outcome
    {
        // What the reader took from the file, its contacts left out.
        ImportedContacts read;
        ContactFileReader::Kind kind = ContactFileReader::Kind::VCard;
        ContactImport::Counts counts;
    };
    // Told how many contacts are stored, now and then, and how many the file holds: 0 while it
    // is still being read.
    using Progress = std::function<void(int done, int total)>;

    ContactFileImport(QString bookPath, bool replace)
        : bookPath_(std::move(bookPath)), replace_(replace)
    {
    }

    // Throws TransferError (ContactFileReader, ContactImport) and std::bad_alloc.
    Outcome run(const QString& file, const Progress& progress = {});

private:
    QString bookPath_;
    bool replace_;
};

} // namespace quillory
