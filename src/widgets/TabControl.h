// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace quillory {

// Pages behind a strip of tabs. Every page covers the whole control and the strip lies over
// its top, so a control placed at (x, y) on a page sits at (x, y) of the tab control itself.
class TabControl final : public QWidget
{
    Q_OBJECT

public:
    TabControl(QWidget* parent, int stripHeight);

    // A new page with its tab; controls are placed on it in the tab control's coordinates.
    QWidget* addPage(const QString& caption);
    QWidget* page(int index) const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    QTabBar* tabBar() const { return bar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int stripHeight_;
    QStackedWidget* pages_;
    QTabBar* bar_;
};

} // namespace quillory
