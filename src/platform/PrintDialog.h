// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace quillory {

// The desktop's print dialog and the printer it sets up.
class PrintDialog
{
public:
    virtual ~PrintDialog() = default;
    // Shows the printer choice; false when the user cancelled.
    virtual bool choose(QWidget* parent, const QString& title) = 0;
    // The number of copies chosen, at least 1.
    virtual int copies() const = 0;
    // The printer for one copy's document (copies count from 1), set to print it once: every
    // copy is a print document of its own. Where the printer writes a file, each copy gets a
    // file of its own (see QtPrintDialog).
    virtual QPrinter& printerFor(int copy) = 0;
};

} // namespace quillory
