// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ContactListPrinter.h"

#include "output/BrowseModel.h"
#include "output/PrinterSurface.h"
#include "platform/PrintDialog.h"
#include "system/DateTexts.h"

#include <QProgressDialog>
#include <array>

namespace quillory {

namespace {

struct PrintedColumn
{
    int x;
    const char* head;
    // Index into BrowseModel's columns, where 0 is the ordinal; 6, the second e-mail, is skipped,
    // so Street is 7.
    int gridColumn;
};

// The columns that fit across a page; the ordinal, the second e-mail, country, ICQ,
// birthday and notes are left to the screen.
constexpr std::array<PrintedColumn, 9> printedColumns{{
    {85, "Name", 1},
    {1685, "Phone#", 2},
    {3285, "W Phone", 3},
    {4885, "M Phone", 4},
    {6485, "Email", 5},
    {7900, "Street", 7},
    {9100, "City", 8},
    {10400, "St", 9},
    {10950, "Zip", 10},
}};

constexpr int titleX = 85;
constexpr int titleY = 200;
constexpr int dateX = 10200;
constexpr int headsY = 900;
constexpr int ruleY = 1000;
constexpr int ruleFrom = 85;
constexpr int ruleTo = 11800;
constexpr int ruleStep = 5;
// Laid out for Letter: as wide as the rule. Narrower paper (A4) gets the layout scaled down.
constexpr int layoutWidth = ruleTo;
constexpr int firstRowY = 1250;
constexpr int rowStep = 170;
// The last row of a full page starts at 1250 + 76 * 170 = 14170.
constexpr int rowsPerPage = 77;
// The progress dialog is brought up to date this often, so a long list is not slowed by it.
constexpr int progressEvery = 64;

} // namespace

// The grid is held by reference, so it must outlive this object.
ContactListPrinter::ContactListPrinter(const BrowseModel& grid, QString owner, QDate today)
    : grid_(grid), owner_(std::move(owner)), today_(today)
{
}

void ContactListPrinter::print(PrintDialog& dialog, const SurfaceMaker& makeSurface,
                               QWidget* parent)
{
    if (!dialog.choose(parent, QStringLiteral("Print Contacts")))
        return;
    const int copies = dialog.copies();
    // The range covers all copies: 100 rows in 3 copies make 300 steps. It is at least 1 because a
    // range of 0 to 0 would show a busy indicator instead of a bar.
    QProgressDialog progress(QStringLiteral("Printing the contact list..."),
                             QStringLiteral("Cancel"), 0, qMax(1, grid_.rowCount() * copies),
                             parent);
    progress.setWindowTitle(QStringLiteral("Print Contacts"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // Counts on across copies, so the bar does not start again with each one.
    int rowsDone = 0;
    for (int copy = 1; copy <= copies; ++copy) {
        // Each surface is destroyed at the end of its turn, before the next copy's is made. A null
        // surface or a failed copy also drops the copies still to come.
        const std::unique_ptr<PrinterSurface> surface = makeSurface(dialog.printerFor(copy));
        if (!surface || !printCopy(*surface, progress, rowsDone))
            return;
    }
}

bool ContactListPrinter::printCopy(PrinterSurface& surface, QProgressDialog& progress,
                                   int& rowsDone) const
{
    // The scale is set before the header, so that header and rows share the same layout
    // coordinates.
    surface.fitWidth(layoutWidth);
    PrnHeader(surface);
    surface.setFontSize(8);
    surface.setBold(false);
    surface.setUnderline(false);
    int rowsOnPage = 0;
    int offset = 0;
    for (int row = 0; row < grid_.rowCount(); ++row) {
        // Tested before a row is printed, not after, so a list of exactly 77 rows ends without an
        // empty second page; row 78 is what opens it.
        if (rowsOnPage == rowsPerPage) {
            if (!surface.newPage()) {
                surface.abort();
                return false;
            }
            PrnHeader(surface);
            rowsOnPage = 0;
            offset = 0;
        }
        for (const PrintedColumn& column : printedColumns) {
            // Set again for the cells because the header of a new page leaves the font at 9 pt.
            surface.setFontSize(8);
            surface.setCurrentY(firstRowY + offset);
            surface.setCurrentX(column.x);
            surface.print(grid_.text(row, column.gridColumn));
        }
        ++rowsOnPage;
        offset += rowStep;
        if (++rowsDone % progressEvery == 0) {
            // For a modal dialog setValue also processes pending events, which is how a click on
            // Cancel gets through while this loop runs; hence the check comes right after it.
            progress.setValue(rowsDone);
            if (progress.wasCanceled()) {
                surface.abort();
                return false;
            }
        }
    }
    // Reached with an empty list too, which gives one page holding just the header.
    return surface.endDocument();
}

void ContactListPrinter::PrnHeader(PrinterSurface& surface) const
{
    surface.setFontSize(14);
    surface.setBold(true);
    surface.setItalic(true);
    surface.setCurrentX(titleX);
    surface.setCurrentY(titleY);
    surface.print(owner_ + QStringLiteral(" Contact List"));

    surface.setFontSize(10);
    surface.setBold(false);
    surface.setItalic(true);
    surface.setCurrentX(dateX);
    surface.setCurrentY(titleY);
    surface.print(DateTexts::shortDate(today_));

    surface.setFontSize(9);
    surface.setBold(false);
    surface.setItalic(true);
    surface.setCurrentY(headsY);
    for (const PrintedColumn& column : printedColumns) {
        surface.setCurrentX(column.x);
        surface.print(QString::fromLatin1(column.head));
    }
    surface.setCurrentY(ruleY);
    // The rule is drawn as overlapping dashes, one every 5 units from 85 to 11800, 2344 in all.
    for (int x = ruleFrom; x <= ruleTo; x += ruleStep) {
        surface.setCurrentX(x);
        surface.print(QStringLiteral("-"));
    }
}

} // namespace quillory
