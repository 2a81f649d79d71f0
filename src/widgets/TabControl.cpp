// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TabControl.h"

#include <QFrame>
#include <QStackedWidget>
#include <QTabBar>

namespace quillory {

// Pairs tabs and pages by index: addPage appends to both, and the bar's currentChanged signal
// switches the stack. The current index is read and set on the bar alone, so a page changed
// directly on the stack would leave the tabs behind. resizeEvent lays the two over each other,
// with the bar raised to stay on top.
TabControl::TabControl(QWidget* parent, int stripHeight)
    : QWidget(parent), stripHeight_(stripHeight), pages_(new QStackedWidget(this)),
      bar_(new QTabBar(this))
{
    bar_->setExpanding(true);
    bar_->setElideMode(Qt::ElideNone);
    bar_->setUsesScrollButtons(false);
    bar_->setDrawBase(true);
    bar_->raise();
    connect(bar_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
}

QWidget* TabControl::addPage(const QString& caption)
{
    // The page's raised frame runs round the whole control; the strip covers its top edge.
    auto* page = new QFrame;
    page->setFrameStyle(QFrame::Panel | QFrame::Raised);
    page->setAutoFillBackground(true);
    pages_->addWidget(page);
    bar_->addTab(caption);
    return page;
}

QWidget* TabControl::page(int index) const
{
    // Null when no page has this index.
    return pages_->widget(index);
}

int TabControl::currentIndex() const
{
    return bar_->currentIndex();
}

void TabControl::setCurrentIndex(int index)
{
    bar_->setCurrentIndex(index);
}

void TabControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    pages_->setGeometry(rect());
    bar_->setGeometry(0, 0, width(), stripHeight_);
}

} // namespace quillory
