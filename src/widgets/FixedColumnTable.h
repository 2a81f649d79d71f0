// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>

namespace quillory {

// A grid whose first column stays in view when the grid scrolls sideways, as a grid's fixed
// column does: a second view showing that column lies over the grid's left edge and scrolls up
// and down with it. Every row is expected to have the vertical header's default height.
class FixedColumnTable final : public QTableView
{
    Q_OBJECT

public:
    explicit FixedColumnTable(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void updateGeometries() override;

private:
    QTableView* fixed_;
};

} // namespace quillory
