// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/VCardWriter.h"

#include <QString>
#include <functional>

namespace quillory {

// Writes every contact of the book with a name to a vCard file, in the order the book keeps
// them, as the Export command takes them. The file is replaced whole or not at all (AtomicFile):
// a full disk leaves the old file as it was.
class VCardExport final
{
public:
    // Told how many contacts are written, now and then, and how many there are.
    using Progress = std::function<void(int done, int total)>;

    VCardExport(QString bookPath, VCardWriter::Version version)
        : bookPath_(std::move(bookPath)), version_(version)
    {
    }

    // The number of contacts written. An empty book writes nothing and leaves the file alone.
    // Throws TransferError when the book cannot be read or the file cannot be written.
    int write(const QString& path, const Progress& progress = {});

private:
    QString bookPath_;
    VCardWriter::Version version_;
};

} // namespace quillory
