// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtColorDialog.h"

#include <QColorDialog>

namespace quillory {

std::optional<QColor> QtColorDialog::chooseColor(QWidget* parent, const QString& title,
                                                 const QColor& initial)
{
    // A cancelled dialog gives an invalid colour; it becomes nullopt, so the caller can tell
    // cancelling from picking the initial colour again.
    const QColor chosen = QColorDialog::getColor(initial, parent, title);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

} // namespace quillory
