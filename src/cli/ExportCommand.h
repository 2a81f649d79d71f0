// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// quillory --export FILE [--vcard-version 3.0]: writes every contact to FILE, as vCard (4.0,
// or 3.0 when asked) for a name ending in .vcf or .vcard, as the Export command's CSV for one
// ending in .csv; then prints one summary line. The file is replaced whole or not at all; an
// empty book leaves it alone.
class ExportCommand final
{
public:
    explicit ExportCommand(QString bookPath) : bookPath_(std::move(bookPath)) {}

    // The exit status.
    int run(const QString& file, const QString& vcardVersion);

private:
    int exportCsv(const QString& file);

    QString bookPath_;
};

} // namespace quillory
