// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "output/PrintOutput.h"

#include <QObject>

namespace quillory {

// Prints through Qt Print Support: its print dialog, and documents drawn with QPainter.
class QtPrintOutput final : public QObject, public PrintOutput
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUILLORY_PRINT_OUTPUT_IID)
    Q_INTERFACES(quillory::PrintOutput)

public:
    std::unique_ptr<PrintDialog> makeDialog() override;
    std::unique_ptr<PrinterSurface> startDocument(QPrinter& printer) override;
};

} // namespace quillory
