// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/ImportedContact.h"

#include <QString>
#include <functional>
#include <span>
#include <vector>

namespace quillory {

// Stores imported contacts in the book in one transaction, each row written as the card writes
// one: every text column (empty ones as empty text), the birthday with its day key, the
// reminder flag "0"; a contact without a birthday has none (NULL) and an empty day key.
// Names are compared ignoring case, in Unicode's composed form (NFC), so that "José" typed on
// one system and saved by another is one name. A contact whose name is in the book already is
// skipped; with replace set it rewrites that contact instead (the first one of that name),
// keeping its name as stored and its reminder flag. A name that comes again later in the same
// file is not written again: the first contact of that name in the file counts, the others are
// reported by their lines.
class ContactImport final
{
public:
    struct Counts
    {
        int added = 0;
        int replaced = 0;
        int skipped = 0;
        // Where contacts begin whose name came earlier in the same file.
        std::vector<int> repeatedLines;
    };
    // Told how many contacts are done, now and then.
    using Progress = std::function<void(int done)>;
    // The next contacts to store, in the file's order; none once there are no more. What it
    // gives stays valid until it is asked again.
    using Batches = std::function<std::span<const ImportedContact>()>;

    ContactImport(QString bookPath, bool replace)
        : bookPath_(std::move(bookPath)), replace_(replace)
    {
    }

    // Throws TransferError naming the line of the contact being written when the book cannot
    // be opened or refuses a row (busy for longer than the wait, read-only, full); the book is
    // then left as it was.
    Counts write(const std::vector<ImportedContact>& contacts, const Progress& progress = {});
    // The same, with the contacts given as they are read. The book is opened once the first batch
    // is there (or there is none), so a source that fails before has not touched it; one that
    // throws later has what was written undone, and its exception goes on.
    Counts write(const Batches& next, const Progress& progress = {});

private:
    QString bookPath_;
    bool replace_;
};

} // namespace quillory
