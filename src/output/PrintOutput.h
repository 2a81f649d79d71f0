// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "output/PrinterSurface.h"
#include "platform/PrintDialog.h"

#include <QtPlugin>
#include <memory>

class QPrinter;

namespace quillory {

// The desktop's printing, in a module of its own that the program loads at its first print: the
// printing libraries would cost every start time otherwise.
class PrintOutput
{
public:
    virtual ~PrintOutput() = default;
    // The desktop's print dialog, with the printer it sets up.
    virtual std::unique_ptr<PrintDialog> makeDialog() = 0;
    // Starts a print document on the printer; null when the printer will not start one.
    virtual std::unique_ptr<PrinterSurface> startDocument(QPrinter& printer) = 0;
};

} // namespace quillory

#define QUILLORY_PRINT_OUTPUT_IID "io.github.quillory.PrintOutput/1"
Q_DECLARE_INTERFACE(quillory::PrintOutput, QUILLORY_PRINT_OUTPUT_IID)
