// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "output/PrinterSurface.h"
#include "platform/PrintDialog.h"

#include <QPluginLoader>
#include <memory>

namespace quillory {

class MessageBoxes;
class PrintOutput;

// The desktop's print dialog and print documents, from the print output module, loaded at the
// first print. A module that cannot be loaded ends the print with a message saying why.
class ModulePrintDialog final : public PrintDialog
{
public:
    ModulePrintDialog(const QString& outputModule, MessageBoxes& messages);
    ~ModulePrintDialog() override;

    bool choose(QWidget* parent, const QString& title) override;
    int copies() const override;
    QPrinter& printerFor(int copy) override;
    // Starts a print document on a printer this dialog set up; null when it will not start.
    std::unique_ptr<PrinterSurface> startDocument(QPrinter& printer);

private:
    PrintOutput* output();

    QString moduleFile_;
    MessageBoxes& messages_;
    QPluginLoader module_;
    // Made by the module, so it goes before the module could.
    std::unique_ptr<PrintDialog> dialog_;
};

} // namespace quillory
