// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ModulePrintDialog.h"

#include "output/PrintOutput.h"
#include "system/MessageBoxes.h"

namespace quillory {

// The loader learns the module's name at the first print: naming it reads the file.
ModulePrintDialog::ModulePrintDialog(const QString& outputModule, MessageBoxes& messages)
    : moduleFile_(outputModule), messages_(messages)
{
}

ModulePrintDialog::~ModulePrintDialog() = default;

bool ModulePrintDialog::choose(QWidget* parent, const QString& title)
{
    if (!dialog_) {
        PrintOutput* const printing = output();
        if (!printing) {
            messages_.show(QStringLiteral("Printing is not available: its module could not be "
                                          "loaded.\n\nFile: %1\nReason: %2")
                               .arg(moduleFile_, module_.errorString()),
                           MessageBoxes::warning, QStringLiteral("Quillory"));
            return false;
        }
        dialog_ = printing->makeDialog();
    }
    return dialog_->choose(parent, title);
}

int ModulePrintDialog::copies() const
{
    return dialog_ ? dialog_->copies() : 1;
}

// Asked only once a printer has been chosen, so the module's dialog is there.
QPrinter& ModulePrintDialog::printerFor(int copy)
{
    return dialog_->printerFor(copy);
}

std::unique_ptr<PrinterSurface> ModulePrintDialog::startDocument(QPrinter& printer)
{
    PrintOutput* const printing = output();
    return printing ? printing->startDocument(printer) : nullptr;
}

PrintOutput* ModulePrintDialog::output()
{
    if (module_.fileName().isEmpty())
        module_.setFileName(moduleFile_);
    return qobject_cast<PrintOutput*>(module_.instance());
}

} // namespace quillory
