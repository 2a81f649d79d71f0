// SPDX-License-Identifier: GPL-3.0-or-later
#include "printoutput/QtPrintOutput.h"

#include "printing/PainterSurface.h"
#include "printing/QtPrintDialog.h"

namespace quillory {

std::unique_ptr<PrintDialog> QtPrintOutput::makeDialog()
{
    return std::make_unique<QtPrintDialog>();
}

std::unique_ptr<PrinterSurface> QtPrintOutput::startDocument(QPrinter& printer)
{
    // Null when the printer starts no document. The surface keeps a reference to the printer,
    // which must therefore outlive it.
    return PainterSurface::start(printer);
}

} // namespace quillory
