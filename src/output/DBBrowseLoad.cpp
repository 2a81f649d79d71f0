// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/BrowseLayout.h"
#include "output/BrowseModel.h"
#include "output/DBBrowse.h"
#include "store/ContactQueries.h"
#include "store/Database.h"
#include "system/Absorb.h"
#include "system/AccountName.h"
#include "widgets/PictureButton.h"
#include "widgets/SetUpBalloonTip.h"
#include "widgets/Tooltip.h"
#include "widgets/WindowColors.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>

namespace quillory {

namespace {

const QString ascending = QStringLiteral("Ascending");
const QString descending = QStringLiteral("Descending");

} // namespace

// Each step goes on past a failure of the one before, so a bad setting never keeps the list
// from showing.
void DBBrowse::load()
{
    comboSort->addItem(ascending);
    comboSort->addItem(descending);
    comboSort->setCurrentText(ascending);
    buildBrowseSql(true);
    applyStoredColors(*this, services_.settings,
                      [this](const QColor& colour) { applyTextColor(colour); });
    PicPrint->setPalette(palette());
    printTip_ = std::make_unique<Tooltip>();
    absorb([&] { setUpBalloonTip(*printTip_, PicPrint, QStringLiteral("Print Contact List")); });
    FormatBrowse();
}

// A name text that makes no valid pattern (an unclosed '[') leaves no query: the list is then
// empty until the text changes, as no contact could match it.
void DBBrowse::buildBrowseSql(bool ascendingOrder)
{
    gBrowseSql.reset();
    absorb([&] {
        gBrowseSql =
            BrowseQuery{ContactQueries::browseOrder(state_.session.searchName(), ascendingOrder),
                        ascendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder};
    });
}

void DBBrowse::FormatBrowse()
{
    BrowseRows rows;
    if (gBrowseSql) {
        absorb([&] {
            // A connection of the browser's own, kept by the rows to read the cells shown.
            rows = BrowseRows::read(Database::open(services_.folder.database()), *gBrowseSql);
        });
    }
    model_->setRows(std::move(rows));
    shapeGrid();
}

void DBBrowse::shapeGrid()
{
    const int rowPixels = twips_.toPixels(BrowseLayout::rowHeight);
    QHeaderView* rowsHeader = GrdBrowse->verticalHeader();
    rowsHeader->setMinimumSectionSize(rowPixels);
    rowsHeader->setDefaultSectionSize(rowPixels);
    for (size_t column = 0; column < BrowseLayout::columns.size(); ++column)
        GrdBrowse->setColumnWidth(int(column),
                                  twips_.toPixels(BrowseLayout::columns[column].width));
    GrdBrowse->setColumnWidth(0, std::max(GrdBrowse->columnWidth(0), ordinalWidth()));
}

// The "#" column widens for the largest ordinal the book gives, so no ordinal is cut short.
int DBBrowse::ordinalWidth() const
{
    const QString largest = QString::number(model_->rowCount());
    const int margin =
        GrdBrowse->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, GrdBrowse) + 1;
    // Each side's margin of the cell's text, and the grid line.
    return GrdBrowse->fontMetrics().horizontalAdvance(largest) + 2 * margin + 1;
}

void DBBrowse::comboSortClick()
{
    const QString order = comboSort->currentText();
    if (order != ascending && order != descending)
        return;
    buildBrowseSql(order == ascending);
    FormatBrowse();
}

void DBBrowse::ImgPrinterClick()
{
    ContactListPrinter(*model_, accountFullName(), services_.clock.now().date())
        .print(printDialog_, makeSurface_, this);
}

} // namespace quillory
