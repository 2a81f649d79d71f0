// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/PrintDialog.h"

#include <QPrinter>
#include <memory>

namespace quillory {

// The print dialog on the desktop, on one printer kept for as long as the dialog object lives,
// so the next print starts from the printer and settings chosen last.
//
// Printing to a PDF file: copy 1 goes to the chosen file, every further copy to a file beside
// it named after the copy, "list.pdf" then "list-2.pdf", "list-3.pdf" and so on. An extra copy
// never replaces a file: when "list-2.pdf" is there, it goes to "list-2 (2).pdf", and on.
// The printer is made at the first print: making one loads the desktop's printing system, which
// the program's start has no need to wait for.
class QtPrintDialog final : public PrintDialog
{
public:
    bool choose(QWidget* parent, const QString& title) override;
    int copies() const override { return copies_; }
    QPrinter& printerFor(int copy) override;

    // The file copy (from 1) of a print to the file chosen goes to, as told above.
    static QString copyFile(const QString& chosen, int copy);

private:
    QPrinter& printer();

    std::unique_ptr<QPrinter> printer_;
    QString chosenFile_;
    int copies_ = 1;
};

} // namespace quillory
