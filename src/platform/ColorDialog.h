// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace quillory {

// The desktop's colour-choice dialog, so the options can be driven without a person in tests.
class ColorDialog
{
public:
    virtual ~ColorDialog() = default;
    // The colour the user chose, starting from initial; none when the user cancelled.
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QString& title,
                                              const QColor& initial) = 0;
};

} // namespace quillory
