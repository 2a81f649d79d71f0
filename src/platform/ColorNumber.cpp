// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ColorNumber.h"

namespace quillory {

QColor colorFromNumber(quint32 number)
{
    // Red is the lowest byte: 255 gives pure red, 65280 pure green, and a fourth byte is masked
    // away.
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

quint32 colorNumber(const QColor& color)
{
    return quint32(color.red() + 256 * color.green() + 65536 * color.blue());
}

} // namespace quillory
