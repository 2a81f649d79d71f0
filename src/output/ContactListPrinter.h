// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QProgressDialog;
class QWidget;

namespace quillory {

class BrowseModel;
class PrintDialog;
class PrinterSurface;

// Makes the drawing surface of one copy's document on the printer the dialog set up; null
// when the printer will not start a document.
using SurfaceMaker = std::function<std::unique_ptr<PrinterSurface>(QPrinter& printer)>;

// Prints the contact list as the browser's grid shows it: its rows in their present order and
// filter, nine of its columns, 77 rows a page under a header repeated on every page.
class ContactListPrinter final
{
public:
    // owner: the name the title begins with. today: the date printed beside it.
    ContactListPrinter(const BrowseModel& grid, QString owner, QDate today);

    // The print command. After the dialog each copy is a document of its own; a cancelled
    // dialog, a printer that refuses, or the user stopping the progress ends it silently.
    void print(PrintDialog& dialog, const SurfaceMaker& makeSurface, QWidget* parent);

    // The page header on the current page. Leaves the font at 9 pt, not bold, italic.
    void PrnHeader(PrinterSurface& surface) const;

private:
    bool printCopy(PrinterSurface& surface, QProgressDialog& progress, int& rowsDone) const;

    const BrowseModel& grid_;
    QString owner_;
    QDate today_;
};

} // namespace quillory
