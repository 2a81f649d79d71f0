// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FixedColumnTable.h"

#include <QHeaderView>
#include <QScrollBar>

namespace quillory {

FixedColumnTable::FixedColumnTable(QWidget* parent)
    : QTableView(parent), fixed_(new QTableView(this))
{
    fixed_->setObjectName(QStringLiteral("fixedColumn"));
    fixed_->setFocusPolicy(Qt::NoFocus);
    fixed_->setFrameShape(QFrame::NoFrame);
    fixed_->verticalHeader()->hide();
    fixed_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixed_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixed_->horizontalHeader()->setHighlightSections(false);
    fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // It only shows what the grid has made current; it never scrolls sideways to follow it.
    fixed_->setAutoScroll(false);
    // Sideways by pixels, so a cell brought into view can be put just right of the column.
    setHorizontalScrollMode(ScrollPerPixel);
    viewport()->stackUnder(fixed_);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fixed_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(fixed_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
}

void FixedColumnTable::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    fixed_->setModel(model);
    fixed_->setSelectionModel(selectionModel());
}

void FixedColumnTable::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    // A cell must not end up under the fixed column.
    const int hidden = columnWidth(0) - visualRect(index).left();
    if (index.column() > 0 && hidden > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

void FixedColumnTable::updateGeometries()
{
    QTableView::updateGeometries();
    fixed_->verticalHeader()->setMinimumSectionSize(verticalHeader()->minimumSectionSize());
    fixed_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    fixed_->setColumnWidth(0, columnWidth(0));
    const int left = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    fixed_->setGeometry(left, frameWidth(), columnWidth(0),
                        horizontalHeader()->height() + viewport()->height());
    fixed_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

} // namespace quillory
