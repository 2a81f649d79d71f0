// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace quillory {

// Colours are kept in the settings as one number, red + 256 * green + 65536 * blue.
std::optional<QColor> colorFromText(const QString& text);
QString colorToText(const QColor& color);

} // namespace quillory
