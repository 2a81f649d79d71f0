// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ColorDialog.h"

namespace quillory {

// The colour dialog on the desktop, with its own list of custom colours kept while the
// program runs.
class QtColorDialog final : public ColorDialog
{
public:
    std::optional<QColor> chooseColor(QWidget* parent, const QString& title,
                                      const QColor& initial) override;
};

} // namespace quillory
