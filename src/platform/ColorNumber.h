// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace quillory {

// Colours are kept in the settings as one number, red + 256 * green + 65536 * blue; a fourth
// byte, which no colour of ours has, is left out.
QColor colorFromNumber(quint32 number);
quint32 colorNumber(const QColor& color);

} // namespace quillory
